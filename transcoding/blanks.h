#pragma once
// Blanks, as every trimming rule of the program counts them: the space and
// every control byte (byte values up to 0x20).

#include <string_view>

namespace korvat {

constexpr bool IsBlankByte(char c) { return static_cast<unsigned char>(c) <= 0x20; }

constexpr std::string_view TrimTrailingBlanks(std::string_view text) {
    while (!text.empty() && IsBlankByte(text.back())) text.remove_suffix(1);
    return text;
}

constexpr std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && IsBlankByte(text.front())) text.remove_prefix(1);
    return TrimTrailingBlanks(text);
}

}  // namespace korvat
