#pragma once
// FONTS.dtf, a font description: text lines in Windows-1251, each ended by LF
// (optionally preceded by CR). Only the first line that begins with "SYMB="
// matters to the editor: the characters after those five letters are the
// characters of font-map slots 1, 2, 3, ...

#include <array>
#include <optional>
#include <string_view>

#include "transcoding/font_map.h"

namespace korvat {

// The slots named by the first "SYMB=" line: trailing characters up to 0x20
// removed, then cut or filled with spaces to 144. No such line: nullopt.
std::optional<std::array<unsigned char, kFontSlots>> ReadDtfSymbols(std::string_view bytes);

}  // namespace korvat
