#pragma once
// The fixed scheme (GTA IV mode): two constant tables between file codes and
// Windows-1251, and the fall-back table shared with the font-map scheme.
// Every conversion returns a string of the length of its input, one byte for
// one byte.

#include <array>
#include <string>
#include <string_view>

#include "transcoding/byte_tables.h"

namespace korvat {

extern const std::array<unsigned char, 176> FixedCodes;
extern const std::array<unsigned char, 176> FixedChars;
extern const std::array<unsigned char, 82> FallbackFrom;
extern const std::array<unsigned char, 82> FallbackTo;

// The tables are constants; this exists for the set-up sequence that names it.
void InitFixedTables();

std::string FixedDecode(std::string_view text);  // file codes -> Windows-1251
std::string FixedEncode(std::string_view text);  // Windows-1251 -> file codes

// The precomputed tables behind the two conversions.
const ByteTable& FixedDecodeTable();
const ByteTable& FixedEncodeTable();

// Cut to `length` bytes or fill with spaces up to it; empty when length <= 0.
std::string PadToLength(std::string_view text, int length);

}  // namespace korvat
