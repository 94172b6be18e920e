/*
 * Converts text between Windows-1251 and Unicode and raises Windows-1251 letters to upper case.
 * One table with the code points of bytes 0x80 to 0xFF is the source; two reverse lookups and the
 * upper-case table are derived from it on first use, in function-local statics that later calls
 * share. On the way back to bytes, UnicodeToCp1251 uses the direct table below U+0500 and searches
 * the sorted one above it. Of the two converters from UTF-8, one puts '?' for a character without
 * a byte, the other stops and reports it.
 */
#include "transcoding/cp1251.h"

#include <algorithm>
#include <array>
#include <utility>

#include "transcoding/utf8.h"

namespace korvat {

namespace {

// Bytes 0x80..0xFF. 0x98 has no character in the code page; it keeps the
// C1 control code point of its own value so that every byte survives a trip
// through Unicode.
constexpr std::array<char16_t, 128> kHighHalf = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039,
    0x040A, 0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408,
    0x00A4, 0x0490, 0x00A6, 0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB,
    0x0458, 0x0405, 0x0455, 0x0457, 0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F, 0x0420, 0x0421, 0x0422, 0x0423,
    0x0424, 0x0425, 0x0426, 0x0427, 0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437, 0x0438, 0x0439, 0x043A, 0x043B,
    0x043C, 0x043D, 0x043E, 0x043F, 0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,
};

using ReverseEntry = std::pair<char16_t, unsigned char>;

// The high half sorted by code point, for the way back.
const std::array<ReverseEntry, 128>& ReverseHighHalf() {
    static const std::array<ReverseEntry, 128> table = [] {
        std::array<ReverseEntry, 128> entries{};
        for (int i = 0; i < 128; ++i) {
            entries[i] = {kHighHalf[i], static_cast<unsigned char>(0x80 + i)};
        }
        // Pairs compare by code point first, and the code points are distinct, so the byte never
        // decides the order. The binary search in UnicodeToCp1251 depends on this sort.
        std::sort(entries.begin(), entries.end());
        return entries;
    }();
    return table;
}

// The byte of each code point from U+0080 to U+04FF that the high half holds
// (0: none), so that a Russian text is converted back without a search.
constexpr char32_t kDirectEnd = 0x500;
const std::array<unsigned char, kDirectEnd - 0x80>& DirectHighHalf() {
    static const std::array<unsigned char, kDirectEnd - 0x80> table = [] {
        std::array<unsigned char, kDirectEnd - 0x80> bytes{};
        for (int i = 0; i < 128; ++i) {
            // Zero can mark a gap because the stored bytes start at 0x80. U+0410 goes to index
            // 0x390 with byte 0xC0; U+20AC lies past the end and is left to ReverseHighHalf.
            if (kHighHalf[i] >= 0x80 && kHighHalf[i] < kDirectEnd)
                bytes[kHighHalf[i] - 0x80] = static_cast<unsigned char>(0x80 + i);
        }
        return bytes;
    }();
    return table;
}

// Unicode upper case of the letters the code page holds.
char32_t UpperOfLetter(char32_t code) {
    if (code >= U'a' && code <= U'z') return code - 0x20;
    if (code >= 0x0430 && code <= 0x044F) return code - 0x20;  // а..я
    // The distance is 0x50 in this row: ё, U+0451, becomes Ё, U+0401.
    if (code >= 0x0450 && code <= 0x045F) return code - 0x50;  // ѐ..џ
    if (code == 0x0491) return 0x0490;                         // ґ
    return code;
}

}  // namespace

const std::array<unsigned char, 256>& Cp1251UpperTable() {
    static const std::array<unsigned char, 256> table = [] {
        std::array<unsigned char, 256> upper{};
        for (int b = 0; b < 256; ++b) {
            unsigned char result = static_cast<unsigned char>(b);
            // `result` is both source and target: the argument is worked out before the call
            // writes. Byte 0xE0 goes to U+0430, U+0410 and then 0xC0; a byte that is no lower-case
            // letter comes back as itself.
            UnicodeToCp1251(UpperOfLetter(Cp1251ToUnicode(result)), result);
            upper[b] = result;
        }
        return upper;
    }();
    return table;
}

char32_t Cp1251ToUnicode(unsigned char byte) {
    return byte < 0x80 ? char32_t{byte} : char32_t{kHighHalf[byte - 0x80]};
}

// On false `byte` is left as it was; Utf8ToCp1251 relies on this for its '?'.
bool UnicodeToCp1251(char32_t code, unsigned char& byte) {
    if (code < 0x80) {
        byte = static_cast<unsigned char>(code);
        return true;
    }
    if (code < kDirectEnd) {
        const unsigned char direct = DirectHighHalf()[code - 0x80];
        if (direct == 0) return false;
        byte = direct;
        return true;
    }
    // Keeps the cast to char16_t exact: U+10410 would otherwise be searched as U+0410.
    if (code > 0xFFFF) return false;
    const auto& reverse = ReverseHighHalf();
    const auto found =
        std::lower_bound(reverse.begin(), reverse.end(), static_cast<char16_t>(code),
                         [](const ReverseEntry& entry, char16_t key) { return entry.first < key; });
    // lower_bound stops at the first code point not below the key, so U+2015 lands on U+2018 and
    // must be refused here.
    if (found == reverse.end() || found->first != code) return false;
    byte = found->second;
    return true;
}

std::string Cp1251ToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() * 2);
    for (char c : bytes) AppendUtf8(out, Cp1251ToUnicode(static_cast<unsigned char>(c)));
    return out;
}

std::string Utf8ToCp1251(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        unsigned char byte = '?';
        UnicodeToCp1251(NextUtf8CodePoint(utf8, pos), byte);
        out += static_cast<char>(byte);
    }
    return out;
}

Cp1251FromUtf8 Utf8ToCp1251Exact(std::string_view utf8) {
    Cp1251FromUtf8 result;
    // One byte for each character: never more than the UTF-8 bytes.
    result.Bytes.resize(utf8.size());
    char* out = result.Bytes.data();
    std::size_t length = 0;
    // Fetched once, outside the loop, so that the static is not checked again for each character.
    const auto& directHalf = DirectHighHalf();
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        const auto lead = static_cast<unsigned char>(utf8[pos]);
        if (lead < 0x80) {  // ASCII stands for itself
            out[length++] = utf8[pos++];
            continue;
        }
        // Two bytes below U+0500, as Cyrillic letters are: decoded and looked
        // up here, the rest by NextUtf8CodePoint and UnicodeToCp1251.
        if (lead >= 0xC2 && lead <= 0xD3 && pos + 1 < utf8.size() &&
            (static_cast<unsigned char>(utf8[pos + 1]) & 0xC0) == 0x80) {
            // Leads 0xC2 to 0xD3 give U+0080 to U+04FF, so the index stays within the table. Bytes
            // D0 90 give 0x10 << 6 | 0x10 = U+0410, which is byte 0xC0.
            const char32_t code =
                char32_t{lead & 0x1Fu} << 6 | (static_cast<unsigned char>(utf8[pos + 1]) & 0x3Fu);
            // A gap falls through to the general path with `pos` unmoved, so that refusals are
            // reported in one place.
            if (const unsigned char direct = directHalf[code - 0x80]; direct != 0) {
                out[length++] = static_cast<char>(direct);
                pos += 2;
                continue;
            }
        }
        unsigned char byte = 0;
        // Kept because NextUtf8CodePoint moves `pos`, while the fault names the start of the
        // character.
        const std::size_t start = pos;
        const char32_t code = NextUtf8CodePoint(utf8, pos);
        if (!UnicodeToCp1251(code, byte)) {
            result.Bytes.clear();
            result.Failure = Cp1251FromUtf8::Fault{start, code};
            return result;
        }
        out[length++] = static_cast<char>(byte);
    }
    result.Bytes.resize(length);
    return result;
}

std::string Cp1251UpperCase(std::string_view bytes) {
    const auto& upper = Cp1251UpperTable();
    std::string out(bytes);
    for (char& c : out) c = static_cast<char>(upper[static_cast<unsigned char>(c)]);
    return out;
}

bool Cp1251EqualIgnoringCase(std::string_view a, std::string_view b) {
    // Upper case maps byte to byte, so texts of different length cannot match.
    if (a.size() != b.size()) return false;
    const auto& upper = Cp1251UpperTable();
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (upper[static_cast<unsigned char>(a[i])] != upper[static_cast<unsigned char>(b[i])]) {
            return false;
        }
    }
    return true;
}

}  // namespace korvat
