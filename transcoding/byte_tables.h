#pragma once
// Byte-for-byte conversion tables: every scheme is precomputed into one
// 256-entry table, so that converting a text costs one lookup per byte.

#include <array>
#include <span>
#include <string>
#include <string_view>

namespace korvat {

using ByteTable = std::array<unsigned char, 256>;

// For each byte c: `to` at the first position of c in `from`; otherwise the
// fall-back table's byte for c; otherwise a space.
ByteTable BuildByteTable(std::span<const unsigned char> from, std::span<const unsigned char> to);

std::string TranslateBytes(std::string_view text, const ByteTable& table);
// Appends the converted text to `out` (no intermediate string).
void AppendTranslated(std::string& out, std::string_view text, const ByteTable& table);
// Converts in place.
void TranslateInPlace(std::span<char> text, const ByteTable& table);

}  // namespace korvat
