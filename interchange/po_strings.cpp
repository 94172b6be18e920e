/*
 * Spells the identity and text of a GXT entry for a PO file and reads the identity back. PoContext
 * and ParsePoContext are the two directions of msgctxt, and PoBaseComment and ParsePoBaseComment
 * those of the base hash comment. The functions share no state; the parsers answer nullopt for
 * input in another form instead of throwing. A change to one side of a pair has to be matched on
 * the other, or written strings stop parsing.
 */
#include "interchange/po_strings.h"

#include <cstdio>
#include <string>

#include "document/SA_GXT.h"
#include "document/entry_state.h"
#include "transcoding/cp1251.h"

namespace korvat {

void AppendPoString(std::string& out, std::string_view utf8) {
    out += '"';
    for (char ch : utf8) {
        // As a signed char, a UTF-8 byte from 0x80 up would be negative, pass the c < 0x20 test
        // below and be written as octal.
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '"':
                out += "\\\"";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\r':
                out += "\\r";
                break;
            default:
                // Three digits even for small values, so that a digit following in the text cannot
                // join the escape: 0x1F gives 0, 3, 7, written \037.
                if (c < 0x20 || c == 0x7F) {
                    out += '\\';
                    out += static_cast<char>('0' + (c >> 6));
                    out += static_cast<char>('0' + ((c >> 3) & 7));
                    out += static_cast<char>('0' + (c & 7));
                } else {
                    out += ch;
                }
        }
    }
    out += '"';
}

std::string PoContext(std::string_view tableName, std::uint32_t hash, std::size_t occurrence) {
    std::string context = Cp1251ToUtf8(tableName) + '/' + HexKeyName(hash);
    if (occurrence > 1) context += '#' + std::to_string(occurrence);
    return context;
}

std::uint32_t PoBaseHash(std::string_view storedText) {
    const TextHash hash = OriginalTextHash(storedText);
    // Folds the upper half into the lower so that both halves count: 0x0000000100000003 gives 3 ^
    // 1 = 2.
    return static_cast<std::uint32_t>(hash ^ (hash >> 32));
}

namespace {

constexpr std::string_view kBasePrefix = "korvat-base ";

}  // namespace

std::string PoBaseComment(std::uint32_t hash) {
    char digits[9];
    std::snprintf(digits, sizeof digits, "%08X", static_cast<unsigned>(hash));
    return std::string(kBasePrefix) + digits;
}

std::optional<std::uint32_t> ParsePoBaseComment(std::string_view comment) {
    while (!comment.empty() && comment.front() == ' ') comment.remove_prefix(1);
    while (!comment.empty() && (comment.back() == ' ' || comment.back() == '\r'))
        comment.remove_suffix(1);
    // The exact length leaves eight digits for the loop below, which fill 32 bits without shifting
    // any out.
    if (!comment.starts_with(kBasePrefix) || comment.size() != kBasePrefix.size() + 8)
        return std::nullopt;
    std::uint32_t hash = 0;
    for (char c : comment.substr(kBasePrefix.size())) {
        const bool digit = c >= '0' && c <= '9';
        if (!digit && !(c >= 'A' && c <= 'F')) return std::nullopt;
        hash = hash << 4 | static_cast<std::uint32_t>(digit ? c - '0' : c - 'A' + 10);
    }
    return hash;
}

namespace {

// "#N" after a key: N from 2 on, decimal, no leading zero; 1 when absent.
std::optional<std::size_t> ParseOccurrence(std::string_view suffix) {
    if (suffix.empty()) return 1;
    // At most nine digits after the '#', so the number stays below 10^9 and cannot overflow.
    if (suffix.front() != '#' || suffix.size() < 2 || suffix.size() > 10 || suffix[1] == '0')
        return std::nullopt;
    std::size_t occurrence = 0;
    for (char c : suffix.substr(1)) {
        if (c < '0' || c > '9') return std::nullopt;
        occurrence = occurrence * 10 + static_cast<std::size_t>(c - '0');
    }
    // "#1" is refused because the first entry is written without a suffix.
    if (occurrence < 2) return std::nullopt;
    return occurrence;
}

}  // namespace

std::optional<PoEntryName> ParsePoContext(std::string_view utf8) {
    // The last slash, since a table name may hold one but a key cannot: "A/B/1A2B3C4D" is table
    // "A/B".
    const std::size_t slash = utf8.rfind('/');
    if (slash == std::string_view::npos) return std::nullopt;
    std::string_view key = utf8.substr(slash + 1);
    const std::size_t mark = key.find('#');
    const std::optional<std::size_t> occurrence =
        ParseOccurrence(mark == std::string_view::npos ? std::string_view() : key.substr(mark));
    if (!occurrence) return std::nullopt;
    key = key.substr(0, mark);
    if (key.empty() || key.size() > 8) return std::nullopt;
    std::uint32_t hash = 0;
    for (char c : key) {
        const bool digit = c >= '0' && c <= '9';
        if (!digit && !(c >= 'A' && c <= 'F')) return std::nullopt;
        hash = hash << 4 | static_cast<std::uint32_t>(digit ? c - '0' : c - 'A' + 10);
    }
    // Refuses digits padded otherwise than HexKeyName pads them, though their value is the same.
    if (HexKeyName(hash) != key) return std::nullopt;  // one spelling per entry
    Cp1251FromUtf8 table = Utf8ToCp1251Exact(utf8.substr(0, slash));
    if (table.Failure) return std::nullopt;
    return PoEntryName{std::move(table.Bytes), hash, *occurrence};
}

}  // namespace korvat
