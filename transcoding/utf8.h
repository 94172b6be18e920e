#pragma once
// UTF-8 as the program reads and writes it: one code point at a time, and the
// test that tells a UTF-8 text file from a Windows-1251 one.

#include <cstddef>
#include <string>
#include <string_view>

namespace korvat {

// What NextUtf8CodePoint gives for bytes that are not UTF-8: beyond Unicode,
// so that no code page has a byte for it.
inline constexpr char32_t kNotUtf8 = 0x110000;

inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

// Decodes the sequence at `pos` (which must be inside `utf8`) and advances
// past it. A malformed sequence gives kNotUtf8: an overlong form, a surrogate
// or a code point beyond U+10FFFF is passed over whole, any other fault (a
// stray continuation byte, a sequence cut short) one byte at a time.
char32_t NextUtf8CodePoint(std::string_view utf8, std::size_t& pos);

// Appends the UTF-8 form of a code point of U+0000..U+10FFFF.
void AppendUtf8(std::string& out, char32_t code);

// Whether a text file is to be read as UTF-8: it starts with the byte-order
// mark, or its bytes are well-formed UTF-8 holding at least one multi-byte
// sequence. Plain ASCII is not UTF-8 by this rule (it reads the same either
// way), nor is Windows-1251 text, whose letters are almost never well-formed
// UTF-8.
bool ReadsAsUtf8(std::string_view bytes);

}  // namespace korvat
