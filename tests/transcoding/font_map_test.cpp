/*
 * Checks FontMapTable, which converts text through 144 slots, each tied to a file code by
 * MapCodes. Decode finds the slot of a code and gives the character in it; Encode looks for the
 * character among the slots and gives that slot's code. Both turn to the fall-back for bytes the
 * slots don't settle, and then to a space. SetSlots and SetDefault change both directions at once.
 */
#include "transcoding/font_map.h"

#include <gtest/gtest.h>

#include <string>

namespace korvat {
namespace {

std::string Byte(int value) { return std::string(1, static_cast<char>(value)); }

std::array<unsigned char, kFontSlots> Spaces() {
    std::array<unsigned char, kFontSlots> slots{};
    slots.fill(' ');
    return slots;
}

TEST(MapCodes, SlotByFileCode) {
    EXPECT_EQ(MapCodes[0], 0x20);
    EXPECT_EQ(MapCodes[8], 0x28);
    EXPECT_EQ(MapCodes[93], 0x7D);
    EXPECT_EQ(MapCodes[94], 0x28);  // slot 95
    EXPECT_EQ(MapCodes[95], 0x7F);
    EXPECT_EQ(MapCodes[143], 0xAF);
    for (int slot = 1; slot <= kFontSlots; ++slot) {
        // Slot 95 breaks the run: it repeats 0x28 where 0x7E would stand, so ~ has no slot in the
        // default map.
        if (slot != 95) {
            EXPECT_EQ(MapCodes[slot - 1], 0x1F + slot) << "slot " << slot;
        }
    }
}

TEST(DefaultMap, ShowsEveryCodeAsItselfAndFallsBackOutsideTheSlots) {
    const FontMapTable map;
    for (int c = 0x20; c <= 0xAF; ++c) {
        EXPECT_EQ(map.Decode(Byte(c)), Byte(c)) << "code " << c;
        EXPECT_EQ(map.Encode(Byte(c)), Byte(c)) << "character " << c;
    }
    for (int c = 0x00; c < 0x20; ++c) {
        EXPECT_EQ(map.Decode(Byte(c)), " ");
        EXPECT_EQ(map.Encode(Byte(c)), " ");
    }
    // Bytes outside the slots: a look-alike for Cyrillic letters, a space for 0xDC and 0xFC, which
    // have none, and themselves for 0xDD and 0xB8.
    const std::pair<int, char> lookAlikes[] = {{0xC0, 'A'}, {0xE0, 'a'},    {0xDC, ' '},
                                               {0xFC, ' '}, {0xDD, '\xDD'}, {0xB8, '\xB8'}};
    for (const auto& [from, to] : lookAlikes) {
        EXPECT_EQ(map.Decode(Byte(from)), std::string(1, to)) << "code " << from;
        EXPECT_EQ(map.Encode(Byte(from)), std::string(1, to)) << "character " << from;
    }
}

TEST(FontMapTable, SlotsDecideBothDirections) {
    std::array<unsigned char, kFontSlots> slots = MapCodes;
    // Index 33 is code 0x20 + 33 = 0x41, the byte of the Latin A.
    slots[33] = 0xC0;  // slot 34, code 0x41, shows А
    FontMapTable map;
    map.SetSlots(slots);
    EXPECT_EQ(map.Decode("A"), "\xC0");
    EXPECT_EQ(map.Encode("\xC0"), "A");
    EXPECT_EQ(map.Encode("A"), " ");  // the Latin A stands in no slot any more
    EXPECT_EQ(map.Slots(), slots);

    map.SetDefault();
    EXPECT_EQ(map.Decode("A"), "A");
    EXPECT_EQ(map.Slots(), MapCodes);
}

TEST(FontMapTable, SpaceSlotsShowTheCodeButOnlyTheFirstEncodesASpace) {
    FontMapTable map;
    map.SetSlots(Spaces());  // as a file with a slot count of 0 leaves it
    for (int slot = 1; slot <= kFontSlots; ++slot) {
        const int code = MapCodes[slot - 1];
        // A space in a slot counts as not filled in, so the code is shown as itself and not as a
        // blank.
        EXPECT_EQ(map.Decode(Byte(code)), Byte(code)) << "slot " << slot;
    }
    EXPECT_EQ(map.Encode(" "), Byte(0x20));
    // Q is in no slot and not in the fall-back either, so the space is the last resort.
    EXPECT_EQ(map.Encode("Q"), " ");
    EXPECT_EQ(map.Encode("~"), "~");  // through the fall-back
    // The fall-back gives 6 for 0xC1, and that is the result even though no slot holds a 6.
    EXPECT_EQ(map.Encode("\xC1"), "6");
}

TEST(FontMapTable, TildeAndParenthesis) {
    FontMapTable map;
    EXPECT_EQ(map.Decode("~"), "~");
    EXPECT_EQ(map.Encode("~"), "~");
    EXPECT_EQ(map.Encode("("), "\x28");

    std::array<unsigned char, kFontSlots> slots = MapCodes;
    slots[94] = 0xA9;  // © only in slot 95
    // Once a slot holds ~, its code 0x20 + 100 = 0x84 wins over the fall-back used above.
    slots[100] = '~';  // slot 101, code 0x84
    map.SetSlots(slots);
    // Slot 95 can be reached by encoding, but not by decoding: its code 0x28 is also that of slot
    // 9, which comes first.
    EXPECT_EQ(map.Encode("\xA9"), "\x28");
    EXPECT_EQ(map.Decode("\x28"), "(");  // slot 9 is found first
    EXPECT_EQ(map.Encode("~"), "\x84");
}

TEST(FontMapTable, FirstMatchingSlotWinsAndZeroBytesAreCharacters) {
    std::array<unsigned char, kFontSlots> slots = MapCodes;
    slots[40] = 0xC0;  // slot 41, code 0x48
    slots[50] = 0xC0;  // slot 51, code 0x52
    slots[60] = 0x00;  // slot 61, code 0x5C
    FontMapTable map;
    map.SetSlots(slots);
    // Slots 41 and 51 both hold 0xC0; encoding takes the lower one, while each code still decodes
    // to it.
    EXPECT_EQ(map.Encode("\xC0"), "\x48");
    EXPECT_EQ(map.Decode("\x52"), "\xC0");
    EXPECT_EQ(map.Decode("\x5C"), std::string(1, '\0'));
    // A zero byte in a slot is found like any other character, here at 0x20 + 60 = 0x5C.
    EXPECT_EQ(map.Encode(std::string(1, '\0')), "\x5C");
}

TEST(FontMapTable, KeepsLength) {
    const FontMapTable map;
    std::string all(256, '\0');
    for (int b = 0; b < 256; ++b) all[b] = static_cast<char>(b);
    EXPECT_EQ(map.Decode(all).size(), 256u);
    EXPECT_EQ(map.Encode(all).size(), 256u);
    EXPECT_EQ(map.Decode(""), "");
}

TEST(FontMap, TheConversionsUseTheMapTheyAreGiven) {
    std::array<unsigned char, kFontSlots> slots = MapCodes;
    slots[33] = 0xC0;
    FontMapTable russian;
    russian.SetSlots(slots);
    EXPECT_EQ(MapDecode("A", russian), "\xC0");
    EXPECT_EQ(MapEncode("\xC0", russian), "A");
    // A fresh table holds the default map, so the changed slot of the other one has no effect
    // here.
    EXPECT_EQ(MapDecode("A", FontMapTable()), "A");
}

}  // namespace
}  // namespace korvat
