// GXT reader: the file is read in one go and parsed from memory.
//
// Tables are found by scanning for their tags, as the format's readers have
// always done; the offsets stored in the directory are never used. Sound
// choices for damaged files, all kept inside the data:
// - a directory whose length is not a multiple of 12 yields one table per
//   whole record; the remainder is ignored;
// - a text offset at or past the end of the text data gives an empty text;
//   a text without terminator runs to the end of the text data (a trailing
//   odd byte of a 16-bit text is ignored);
// - key records or text data cut short end the read as accepted, with the
//   table reported in ReadOutcome::TruncatedTable: that table keeps the
//   entries whose key records are whole, each with its text only when the
//   text ends inside the data present; later tables keep no entries.

#include <cstring>
#include <numeric>

#include "document/SA_GXT.h"
#include "filesystem/file_io.h"

namespace korvat {
namespace {

constexpr std::size_t kDirectoryStart = 12;
constexpr std::size_t kRecordSize = 12;
constexpr std::size_t kKeyRecordSize = 8;

class GxtParser {
public:
    GxtParser(GxtDocument& doc, std::string_view bytes, std::string source)
        : doc_(doc), bytes_(bytes), source_(std::move(source)) {}

    ReadOutcome Parse(const ReadObserver& observer);

private:
    [[noreturn]] void ThrowBeyondEnd() const {
        std::string message = "Read beyond end of file";
        if (!source_.empty()) message += ": " + source_;
        throw GxtError(message);
    }

    std::uint32_t Word(std::size_t at) const {
        if (at > bytes_.size() || bytes_.size() - at < 4) ThrowBeyondEnd();
        return LittleEndian(at);
    }

    std::uint32_t LittleEndian(std::size_t at) const {
        const auto* p = reinterpret_cast<const unsigned char*>(bytes_.data() + at);
        return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 |
               std::uint32_t{p[3]} << 24;
    }

    // Position of the first `tag` at or after `from`.
    std::size_t Scan(std::size_t from, std::string_view tag) const {
        const std::size_t found = from <= bytes_.size() ? bytes_.find(tag, from) : bytes_.npos;
        if (found == bytes_.npos) ThrowBeyondEnd();
        return found;
    }

    std::size_t Remaining(std::size_t at) const { return bytes_.size() - at; }

    void ReadDirectory(std::size_t firstKey);
    // Reads table `index` from `position`; false when its data is cut short.
    bool ReadTable(std::size_t index, std::size_t& position);
    void ReadKeys(TTable& table, std::size_t at, std::size_t count) const;
    void ReadTexts(TTable& table, std::string_view data, bool mustEnd) const;
    void ReadText8(TGxtKey& key, std::string_view data, bool mustEnd) const;
    void ReadText16(TGxtKey& key, std::string_view data, bool mustEnd) const;

    GxtDocument& doc_;
    std::string_view bytes_;
    std::string source_;
    mutable std::string scratch_;  // a 16-bit text being narrowed
};

ReadOutcome GxtParser::Parse(const ReadObserver& observer) {
    ClearGxt(doc_);
    ReadOutcome outcome;
    const std::uint32_t header = Word(0);
    if (header != kGxtVersionSA && header != kGxtVersionIV) {
        doc_.GxtReadOk = false;
        outcome.RejectMessage = kBadHeaderMessage;
        return outcome;
    }
    doc_.GxtVersion = header;
    if (header == kGxtVersionIV && observer.OnSixteenBitHeader) observer.OnSixteenBitHeader();
    Word(4);
    if (bytes_.substr(4, 4) != "TABL") {
        doc_.GxtReadOk = false;
        outcome.RejectMessage = kNoTablMessage;
        return outcome;
    }
    const std::size_t firstKey = Scan(Word(8), "TKEY");
    ReadDirectory(firstKey);
    outcome.Accepted = true;
    // The tables are read from where the directory ends, which lies 12 bytes
    // before the first key tag: the first scan passes the last record again.
    std::size_t position = firstKey >= kDirectoryStart ? firstKey - kDirectoryStart : 0;
    for (std::size_t i = 0; i < doc_.Tables.size(); ++i) {
        if (!ReadTable(i, position)) {
            outcome.TruncatedTable = static_cast<int>(i);
            break;
        }
    }
    return outcome;
}

void GxtParser::ReadDirectory(std::size_t firstKey) {
    // The header checks rule out a key tag inside the first 12 bytes; a
    // negative directory length would simply mean no tables.
    const std::size_t length = firstKey >= kDirectoryStart ? firstKey - kDirectoryStart : 0;
    doc_.Tables.resize(length / kRecordSize);
    doc_.TableCount = static_cast<std::int32_t>(doc_.Tables.size());
    for (std::size_t i = 0; i < doc_.Tables.size(); ++i) {
        const std::size_t record = kDirectoryStart + i * kRecordSize;
        TTable& table = doc_.Tables[i];
        std::memcpy(table.Name, bytes_.data() + record, sizeof table.Name);
        table.Offset = static_cast<std::int32_t>(LittleEndian(record + 8));
    }
}

bool GxtParser::ReadTable(std::size_t index, std::size_t& position) {
    TTable& table = doc_.Tables[index];
    const std::size_t keyTag = Scan(position, "TKEY");
    table.KeySize = Word(keyTag + 4);
    const std::size_t keys = keyTag + 8;
    if (table.KeySize > Remaining(keys)) {
        ReadKeys(table, keys, Remaining(keys) / kKeyRecordSize);
        return false;
    }
    ReadKeys(table, keys, table.KeySize / kKeyRecordSize);
    const std::size_t dataTag = Scan(keys + table.KeySize, "TDAT");
    table.DataSize = Word(dataTag + 4);
    const std::size_t data = dataTag + 8;
    if (table.DataSize > Remaining(data)) {
        ReadTexts(table, bytes_.substr(data), true);
        return false;
    }
    ReadTexts(table, bytes_.substr(data, table.DataSize), false);
    position = data + table.DataSize;
    return true;
}

void GxtParser::ReadKeys(TTable& table, std::size_t at, std::size_t count) const {
    table.Keys.resize(count);
    table.KeyCount = static_cast<std::int32_t>(count);
    table.Order.resize(count);
    std::iota(table.Order.begin(), table.Order.end(), 0);
    for (std::size_t j = 0; j < count; ++j) {
        TGxtKey& key = table.Keys[j];
        key.Offset = LittleEndian(at + j * kKeyRecordSize);
        key.Hash = LittleEndian(at + j * kKeyRecordSize + 4);
        key.Name = HexKeyName(key.Hash);
    }
}

void GxtParser::ReadTexts(TTable& table, std::string_view data, bool mustEnd) const {
    const bool wide = IsSixteenBit(doc_);
    for (TGxtKey& key : table.Keys) {
        if (key.Offset >= data.size()) continue;
        const std::string_view text = data.substr(key.Offset);
        if (wide) {
            ReadText16(key, text, mustEnd);
        } else {
            ReadText8(key, text, mustEnd);
        }
    }
}

void GxtParser::ReadText8(TGxtKey& key, std::string_view text, bool mustEnd) const {
    const void* end = std::memchr(text.data(), 0, text.size());
    if (end == nullptr) {
        if (!mustEnd) key.Text.assign(text);
        return;
    }
    key.Text.assign(text.data(), static_cast<const char*>(end));
}

void GxtParser::ReadText16(TGxtKey& key, std::string_view text, bool mustEnd) const {
    // One pass into a reused buffer, then one exact-size copy.
    const std::size_t units = text.size() / 2;
    if (scratch_.size() < units) scratch_.resize(units);
    char* const out = scratch_.data();
    std::size_t length = 0;
    std::size_t u = 0;
    for (; u < units; ++u) {
        const char low = text[2 * u];
        if (low == 0 && text[2 * u + 1] == 0) break;
        // A unit with a zero low byte and a non-zero high byte adds nothing.
        out[length] = low;
        length += low != 0 ? 1 : 0;
    }
    if (u == units && mustEnd) return;
    key.Text.assign(out, length);
}

}  // namespace

ReadOutcome ParseGxt(GxtDocument& doc, std::string_view bytes, const ReadObserver& observer) {
    return GxtParser(doc, bytes, std::string()).Parse(observer);
}

ReadOutcome ReadGxt(GxtDocument& doc, const std::filesystem::path& path,
                    const ReadObserver& observer) {
    ClearGxt(doc);
    const std::string bytes = files::ReadWholeFile(path);
    return GxtParser(doc, bytes, files::PathText(path)).Parse(observer);
}

}  // namespace korvat
