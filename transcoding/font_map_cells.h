#pragma once
// The font map dialog's 144 one-character cells and the slots they stand for.
// A cell is empty or holds one Windows-1251 byte.

#include <array>
#include <optional>

#include "transcoding/font_map.h"

namespace korvat {

using FontCell = std::optional<unsigned char>;
using FontCells = std::array<FontCell, kFontSlots>;

// What the cells show for a map: each slot's byte; a zero byte as an empty cell.
FontCells CellsFromSlots(const std::array<unsigned char, kFontSlots>& slots);

// What "Save Changes" stores: cell 1 as it stands (a space when empty); any
// other cell that is empty or a space as "|", because a space in a slot would
// make decoding show the code itself instead of the character drawn there.
std::array<unsigned char, kFontSlots> SlotsFromCells(const FontCells& cells);

}  // namespace korvat
