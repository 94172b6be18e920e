#pragma once
// The token palette's fixed contents: the GTA SA text tokens it offers, in the
// order it lists them, and the hint shown for each. Kept free of Qt so the
// tables can be checked without a window.

#include <array>
#include <string_view>

namespace korvat {

inline constexpr int kPaletteSize = 77;

extern const std::array<std::string_view, kPaletteSize> PaletteTokens;
// Position by position with PaletteTokens. Blanks are part of the texts.
extern const std::array<std::string_view, kPaletteSize> PaletteHints;

}  // namespace korvat
