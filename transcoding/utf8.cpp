/*
 * Decodes and encodes single UTF-8 code points and judges whether a whole text is UTF-8.
 * NextUtf8CodePoint moves the caller's position forward on every path, faults included, so a loop
 * over it always ends. ReadsAsUtf8 is such a loop, stopping at the first fault.
 */
#include "transcoding/utf8.h"

namespace korvat {

char32_t NextUtf8CodePoint(std::string_view utf8, std::size_t& pos) {
    const unsigned char lead = static_cast<unsigned char>(utf8[pos]);
    int extra = 0;
    char32_t code = 0;
    if (lead < 0x80) {
        ++pos;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        code = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        code = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        code = lead & 0x07;
    } else {
        ++pos;
        return kNotUtf8;
    }
    // The last byte needed is at pos + extra. For a text of just E2 82, 0 + 2 >= 2 holds, so only
    // E2 is passed over.
    if (pos + extra >= utf8.size()) {  // the sequence is cut short
        ++pos;
        return kNotUtf8;
    }
    for (int i = 1; i <= extra; ++i) {
        const unsigned char next = static_cast<unsigned char>(utf8[pos + i]);
        if ((next & 0xC0) != 0x80) {
            // Only the lead is skipped, so the byte that broke the sequence is read again: C3 41
            // gives kNotUtf8, then 'A'.
            ++pos;
            return kNotUtf8;
        }
        // Each continuation byte adds six bits: D0 96 gives 0x10, then (0x10 << 6) | 0x16 = 0x416.
        code = (code << 6) | (next & 0x3F);
    }
    pos += static_cast<std::size_t>(extra) + 1;
    // Indexed by `extra`, which is 1 to 3 here. C0 80 decodes to 0, below 0x80, and is refused as
    // overlong.
    constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    if (code < kSmallest[extra] || surrogate || code > 0x10FFFF) return kNotUtf8;
    return code;
}

void AppendUtf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

bool ReadsAsUtf8(std::string_view bytes) {
    // The mark alone decides; the bytes after it are not checked.
    if (bytes.starts_with(kUtf8ByteOrderMark)) return true;
    bool multiByte = false;
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        if (static_cast<unsigned char>(bytes[pos]) < 0x80) {
            ++pos;
            continue;
        }
        if (NextUtf8CodePoint(bytes, pos) == kNotUtf8) return false;
        multiByte = true;
    }
    return multiByte;
}

}  // namespace korvat
