/*
 * Exports a table as lines of key, separator and text, and imports such lines into the table a
 * file's name designates. The rules object of the format decides key spelling and line order, so
 * both formats run through the same code. An import goes in steps: find the table, prepare or plan
 * the changes, apply them, then compact the document's stores. Compaction comes last, once the new
 * texts are in place.
 */
#include "interchange/text_exchange.h"

#include <algorithm>
#include <array>
#include <unordered_map>
#include <utility>

#include "filesystem/file_io.h"
#include "interchange/exchange_format.h"
#include "interchange/import_plan.h"
#include "transcoding/cp1251.h"
#include "transcoding/storable_text.h"

namespace korvat {

namespace {

constexpr std::string_view kSeparator = " || ";
constexpr std::string_view kLineEnd = "\r\n";

// Serves only to reserve memory, so a low estimate costs a reallocation and nothing else.
std::size_t ExportSizeEstimate(const TTable& table) {
    std::size_t size = 0;
    for (const TGxtKey& key : table.Keys()) {
        // Names are mostly no longer than a hash's eight digits.
        size += key.TextLength + 8 + kSeparator.size() + kLineEnd.size();
    }
    return size;
}

void AppendLine(std::string& out, const KeyView& key, const ExchangeRules& rules,
                const ByteTable* display) {
    // A null `display` means the stored bytes are written as they are; otherwise they go through
    // that table.
    rules.AppendKey(out, key);
    out.append(kSeparator);
    if (display != nullptr) {
        AppendTranslated(out, key.Text(), *display);
    } else {
        out.append(key.Text());
    }
    out.append(kLineEnd);
}

std::string_view BaseName(std::string_view fileName) {
    // Both separators count on every platform, so "dir\MAIN.txt" and "dir/MAIN.txt" both give
    // "MAIN.txt".
    const std::size_t slash = fileName.find_last_of("/\\");
    return slash == std::string_view::npos ? fileName : fileName.substr(slash + 1);
}

}  // namespace

std::string ImportAppliedMessage(const TTable& table, int replaced) {
    return "В ваш GXT файл в таблице " + Cp1251ToUtf8(TableName(table)) + " заменены " +
           std::to_string(replaced) + " строк(и).\r\nСохраните изменения.";
}

// Meant for a Count above zero: the first line and character describe nothing until one has been
// counted.
std::string UnstoredMessage(const std::filesystem::path& file, const UnstoredCharacters& unstored) {
    const std::string count = std::to_string(unstored.Count);
    return count + (unstored.Count == 1 ? " character" : " characters") +
           " could not be stored as written (first at " + files::MessagePath(file) + ":" +
           std::to_string(unstored.FirstLine) + ": " +
           CharacterForMessage(unstored.FirstCharacter) + ")";
}

const char* ExchangeExtension(ExchangeFormat format) { return RulesOf(format).Extension; }

std::optional<ExchangeFormat> FormatOfFile(const std::filesystem::path& path) {
    // The extension runs from the last dot, so "MAIN.v2.TXT" is read as ".TXT" and matches the Txt
    // format once both sides are in upper case.
    const std::string extension = Cp1251UpperCase(Utf8ToCp1251(files::PathText(path.extension())));
    for (ExchangeFormat format : {ExchangeFormat::Txt, ExchangeFormat::Ntxt}) {
        if (extension == Cp1251UpperCase(ExchangeExtension(format))) return format;
    }
    return std::nullopt;
}

std::string ExportTableBytes(const TTable& table, ExchangeFormat format,
                             const TextSettings& settings) {
    const ExchangeRules& rules = RulesOf(format);
    const ByteTable* display = DisplayTable(settings);
    std::string out;
    out.reserve(ExportSizeEstimate(table));
    if (rules.DisplayOrder) {
        // Order() holds positions among the keys, which Key() turns into entries; the other branch
        // walks the keys as they are stored.
        for (const std::int32_t k : table.Order())
            AppendLine(out, table.Key(static_cast<std::size_t>(k)), rules, display);
    } else {
        for (std::size_t k = 0; k < table.Keys().size(); ++k)
            AppendLine(out, table.Key(k), rules, display);
    }
    return out;
}

files::WriteResult ExportTable(const TTable& table, ExchangeFormat format,
                               const TextSettings& settings, const std::filesystem::path& file,
                               const files::WriteOptions& how) {
    return files::SafeWriteFile(file, ExportTableBytes(table, format, settings), how);
}

// The map holds names and positions as they are now. After tables are added, removed, moved or
// renamed, a new index is needed.
ImportTableIndex::ImportTableIndex(const GxtDocument& doc) {
    byName_.reserve(doc.Tables.size());
    // The first table of a name is the one an import finds.
    for (std::size_t t = 0; t < doc.Tables.size(); ++t)
        byName_.try_emplace(Cp1251UpperCase(TableName(doc.Tables[t])), static_cast<int>(t));
}

ImportTarget ImportTableIndex::Find(std::string_view fileName, ExchangeFormat format) const {
    const std::string_view base = BaseName(fileName);
    ImportTarget target;
    const std::size_t dot = base.find('.');
    // The stem ends at the first dot, while the name looked up below loses only the extension:
    // "MAIN.v2.txt" has the stem "MAIN" but looks for table "MAIN.V2". Without a dot the stem is
    // empty.
    target.Stem = dot == std::string_view::npos ? std::string() : std::string(base.substr(0, dot));

    // base must be a table name + the extension, ignoring case.
    const std::string_view extension = ExchangeExtension(format);
    // The length is tested first, because the subtraction after it would wrap around for a name
    // shorter than the extension.
    if (base.size() < extension.size() ||
        !Cp1251EqualIgnoringCase(base.substr(base.size() - extension.size()), extension)) {
        return target;
    }
    std::string wanted = Cp1251UpperCase(base.substr(0, base.size() - extension.size()));
    // A name longer than the field that stores it cannot belong to a table.
    if (wanted.size() > sizeof(TTable::Name)) return target;
    // A stored name is its bytes up to its first zero; so is the wanted one.
    wanted.resize(std::min(wanted.size(), wanted.find('\0')));
    const auto found = byName_.find(wanted);
    if (found != byName_.end()) target.TableIndex = found->second;
    return target;
}

ImportTarget FindImportTable(const GxtDocument& doc, std::string_view fileName,
                             ExchangeFormat format) {
    // Builds the whole index for one lookup; for many files, keep one ImportTableIndex and call
    // Find on it.
    return ImportTableIndex(doc).Find(fileName, format);
}

int ApplyImportLines(GxtDocument& doc, int tableIndex, const std::vector<ImportLine>& lines,
                     ExchangeFormat format, const TextSettings& settings) {
    // An index outside the document changes nothing and counts as no replacements.
    if (tableIndex < 0 || static_cast<std::size_t>(tableIndex) >= doc.Tables.size()) return 0;
    // The lines laid out in one buffer, as they would lie in a file.
    std::string bytes;
    // All the text is appended before any view is taken, since a growing string may move its bytes
    // and leave earlier views dangling.
    for (const ImportLine& line : lines) bytes.append(line.Key).append(line.Text);
    std::vector<ImportLineView> views;
    views.reserve(lines.size());
    std::string_view rest = bytes;
    // Cuts the buffer in the order it was filled: key "1A2B" and text "Hi" lie as "1A2BHi" and
    // give views of four and two bytes.
    for (const ImportLine& line : lines) {
        const std::string_view key = rest.substr(0, line.Key.size());
        rest.remove_prefix(key.size());
        views.push_back({key, rest.substr(0, line.Text.size())});
        rest.remove_prefix(line.Text.size());
    }
    TTable& table = doc.Tables[tableIndex];
    const int replaced =
        ApplyImportPlan(table, PlanImport(table, std::move(bytes), views, format, settings));
    CompactStoresIfWasteful(doc);
    return replaced;
}

ImportOutcome ImportTextFile(GxtDocument& doc, const std::filesystem::path& file,
                             ExchangeFormat format, const TextSettings& settings) {
    ImportOutcome outcome = ApplyPreparedImport(
        doc, PrepareImport(doc, FindImportTarget(ImportTableIndex(doc), file, format), file, format,
                           settings));
    // Runs whatever the status of the outcome, which has been settled by then.
    CompactStoresIfWasteful(doc);
    return outcome;
}

}  // namespace korvat
