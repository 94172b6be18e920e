// A PO file as found on disk: any bytes. Read and imported into a document
// whose tables and entries are those its msgctxts name: either nothing
// changes (an error naming a line of the file), or only texts change, each to
// a msgstr of its msgctxt. Then the input's bytes as the texts of a table:
// its PO export reads back without error and, imported into the same table,
// changes no text at all.

#include "interchange/po_import.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz/document_checks.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/fuzz_targets.h"
#include "interchange/po_export.h"
#include "interchange/po_reader.h"
#include "interchange/po_strings.h"
#include "transcoding/blanks.h"
#include "transcoding/cp1251.h"

namespace korvat::fuzz {

namespace {

const TextSettings kPlain{false, true, nullptr};

TTable& TableNamed(GxtDocument& doc, const std::string& name) {
    for (TTable& table : doc.Tables) {
        if (TableName(table) == name) return table;
    }
    doc.Tables.emplace_back();
    std::memcpy(doc.Tables.back().Name, name.data(), std::min<std::size_t>(name.size(), 8));
    return doc.Tables.back();
}

void AddEntry(TTable& table, std::uint32_t hash, std::string_view text) {
    table.AddKey(hash, text);
}

// The place of entry `k` among the entries of its hash, in key order (1 for the first).
std::size_t OccurrenceOf(const TTable& table, std::size_t k) {
    std::size_t occurrence = 1;
    for (std::size_t j = 0; j < k; ++j) occurrence += table.Key(j).Hash() == table.Key(k).Hash();
    return occurrence;
}

int LineCount(std::string_view data) {
    return 1 + static_cast<int>(std::count(data.begin(), data.end(), '\n'));
}

void RequireImportedAsNamed(std::string_view data) {
    const PoContents contents = ParsePo(data);
    const int lines = LineCount(data);
    if (contents.Error) {
        Require(contents.Error->Line >= 1 && contents.Error->Line <= lines,
                "a read error names a line outside the file");
    }
    GxtDocument before;
    for (const PoMessage& message : contents.Messages) {
        const auto name = message.Context ? ParsePoContext(*message.Context) : std::nullopt;
        if (name && name->TableName.size() <= 8 &&
            name->TableName.find('\0') == std::string::npos) {
            AddEntry(TableNamed(before, name->TableName), name->Hash, "old");
        }
    }
    GxtDocument after = before;
    const PoImportOutcome outcome = ImportPoBytes(after, "f.po", data, kPlain);
    RequireDocumentInvariants(after, "after a PO import");
    if (!outcome.Applied) {
        RequireSameContent(before, after, "after a refused PO import");
        Require(outcome.Message.starts_with("f.po:") || outcome.Message == "f.po names no entry",
                "a refusal that names no line");
        return;
    }
    for (std::size_t t = 0; t < after.Tables.size(); ++t) {
        for (std::size_t k = 0; k < after.Tables[t].Keys().size(); ++k) {
            const KeyView was = before.Tables[t].Key(k);
            const KeyView now = after.Tables[t].Key(k);
            Require(now.Hash() == was.Hash() && now.Name() == was.Name(),
                    "a PO import changed a hash or a name");
            if (now.Text() == was.Text()) continue;
            const std::string context =
                PoContext(TableName(after.Tables[t]), now.Hash(), OccurrenceOf(after.Tables[t], k));
            const bool named = std::any_of(contents.Messages.begin(), contents.Messages.end(),
                                           [&](const PoMessage& m) {
                                               return m.Context == context && !m.Str.empty() &&
                                                      TrimBlanks(Utf8ToCp1251(m.Str)) == now.Text();
                                           });
            Require(named, "an entry got a text that no msgstr of its msgctxt holds");
        }
    }
}

// The input as texts: a translation and an original of one table, in chunks.
void RequireExportReadsBack(std::string_view data) {
    std::string text(data);
    std::replace(text.begin(), text.end(), '\0', ' ');  // stored texts never hold one
    TTable translation, original;
    std::memcpy(translation.Name, "MAIN", 4);
    std::memcpy(original.Name, "MAIN", 4);
    for (std::size_t at = 0, entry = 0; at < text.size(); at += 16, ++entry) {
        const std::string chunk = text.substr(at, 16);
        const auto hash = static_cast<std::uint32_t>(entry % 5 * 0x100 + entry % 3);
        AddEntry(translation, hash, chunk);
        if (entry % 4 != 3)
            AddEntry(original, hash, entry % 4 == 0 ? chunk : chunk.substr(0, entry % 7));
    }
    const PoExport exported = ExportPoBytes(translation, &original, {});
    const PoContents read = ParsePo(exported.Bytes);
    Require(!read.Error,
            "an exported PO file does not read back: " + (read.Error ? read.Error->Message : ""));
    if (exported.Entries == 0) return;  // a header alone: no file is written for it

    GxtDocument doc;
    doc.Tables.push_back(translation);
    const PoImportOutcome outcome = ImportPoBytes(doc, "MAIN.po", exported.Bytes, kPlain);
    Require(outcome.Applied, "an exported PO file is refused: " + outcome.Message);
    for (std::size_t k = 0; k < translation.Keys().size(); ++k) {
        Require(doc.Tables[0].Key(k).Text() == translation.Key(k).Text(),
                "an exported text came back changed");
    }
}

}  // namespace

void PoImportTarget(std::string_view data) {
    RequireImportedAsNamed(data);
    RequireExportReadsBack(data);
}

}  // namespace korvat::fuzz
