#pragma once
// The GXT document: one open file's tables and entries, and the operations on
// the whole document (empty, read, write, sort the display order by name).
//
// Text fields hold single-byte strings exactly as the file stores them (file
// codes), one byte a character, also for 16-bit files. Nothing here converts
// text for the screen.
//
// Errors: ReadGxt and WriteGxt throw GxtError (filesystem/errors.h) for I/O
// failures; a file the reader rejects is a returned outcome.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "filesystem/errors.h"

namespace korvat {

// Byte string used by the document's text fields. Code outside the document
// unit relies only on the std::string interface through std::string_view and
// on assignment from std::string, so the representation may change.
using ByteString = std::string;

inline constexpr std::uint32_t kGxtVersionSA = 0x00080004;  // 8-bit texts
inline constexpr std::uint32_t kGxtVersionIV = 0x00100004;  // 16-bit texts

struct TGxtKey {
    std::uint32_t Offset = 0;  // text offset in the table's TDAT body
    std::uint32_t Hash = 0;    // key hash of the entry's name: its identity
    ByteString Name;           // display name: HexKeyName(Hash) or a key name
    ByteString Text;           // file codes, no terminator, never holds 0x00
    ByteString Encoded;        // writer's scratch: 16-bit form with terminator
};

struct TTable {
    char Name[8] = {};  // exactly as stored; shown up to the first zero byte
    std::int32_t Offset = 0;
    std::vector<TGxtKey> Keys;   // key order
    std::int32_t KeyCount = 0;   // == Keys.size()
    std::vector<std::int32_t> Order;  // display order: row r shows Keys[Order[r]]
    std::uint32_t KeySize = 0;
    std::uint32_t DataSize = 0;
    std::uint32_t PadCount = 0;
};

struct GxtDocument {
    std::vector<TTable> Tables;
    std::int32_t TableCount = 0;  // == Tables.size()
    std::uint32_t GxtVersion = kGxtVersionSA;
    bool GxtReadOk = true;
};

// The one document the editor works on. Tests make their own.
GxtDocument& TheDocument();

// A table's name as shown: its bytes up to the first zero byte, at most 8.
std::string TableName(const TTable& table);

bool IsSixteenBit(const GxtDocument& doc);

// Upper-case hexadecimal, no leading zeros, at least two digits.
std::string HexKeyName(std::uint32_t hash);

// Empties the document; keeps GxtVersion; sets GxtReadOk.
void ClearGxt(GxtDocument& doc);

// Sorts the display order of every table (or of one) by Name, giving exactly
// the order of the exchange sort that defines it.
void SortKeysByName(GxtDocument& doc);
void SortTableByName(TTable& table);

// The reader's rejection messages (UTF-8).
extern const char* const kBadHeaderMessage;
extern const char* const kNoTablMessage;

struct ReadOutcome {
    bool Accepted = false;        // same as doc.GxtReadOk afterwards
    std::string RejectMessage;    // the message to show when rejected
    // Set when the key records or text data of a table were cut short: the
    // index of that table. The tables before it are complete.
    std::optional<int> TruncatedTable;
};

struct ReadObserver {
    // Called as soon as a 16-bit header word is recognised (before the "TABL"
    // check), so that the window switches GTA SA mode off.
    std::function<void()> OnSixteenBitHeader;
};

// Parses GXT bytes into `doc` (emptied first). Throws GxtError when the data
// ends while a header, size or tag is read; `doc` then holds what was read.
ReadOutcome ParseGxt(GxtDocument& doc, std::string_view bytes,
                     const ReadObserver& observer = {});

// Reads the file in one go and parses it. Throws GxtError on I/O failure.
ReadOutcome ReadGxt(GxtDocument& doc, const std::filesystem::path& path,
                    const ReadObserver& observer = {});

// Recomputes sizes and offsets (they stay in the document) and returns the
// file's bytes.
std::string SerializeGxt(GxtDocument& doc);

// The backup path: the extension replaced by ".bak", or ".bak" appended.
std::filesystem::path BackupPath(const std::filesystem::path& path);

// Writes the document with a safe save; with `backup` the old file becomes the
// ".bak" copy. Throws GxtError ("Unable to create backup file." or an I/O
// error); the target and its ".bak" are then as they were.
void WriteGxt(GxtDocument& doc, const std::filesystem::path& path, bool backup);

}  // namespace korvat
