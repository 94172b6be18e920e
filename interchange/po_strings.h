#pragma once
// The pieces of a PO file that both directions agree on: how a string is
// written (C escapes, one line), and the msgctxt "TABLE/KEY" that names a
// GXT entry.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace korvat {

// Appends `utf8` as a quoted PO string: \\, \", \n, \t and \r escaped, every
// other control character as a three-digit octal escape.
void AppendPoString(std::string& out, std::string_view utf8);

// "TABLE/KEY" in UTF-8: the table name (Windows-1251) and the hash in its
// HexKeyName form. Entries that share a hash in one table are told apart by
// their place among them in key order: the first is "TABLE/KEY", the second
// "TABLE/KEY#2", and so on.
std::string PoContext(std::string_view tableName, std::uint32_t hash, std::size_t occurrence = 1);

// The hash of an entry's stored text that the export writes beside it, as
// the extracted comment "korvat-base XXXXXXXX" (8 upper-case hexadecimal
// digits), so that an import can tell whether the text changed since.
std::uint32_t PoBaseHash(std::string_view storedText);
std::string PoBaseComment(std::uint32_t hash);  // "korvat-base XXXXXXXX"
// The hash of an extracted comment's text (after "#."), when it is one.
std::optional<std::uint32_t> ParsePoBaseComment(std::string_view comment);

struct PoEntryName {
    std::string TableName;  // Windows-1251
    std::uint32_t Hash = 0;
    std::size_t Occurrence = 1;  // 1 for the first entry of the hash
};
// The entry a msgctxt names; nullopt unless it has the form PoContext gives
// (a table name Windows-1251 can hold, "/", a key exactly in HexKeyName form,
// then "#N" for N from 2 on, in decimal without leading zeros).
std::optional<PoEntryName> ParsePoContext(std::string_view utf8);

}  // namespace korvat
