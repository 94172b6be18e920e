#pragma once
// The letters whose Latin and Cyrillic shapes are the same on screen (А and A,
// р and p, ...). Font maps store many Cyrillic letters through the Latin code
// of their look-alike, so a text that comes back with the Latin letter still
// reads as written. Only these pairs count: other substitutes of the fall-back
// table (Б as 6, Ч as 4) change what the reader sees.
//
// Every function works on Unicode code points and on Windows-1251 bytes alike;
// each pair is one Cyrillic and one Latin letter of the same case.

#include <optional>

namespace korvat {

// The Latin look-alike of a Cyrillic letter; nullopt for any other character.
std::optional<char32_t> LatinLookalikeOf(char32_t cyrillic);
// The Cyrillic look-alike of a Latin letter; nullopt for any other character.
std::optional<char32_t> CyrillicLookalikeOf(char32_t latin);
// `a` and `b` are the same character or a look-alike pair.
bool SameLookingLetters(char32_t a, char32_t b);
// The letter a look-alike pair is folded to for comparisons: the Cyrillic
// letter of the pair; any other character is returned as it is.
char32_t FoldLookalike(char32_t code);

// The same for Windows-1251 bytes (Cyrillic letters 0xC0..0xFF).
std::optional<unsigned char> LatinLookalikeOfByte(unsigned char cyrillic);
std::optional<unsigned char> CyrillicLookalikeOfByte(unsigned char latin);
unsigned char FoldLookalikeByte(unsigned char byte);

}  // namespace korvat
