#pragma once
// Reads the messages of a PO file as gettext's tools write it: strings
// continued over several lines (or several strings on one), entries in any
// order, comments and flags anywhere, CR LF or LF line ends, a UTF-8 byte
// order mark. Obsolete entries ("#~") are skipped. Anything else -- a
// syntax error or a plural entry -- is an error with its line.
//
// Strings are returned unescaped, as the bytes the file means (UTF-8 when
// the file is); checking that they are is the caller's part.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvat {

// Where a string of a field begins: its offset in the field's bytes and its
// line. A field continued over several lines has one piece per string.
struct PoPiece {
    std::size_t Offset = 0;
    int Line = 0;
};

struct PoMessage {
    std::optional<std::string> Context;  // msgctxt
    std::string Id;                      // msgid
    std::string Str;                     // msgstr
    bool Fuzzy = false;
    // From the extracted comment "#. korvat-base XXXXXXXX" (po_strings.h).
    std::optional<std::uint32_t> Base;
    int ContextLine = 0;  // 1-based lines of the keywords (0: absent)
    int IdLine = 0;
    int StrLine = 0;
    std::vector<PoPiece> StrPieces;  // of msgstr, in order
    // The line of the string that holds msgstr's byte `offset` (StrLine
    // when msgstr has no string there).
    int StrLineAt(std::size_t offset) const;
    // The header: no msgctxt and an empty msgid.
    bool IsHeader() const { return !Context && Id.empty(); }
};

struct PoReadError {
    int Line = 0;
    std::string Message;  // UTF-8, without the file and line
};

struct PoContents {
    std::vector<PoMessage> Messages;   // in file order
    std::optional<PoReadError> Error;  // set: Messages are incomplete
};

PoContents ParsePo(std::string_view bytes);

}  // namespace korvat
