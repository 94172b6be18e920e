#pragma once
// Exchange of one table's text with plain text files: ".txt" keyed by hash,
// ".ntxt" keyed by key name. Both formats share one implementation; they
// differ only in the first field, the line order, the matching rule and the
// file extension.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "document/SA_GXT.h"
#include "filesystem/file_io.h"
#include "transcoding/text_rule.h"

namespace korvat {

enum class ExchangeFormat { Txt, Ntxt };

// ".txt" or ".ntxt".
const char* ExchangeExtension(ExchangeFormat format);
// The format chosen by a file's extension (case-insensitive), if any.
std::optional<ExchangeFormat> FormatOfFile(const std::filesystem::path& path);

// The key field of a .txt line: upper-case hexadecimal, below 0x1000 padded to
// four digits.
std::string TxtKeyField(std::uint32_t hash);

// The file's bytes: one CR LF-ended line per entry (.txt in key order, .ntxt
// in display order), key + " || " + DecodeForDisplay(text).
std::string ExportTableBytes(const TTable& table, ExchangeFormat format,
                             const TextSettings& settings);
// Writes them with a safe save as a plain file at `file`: a symbolic link
// there is replaced, never followed (the result says so). Throws GxtError.
// One export of many into a folder passes files::kExportOfManyWrite.
files::WriteResult ExportTable(const TTable& table, ExchangeFormat format,
                               const TextSettings& settings, const std::filesystem::path& file,
                               const files::WriteOptions& how = files::kExportWrite);

struct ImportLine {
    std::string Key;   // trimmed part before the first "||"
    std::string Text;  // trimmed part after it, screen text
};
// Splits, trims and skips lines as the import does. Never fails.
std::vector<ImportLine> ParseImportBytes(std::string_view bytes);

// The table an import file designates: the file's name without its folder
// compared, ignoring letter case, with table name + extension. Also the stem
// (the name before its first dot) for the message when none matches.
struct ImportTarget {
    std::optional<int> TableIndex;
    std::string Stem;  // bytes of the file name, as the message shows them
};
ImportTarget FindImportTable(const GxtDocument& doc, std::string_view fileName,
                             ExchangeFormat format);
// The same for many files: the table names are upper-cased once, into a map.
class ImportTableIndex {
  public:
    explicit ImportTableIndex(const GxtDocument& doc);
    ImportTarget Find(std::string_view fileName, ExchangeFormat format) const;

  private:
    std::unordered_map<std::string, int> byName_;  // upper-cased name -> first table
};

// NotInCodePage: a file in UTF-8 holds a character that Windows-1251 cannot.
enum class ImportStatus { Applied, NoSuchTable, CannotOpen, CannotRead, NotInCodePage };

// The characters of the imported texts that storing altered (see
// transcoding/storable_text.h): how many, and the first of them.
struct UnstoredCharacters {
    std::size_t Count = 0;
    int FirstLine = 0;  // counted from 1
    unsigned char FirstCharacter = 0;
};

struct ImportOutcome {
    ImportStatus Status = ImportStatus::Applied;
    int TableIndex = -1;
    int Replaced = 0;             // lines that replaced a text, one per matched entry
    std::string Message;          // the message to show (UTF-8), for every status
    UnstoredCharacters Unstored;  // when applied
};

// "В ваш GXT файл в таблице " + name + " заменены " + n + " строк(и)." +
// CR LF + "Сохраните изменения." (UTF-8): what an import that changed
// `replaced` texts of `table` shows.
std::string ImportAppliedMessage(const TTable& table, int replaced);

// "N characters could not be stored as written (first at FILE:LINE: «)"
// (UTF-8), for an import that stored `unstored.Count` altered characters.
std::string UnstoredMessage(const std::filesystem::path& file, const UnstoredCharacters& unstored);

// Applies already parsed lines to table `tableIndex`; returns the count.
int ApplyImportLines(GxtDocument& doc, int tableIndex, const std::vector<ImportLine>& lines,
                     ExchangeFormat format, const TextSettings& settings);

// The whole import of one file: find the table, read and parse the whole
// file, then apply it. Changes nothing unless Status is Applied.
ImportOutcome ImportTextFile(GxtDocument& doc, const std::filesystem::path& file,
                             ExchangeFormat format, const TextSettings& settings);

}  // namespace korvat
