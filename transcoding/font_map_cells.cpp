/*
 * Converts between the font map's slot bytes and the dialog's optional cells, not as exact
 * inverses: a zero in slot 5 becomes an empty cell and comes back as '|'.
 */
#include "transcoding/font_map_cells.h"

namespace korvat {

FontCells CellsFromSlots(const std::array<unsigned char, kFontSlots>& slots) {
    FontCells cells;
    for (int i = 0; i < kFontSlots; ++i) {
        if (slots[i] != 0) cells[i] = slots[i];
    }
    return cells;
}

std::array<unsigned char, kFontSlots> SlotsFromCells(const FontCells& cells) {
    std::array<unsigned char, kFontSlots> slots{};
    slots[0] = cells[0].value_or(' ');
    for (int i = 1; i < kFontSlots; ++i) {
        const bool blank = !cells[i] || *cells[i] == ' ';
        slots[i] = blank ? '|' : *cells[i];
    }
    return slots;
}

}  // namespace korvat
