#include "interchange/po_export.h"

#include <string_view>

#include "document/hash_index.h"
#include "filesystem/file_io.h"
#include "interchange/po_strings.h"
#include "transcoding/cp1251.h"

#ifndef KORVAT_VERSION
#error "KORVAT_VERSION must be defined by the build"
#endif

namespace korvat {

namespace {

constexpr char kContextSeparator = '\x04';

void AppendHeader(std::string& out, const TTable& table) {
    const std::string fields = "Project-Id-Version: " + Cp1251ToUtf8(TableName(table)) +
                               "\n"
                               "MIME-Version: 1.0\n"
                               "Content-Type: text/plain; charset=UTF-8\n"
                               "Content-Transfer-Encoding: 8bit\n"
                               "Language: ru\n"
                               "X-Generator: " +
                               PoGenerator() + "\n";
    out += "msgid \"\"\nmsgstr ";
    AppendPoString(out, fields);
    out += '\n';
}

bool HoldsControlByte(std::string_view text) {
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c == 0x7F) return true;
    }
    return false;
}

// gettext refuses a translation whose first or last character is a line
// feed unless its msgid agrees; such an entry is marked for review instead.
bool LineFeedsAtEndsDiffer(std::string_view id, std::string_view str) {
    if (str.empty() || id.empty()) return false;
    return (id.front() == '\n') != (str.front() == '\n') ||
           (id.back() == '\n') != (str.back() == '\n');
}

struct PoEntry {
    std::string Context, Id, Str;  // UTF-8
    bool NotInOriginal = false;
    std::string Name;  // key name for the extracted comment, or empty
};

void AppendEntry(std::string& out, const PoEntry& entry) {
    out += '\n';
    if (entry.NotInOriginal) out += "# not in the original\n";
    if (!entry.Name.empty()) out += "#. " + entry.Name + '\n';
    if (entry.NotInOriginal || LineFeedsAtEndsDiffer(entry.Id, entry.Str)) out += "#, fuzzy\n";
    out += "msgctxt ";
    AppendPoString(out, entry.Context);
    out += "\nmsgid ";
    AppendPoString(out, entry.Id);
    out += "\nmsgstr ";
    AppendPoString(out, entry.Str);
    out += '\n';
}

// The name of an entry that has one, fit for a comment line.
std::string CommentName(const KeyView& key) {
    const std::string name = key.Name();
    if (name == HexKeyName(key.Hash()) || HoldsControlByte(name)) return "";
    return Cp1251ToUtf8(name);
}

// The original's entry for the translation's entry at `occurrence` among
// those of `hash`: the original's entry at the same place, or its first of
// the hash when it has fewer.
const std::size_t* PairedEntry(const std::optional<HashIndex>& original, std::uint32_t hash,
                               std::size_t occurrence) {
    if (!original) return nullptr;
    const std::size_t* same = original->NthEntry(hash, occurrence);
    return same != nullptr ? same : original->FirstEntry(hash);
}

}  // namespace

const char* PoGenerator() { return "korvat-gxt " KORVAT_VERSION; }

PoExport ExportPoBytes(const TTable& translation, const TTable* original,
                       const PoExportOptions& options) {
    PoExport result;
    AppendHeader(result.Bytes, translation);
    const std::string tableName = TableName(translation);
    const HashIndex byHash(translation);
    const std::optional<HashIndex> originalByHash =
        original ? std::optional<HashIndex>(std::in_place, *original) : std::nullopt;

    std::size_t occurrence = 0;  // of the entry among those of its hash
    std::uint32_t previous = 0;
    for (const auto& [hash, index] : byHash.Entries()) {
        occurrence = occurrence > 0 && hash == previous ? occurrence + 1 : 1;
        previous = hash;

        const KeyView key = translation.Key(index);
        const std::size_t* paired = PairedEntry(originalByHash, hash, occurrence);
        const std::string shown = DecodeForDisplay(key.Text(), options.Settings);
        PoEntry entry;
        std::string_view source;
        if (paired != nullptr) {
            source = original->Key(*paired).Text();
            if (source.empty()) continue;  // nothing to translate
            if (key.Text() != source) entry.Str = Cp1251ToUtf8(shown);
        } else {
            source = shown;
            if (source.empty()) continue;
            entry.Str = Cp1251ToUtf8(shown);
            entry.NotInOriginal = true;
        }
        if (source.find(kContextSeparator) != std::string_view::npos ||
            entry.Str.find(kContextSeparator) != std::string::npos) {
            result.LeftOut.push_back(hash);
            continue;
        }
        entry.Id = Cp1251ToUtf8(source);
        entry.Context = PoContext(tableName, hash, occurrence);
        if (options.NameComments) entry.Name = CommentName(key);
        AppendEntry(result.Bytes, entry);
        ++result.Entries;
    }
    return result;
}

PoExport ExportPoTable(const TTable& translation, const TTable* original,
                       const PoExportOptions& options, const std::filesystem::path& file,
                       const files::WriteOptions& how) {
    PoExport result = ExportPoBytes(translation, original, options);
    if (result.Entries == 0) return result;
    result.ReplacedLink = files::SafeWriteFile(file, result.Bytes, how).ReplacedLink;
    result.Written = true;
    return result;
}

}  // namespace korvat
