/*
 * Walks the text one code point at a time, copying or escaping each, until the text or the limit
 * ends. `pos` stays at the first byte not yet shown, which decides the closing "...".
 */
#include "interchange/message_quote.h"

#include <cstdio>

#include "transcoding/utf8.h"

namespace korvat {

namespace {

void AppendHex(std::string& out, const char* format, unsigned value) {
    char escaped[8];
    std::snprintf(escaped, sizeof escaped, format, value);
    out += escaped;
}

}  // namespace

std::string QuotedForMessage(std::string_view text) {
    std::string out = "\"";
    std::size_t shown = 0;
    std::size_t pos = 0;
    while (pos < text.size() && shown < kQuotedCharacters) {
        const std::size_t start = pos;
        const char32_t code = NextUtf8CodePoint(text, pos);
        if (code == kNotUtf8) {
            // One escape for each byte passed over, each counted.
            std::size_t at = start;
            for (; at < pos && shown < kQuotedCharacters; ++at, ++shown)
                AppendHex(out, "\\x%02X", static_cast<unsigned char>(text[at]));
            pos = at;  // what is left unshown makes the quote end in "..."
            continue;
        }
        // An escape counts as one character however many it prints, so the quote can be longer
        // than kQuotedCharacters.
        ++shown;
        if (code == '\n') {
            out += "\\n";
        } else if (code == '\r') {
            out += "\\r";
        } else if (code == '\t') {
            out += "\\t";
        } else if (code < 0x20 || code == 0x7F) {
            AppendHex(out, "\\x%02X", static_cast<unsigned>(code));
        } else if (code >= 0x80 && code < 0xA0) {
            AppendHex(out, "\\u%04X", static_cast<unsigned>(code));
        } else {
            out.append(text.substr(start, pos - start));
        }
    }
    out += '"';
    // A text of exactly 80 characters is used up here and gets no "...".
    if (pos < text.size()) out += "...";
    return out;
}

}  // namespace korvat
