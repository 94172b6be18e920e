#include "interchange/po_export.h"

#include <string_view>

#include "document/entry_state.h"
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
    // The empty msgid marks the header entry. It carries no msgctxt, unlike the entries of
    // AppendEntry.
    out += "msgid \"\"\nmsgstr ";
    AppendPoString(out, fields);
    out += '\n';
}

bool HoldsControlByte(std::string_view text) {
    for (char ch : text) {
        // Where char is signed, the bytes from 0x80 up, Cyrillic letters among them, would be
        // negative and pass for control bytes without this cast.
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c == 0x7F) return true;
    }
    return false;
}

// gettext refuses a translation whose first or last character is a line
// feed unless its msgid agrees; such an entry is marked for review instead.
bool LineFeedsAtEndsDiffer(std::string_view id, std::string_view str) {
    // front() and back() need a character on both sides; an empty msgstr is simply untranslated.
    if (str.empty() || id.empty()) return false;
    return (id.front() == '\n') != (str.front() == '\n') ||
           (id.back() == '\n') != (str.back() == '\n');
}

struct PoEntry {
    std::string Context, Id, Str;  // UTF-8
    bool NotInOriginal = false;
    bool NeedsReview = false;
    std::optional<std::string> Previous;  // the earlier msgid of an entry needing review
    std::string Note;                     // UTF-8, or empty
    std::string Name;                     // key name for the extracted comment, or empty
    std::uint32_t Base = 0;               // PoBaseHash of the stored text
};

// "#. LINE" for each line of a note; a comment line holds no control byte.
void AppendNote(std::string& out, std::string_view note) {
    std::string line;
    const auto flush = [&] {
        if (!line.empty()) out += "#. " + line + '\n';
        line.clear();
    };
    for (char ch : note) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == '\n' || c == '\r') {
            flush();
        } else if (c >= 0x20 && c != 0x7F) {
            line += ch;
        } else if (c == '\t') {
            line += ' ';
        }
    }
    flush();
}

void AppendEntry(std::string& out, const PoEntry& entry) {
    out += '\n';
    if (entry.NotInOriginal) out += "# not in the original\n";
    AppendNote(out, entry.Note);
    if (!entry.Name.empty()) out += "#. " + entry.Name + '\n';
    out += "#. " + PoBaseComment(entry.Base) + '\n';
    if (entry.NotInOriginal || entry.NeedsReview || LineFeedsAtEndsDiffer(entry.Id, entry.Str))
        out += "#, fuzzy\n";
    if (entry.Previous) {
        out += "#| msgid ";
        AppendPoString(out, *entry.Previous);
        out += '\n';
    }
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
    // An entry without a name of its own gives its hash in hexadecimal, which the msgctxt already
    // shows. A line feed in a name would end the comment and leave the rest to be read as PO
    // syntax.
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

bool HoldsContextSeparator(std::string_view text) {
    return text.find(kContextSeparator) != std::string_view::npos;
}

// The entries an update dropped from the table, as obsolete entries: their
// text (shown) as both msgid and msgstr, so that translation memories keep
// it. Entries whose address the table holds again are left out.
void AppendObsolete(std::string& out, const TTable& table, const EntryStates& states,
                    const PoExportOptions& options, const HashIndex& byHash) {
    const std::string tableName = TableName(table);
    const auto& obsolete = states.Obsolete();
    // The table's own, without a walk over every other table's.
    for (auto it = obsolete.lower_bound(EntryAddress{tableName, 0, 0});
         it != obsolete.end() && it->first.Table == tableName; ++it) {
        const auto& [address, text] = *it;
        if (byHash.NthEntry(address.Hash, address.Occurrence) != nullptr) continue;
        const std::string shown = Cp1251ToUtf8(DecodeForDisplay(text, options.Settings));
        if (shown.empty() || HoldsContextSeparator(shown)) continue;
        out += "\n#~ msgctxt ";
        AppendPoString(out, PoContext(tableName, address.Hash, address.Occurrence));
        out += "\n#~ msgid ";
        AppendPoString(out, shown);
        out += "\n#~ msgstr ";
        AppendPoString(out, shown);
        out += '\n';
    }
}

// The msgstr of an entry, and its msgid's text (Windows-1251), empty when
// there is nothing to translate: the original's text when it has the entry,
// else the entry's own shown text, marked as not in the original.
std::string_view TakeTexts(PoEntry& entry, std::string_view stored, const std::string& shown,
                           std::string_view originalText, bool paired, EntryState state) {
    if (!paired) {
        entry.Str = Cp1251ToUtf8(shown);
        entry.NotInOriginal = true;
        return shown;
    }
    // An entry kept as the original is translated by its very text.
    if (stored != originalText || state == EntryState::KeepOriginal)
        entry.Str = Cp1251ToUtf8(shown);
    return originalText;
}

const EntryRecord* RecordOf(const EntryStates* states, const std::string& table, std::uint32_t hash,
                            std::size_t occurrence) {
    if (states == nullptr) return nullptr;
    return states->Find(EntryAddress{table, hash, static_cast<std::uint32_t>(occurrence)});
}

// What the entry's record adds: its note, and its review.
void TakeRecord(PoEntry& entry, const EntryRecord& record) {
    entry.Note = Cp1251ToUtf8(record.Note);
    entry.NeedsReview = record.State == EntryState::NeedsReview;
    if (entry.NeedsReview && record.EarlierOriginal &&
        !HoldsContextSeparator(*record.EarlierOriginal))
        entry.Previous = Cp1251ToUtf8(*record.EarlierOriginal);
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
        const EntryRecord* record = RecordOf(options.States, tableName, hash, occurrence);
        const EntryState state = record != nullptr ? record->State : EntryState::None;
        if (state == EntryState::NotForTranslation) continue;
        const std::size_t* paired = PairedEntry(originalByHash, hash, occurrence);
        const std::string shown = DecodeForDisplay(key.Text(), options.Settings);
        PoEntry entry;
        const std::string_view source =
            TakeTexts(entry, key.Text(), shown,
                      paired != nullptr ? original->Key(*paired).Text() : std::string_view(),
                      paired != nullptr, state);
        if (source.empty()) continue;  // nothing to translate
        if (HoldsContextSeparator(source) || HoldsContextSeparator(entry.Str)) {
            result.LeftOut.push_back(hash);
            continue;
        }
        entry.Id = Cp1251ToUtf8(source);
        entry.Context = PoContext(tableName, hash, occurrence);
        entry.Base = PoBaseHash(key.Text());
        if (options.NameComments) entry.Name = CommentName(key);
        if (record != nullptr) TakeRecord(entry, *record);
        AppendEntry(result.Bytes, entry);
        ++result.Entries;
    }
    if (options.States != nullptr)
        AppendObsolete(result.Bytes, translation, *options.States, options, byHash);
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
