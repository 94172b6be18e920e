// An import file (.txt or .ntxt, one parser for both) as found on disk: any
// bytes. The lines are compared with a direct rendering of the line rules,
// then applied to a document whose entries carry the keys the file names, in
// both formats and both variants: only texts change, and each entry gets the
// text of the last line that matches it (a zero byte, which would end the text
// in the file, stored as a space).

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <numeric>
#include <string>
#include <vector>

#include "document/CRC32u.h"
#include "fuzz/document_checks.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/fuzz_targets.h"
#include "interchange/import_file.h"
#include "interchange/text_exchange.h"
#include "transcoding/cp1251.h"
#include "transcoding/utf8.h"

namespace korvat::fuzz {

namespace {

std::string_view Trimmed(std::string_view text) {
    auto isBlank = [](char c) { return static_cast<unsigned char>(c) <= 0x20; };
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

// Lines end at LF (a CR before it belongs to the end); any other CR is dropped.
std::vector<ImportLine> LinesAsDefined(std::string_view data) {
    std::vector<ImportLine> lines;
    std::size_t start = 0;
    while (start < data.size()) {
        std::size_t end = data.find('\n', start);
        if (end == std::string_view::npos) end = data.size();
        std::string line;
        for (char c : data.substr(start, end - start)) {
            if (c != '\r') line += c;
        }
        start = end + 1;
        const std::string_view trimmed = Trimmed(line);
        const std::size_t bars = trimmed.find("||");
        if (trimmed.empty() || bars == std::string_view::npos) continue;
        lines.push_back({std::string(Trimmed(trimmed.substr(0, bars))),
                         std::string(Trimmed(trimmed.substr(bars + 2)))});
    }
    return lines;
}

std::uint32_t HashOfTxtKey(std::string_view key) {
    std::uint32_t hash = 0;
    for (char c : key.substr(0, 8)) {
        const int digit = (c >= '0' && c <= '9')   ? c - '0'
                          : (c >= 'A' && c <= 'F') ? c - 'A' + 10
                                                   : 0;
        hash = hash << 4 | static_cast<std::uint32_t>(digit);
    }
    return hash;
}

bool Matches(const ImportLine& line, std::uint32_t hash, ExchangeFormat format, bool gtasa) {
    if (format == ExchangeFormat::Ntxt) return KeyHash(line.Key, gtasa) == hash;
    return line.Key == TxtKeyField(hash) || line.Key == HexKeyName(hash);
}

// Table 0 is never imported into; table 1 holds an entry for every line (twice
// for every third line) and one that no line names.
GxtDocument DocumentFor(const std::vector<ImportLine>& lines, ExchangeFormat format, bool gtasa) {
    GxtDocument doc;
    doc.Tables.resize(2);
    std::memcpy(doc.Tables[0].Name, "OTHER", 5);
    std::memcpy(doc.Tables[1].Name, "MAIN", 4);
    for (TTable& table : doc.Tables) {
        for (std::size_t i = 0; i < lines.size() && i < 64; ++i) {
            table.AddKey(format == ExchangeFormat::Ntxt ? KeyHash(lines[i].Key, gtasa)
                                                        : HashOfTxtKey(lines[i].Key),
                         "old");
            if (i % 3 == 0) {  // the same hash twice, sharing its text
                table.AddKey(table.Keys().back().Hash, "");
                table.ShareText(table.Keys().size() - 1, table.Keys().size() - 2);
            }
        }
        table.AddKey(0xFEEDFACEu, "kept");
        std::vector<std::int32_t> reversed(table.Keys().size());
        std::iota(reversed.rbegin(), reversed.rend(), 0);
        table.SetOrder(std::move(reversed));
    }
    return doc;
}

void RequireAppliedAsDefined(const std::vector<ImportLine>& lines, ExchangeFormat format,
                             bool gtasa) {
    const TextSettings settings{false, gtasa, nullptr};
    const GxtDocument before = DocumentFor(lines, format, gtasa);
    GxtDocument after = before;
    const int replaced = ApplyImportLines(after, 1, lines, format, settings);

    int expectedCount = 0;
    const TTable& was = before.Tables[1];
    const TTable& now = after.Tables[1];
    Require(now.Keys().size() == was.Keys().size() && now.Order() == was.Order(),
            "the import changed the entries or their order");
    for (std::size_t k = 0; k < was.Keys().size(); ++k) {
        std::string expectedText(was.Key(k).Text());
        for (const ImportLine& line : lines) {
            if (!Matches(line, was.Keys()[k].Hash, format, gtasa)) continue;
            expectedText = line.Text;
            std::replace(expectedText.begin(), expectedText.end(), '\0', ' ');
            ++expectedCount;
        }
        Require(now.Keys()[k].Hash == was.Keys()[k].Hash && now.Key(k).Name() == was.Key(k).Name(),
                "the import changed a hash or a name");
        Require(now.Key(k).Text() == expectedText,
                "entry " + std::to_string(k) + " has the wrong text");
    }
    Require(replaced == expectedCount, "the count of replaced texts is wrong");
    RequireDocumentInvariants(after, "after the import");
    const TTable& other = after.Tables[0];
    for (std::size_t k = 0; k < other.Keys().size(); ++k) {
        Require(other.Key(k).Text() == before.Tables[0].Key(k).Text(), "another table was changed");
    }
}

}  // namespace

// A file read as UTF-8 converts to Windows-1251 text that shows exactly the
// characters of the file, or is refused and left as it was; any other file is
// read as it stands.
void RequireUtf8ReadExactly(std::string_view data) {
    std::string bytes(data);
    const auto fault = ConvertUtf8Import(bytes);
    if (!ReadsAsUtf8(data)) {
        Require(!fault && bytes == data, "a file that is not UTF-8 was converted");
    } else if (fault) {
        Require(bytes == data, "a refused UTF-8 file was changed");
    } else {
        if (data.starts_with(kUtf8ByteOrderMark)) data.remove_prefix(kUtf8ByteOrderMark.size());
        Require(Cp1251ToUtf8(bytes) == data,
                "a UTF-8 file was not converted character for character");
    }
}

void ImportLinesTarget(std::string_view data) {
    RequireUtf8ReadExactly(data);
    const std::vector<ImportLine> lines = ParseImportBytes(data);
    const std::vector<ImportLine> expected = LinesAsDefined(data);
    Require(lines.size() == expected.size(), "the number of import lines is wrong");
    for (std::size_t i = 0; i < lines.size(); ++i) {
        Require(lines[i].Key == expected[i].Key && lines[i].Text == expected[i].Text,
                "import line " + std::to_string(i) + " is split or trimmed wrongly");
    }
    for (const ExchangeFormat format : {ExchangeFormat::Txt, ExchangeFormat::Ntxt}) {
        for (const bool gtasa : {true, false}) RequireAppliedAsDefined(lines, format, gtasa);
    }
}

}  // namespace korvat::fuzz
