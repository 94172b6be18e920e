#include "interchange/po_strings.h"

#include "document/SA_GXT.h"
#include "transcoding/cp1251.h"

namespace korvat {

void AppendPoString(std::string& out, std::string_view utf8) {
    out += '"';
    for (char ch : utf8) {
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

std::string PoContext(std::string_view tableName, std::uint32_t hash) {
    return Cp1251ToUtf8(tableName) + '/' + HexKeyName(hash);
}

std::optional<PoEntryName> ParsePoContext(std::string_view utf8) {
    const std::size_t slash = utf8.rfind('/');
    if (slash == std::string_view::npos) return std::nullopt;
    const std::string_view key = utf8.substr(slash + 1);
    if (key.empty() || key.size() > 8) return std::nullopt;
    std::uint32_t hash = 0;
    for (char c : key) {
        const bool digit = c >= '0' && c <= '9';
        if (!digit && !(c >= 'A' && c <= 'F')) return std::nullopt;
        hash = hash << 4 | static_cast<std::uint32_t>(digit ? c - '0' : c - 'A' + 10);
    }
    if (HexKeyName(hash) != key) return std::nullopt;  // one spelling per entry
    Cp1251FromUtf8 table = Utf8ToCp1251Exact(utf8.substr(0, slash));
    if (table.Failure) return std::nullopt;
    return PoEntryName{std::move(table.Bytes), hash};
}

}  // namespace korvat
