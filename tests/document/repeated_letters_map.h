#pragma once
// A font map under which several stored bytes show the same letter, for the
// search tests: searching must still answer as searching the shown text.

#include <array>

#include "transcoding/font_map.h"

namespace korvat::testing {

// The map's slots repeat a few letters: "a" and "b" are shown by a few
// stored bytes, "d" by many and "c" by exactly one.
inline FontMapTable MapWithRepeatedLetters() {
    std::array<unsigned char, kFontSlots> slots{};
    for (int slot = 0; slot < kFontSlots; ++slot) slots[slot] = MapCodes[slot];
    slots[40] = slots[41] = 'a';
    slots[42] = slots[43] = slots[44] = 'b';
    for (int slot = 45; slot < 51; ++slot) slots[slot] = 'd';
    FontMapTable map;
    map.SetSlots(slots);
    return map;
}

}  // namespace korvat::testing
