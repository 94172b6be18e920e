/*
 * Checks the step between the slots of a font map and the editable cells that show them.
 * CellsFromSlots turns a zero byte into an empty cell, and SlotsFromCells turns blank cells back
 * into bytes. The last test takes a cleared cell through the file bytes, LoadFontMap and
 * MapDecode.
 */
#include "transcoding/font_map_cells.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "transcoding/font_map.h"

namespace korvat {
namespace {

std::array<unsigned char, kFontSlots> DefaultSlots() {
    std::array<unsigned char, kFontSlots> slots{};
    for (int i = 0; i < kFontSlots; ++i) slots[i] = MapCodes[i];
    return slots;
}

TEST(FontMapCells, ZeroByteShowsAsEmptyCell) {
    auto slots = DefaultSlots();
    slots[3] = 0;
    FontCells cells = CellsFromSlots(slots);
    EXPECT_FALSE(cells[3].has_value());
    ASSERT_TRUE(cells[0].has_value());
    EXPECT_EQ(*cells[0], ' ');
    EXPECT_EQ(*cells[94], 0x28);  // slot 95 stands for "(" again
}

TEST(FontMapCells, UnchangedDefaultMapSavesAsTheFileOf156Bytes) {
    // Slots to cells and back must change nothing in the default map before the bytes are made.
    std::string bytes = FontMapFileBytes(SlotsFromCells(CellsFromSlots(DefaultSlots())));
    ASSERT_EQ(bytes.size(), 156u);
    EXPECT_EQ(bytes.substr(0, 4), "FONT");
    // 144 slots as a little-endian number; the length is given because the literal holds zero
    // bytes.
    EXPECT_EQ(bytes.substr(4, 4), std::string("\x90\0\0\0", 4));
    EXPECT_EQ(bytes[8], ' ');  // cell 1 keeps its space
    EXPECT_EQ(bytes[9], '!');
    EXPECT_EQ(bytes.substr(152), std::string(4, '\0'));
}

TEST(FontMapCells, BlankCellsAfterTheFirstBecomeBars) {
    FontCells cells = CellsFromSlots(DefaultSlots());
    // Only the first cell may be blank: it is saved as a space, while later ones become bars
    // whether cleared or typed as a space.
    cells[0].reset();   // cleared cell 1
    cells[1] = ' ';     // a typed space
    cells[2].reset();   // a cleared cell
    cells[3] = '\xC0';  // a Cyrillic letter
    auto slots = SlotsFromCells(cells);
    EXPECT_EQ(slots[0], ' ');
    EXPECT_EQ(slots[1], '|');
    EXPECT_EQ(slots[2], '|');
    EXPECT_EQ(slots[3], 0xC0);
    EXPECT_EQ(slots[4], MapCodes[4]);
}

TEST(FontMapCells, CodeOfASavedBlankCellDecodesAsBar) {
    FontCells cells = CellsFromSlots(DefaultSlots());
    // Index 33 belongs to code 0x20 + 33 = 0x41.
    cells[33].reset();  // slot 34 stands for the code 0x41
    auto folder = std::filesystem::path(::testing::TempDir()) / "font_map_cells_test";
    std::filesystem::create_directories(folder);
    {
        // The stream lives in its own block so that it is flushed and closed before the file is
        // loaded.
        std::ofstream out(folder / "FONTS.fmp", std::ios::binary);
        out << FontMapFileBytes(SlotsFromCells(cells));
    }
    FontMapTable map;
    ASSERT_TRUE(LoadFontMap(folder, map));
    EXPECT_EQ(MapDecode("\x41\x42", map), "|B");
    EXPECT_EQ(MapDecode(" ", map), " ");
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace korvat
