/*
 * Pins two parallel arrays that are read by the same index: up to 21 a hint begins with its token,
 * from 67 on the hint equals the token, and the stretch between is checked by samples.
 */
#include "window/palette_tokens.h"

#include <gtest/gtest.h>

#include <string>

namespace korvat {
namespace {

TEST(PaletteTokens, TextTokenHintsNameTheirToken) {
    for (int i = 0; i <= 21; ++i) {
        std::string hint(PaletteHints[i]);
        // The 3 is the length of ":- ", so for "~1~" the first 6 characters of the hint are
        // compared.
        EXPECT_EQ(hint.substr(0, PaletteTokens[i].size() + 3),
                  std::string(PaletteTokens[i]) + ":- ")
            << i;
    }
    EXPECT_EQ(PaletteHints[0], "~1~:- number within a text");
    EXPECT_EQ(PaletteHints[6], "~j~:- ? (Consoles Only ?) ");
    EXPECT_EQ(PaletteHints[9], "~m~:-  ? (Consoles Only ?)");
}

TEST(PaletteTokens, KeyTokensKeepTheirExactHints) {
    EXPECT_EQ(PaletteTokens[22], "~k~~PED_FIREWEAPON~");
    // Hints 35 and 52 differ in the trailing space alone, so trimming the hints would fail here.
    EXPECT_EQ(PaletteHints[35], "00E1: player 0 pressed_key 15 ");
    EXPECT_EQ(PaletteHints[52], "00E1: player 0 pressed_key 15");
    EXPECT_EQ(PaletteHints[58], "\t 00E1: player 0 pressed_key 13");
    // A token may stand at two indexes, so it can't serve as a unique key.
    EXPECT_EQ(PaletteTokens[58], PaletteTokens[36]);
    EXPECT_EQ(PaletteTokens[53], PaletteTokens[28]);
    EXPECT_EQ(PaletteTokens[76], "~k~~PED_CENTER_CAMERA_BEHIND_PLAYER~");
    for (int i = 67; i < kPaletteSize; ++i) EXPECT_EQ(PaletteHints[i], PaletteTokens[i]) << i;
}

TEST(PaletteTokens, EveryTokenIsClosedByTilde) {
    for (int i = 0; i < kPaletteSize; ++i) {
        EXPECT_TRUE(PaletteTokens[i].starts_with('~') && PaletteTokens[i].ends_with('~')) << i;
    }
}

}  // namespace
}  // namespace korvat
