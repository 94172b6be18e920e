#pragma once
// Windows-1251 as a code page: the Unicode character of each of the 256 byte
// values (lossless: bytes without a character map to U+0080..U+009F style
// code points of their own), conversion to and from UTF-8, and the
// Windows-1251 upper-case conversion (Cyrillic included), independent of the
// system locale.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace korvat {

// The Unicode code point shown for a byte. Distinct for all 256 bytes.
char32_t Cp1251ToUnicode(unsigned char byte);
// The byte of a code point; false when the code point has no byte.
bool UnicodeToCp1251(char32_t code, unsigned char& byte);

std::string Cp1251ToUtf8(std::string_view bytes);
// Characters without a byte become '?'.
std::string Utf8ToCp1251(std::string_view utf8);

// UTF-8 text in Windows-1251, refusing what the code page cannot hold.
struct Cp1251FromUtf8 {
    struct Fault {
        std::size_t Offset;  // of the first character without a byte, in the input
        char32_t Code;       // that character, or kNotUtf8 (utf8.h) for malformed bytes
    };
    std::string Bytes;  // the whole text, when there is no Failure; else empty
    std::optional<Fault> Failure;
};
Cp1251FromUtf8 Utf8ToCp1251Exact(std::string_view utf8);

std::string Cp1251UpperCase(std::string_view bytes);
// The table behind Cp1251UpperCase: the upper case of each byte.
const std::array<unsigned char, 256>& Cp1251UpperTable();
// Cp1251UpperCase(a) == Cp1251UpperCase(b), without building either.
bool Cp1251EqualIgnoringCase(std::string_view a, std::string_view b);

}  // namespace korvat
