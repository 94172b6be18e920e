/*
 * Checks the fixed scheme, which converts text byte for byte between character bytes and the codes
 * of a font. The first tests pin the tables themselves: FixedCodes and FixedChars are parallel,
 * and FallbackFrom and FallbackTo serve bytes the first pair doesn't know. The decode and encode
 * tests then follow single bytes through that order of lookup, ending in a space when neither pair
 * has the byte. PadToLength is tested on its own at the end.
 */
#include "transcoding/fixed_transcoding.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace korvat {
namespace {

// Lets the cases give bytes as numbers, zero included, which a plain literal would end at.
std::string Bytes(std::initializer_list<int> values) {
    std::string s;
    for (int v : values) s += static_cast<char>(v);
    return s;
}

// Positions are 1-based, as the tables are described.
struct FixedRow {
    int position;
    int code;
    int character;
};

// The rows hold the ends of the runs and the irregular positions; the loops below fill in the
// regular stretches.
TEST(FixedTables, PositionByPosition) {
    const FixedRow rows[] = {
        {1, 0x20, 0x20},   {48, 0x4F, 0x4F},  {95, 0x7E, 0x7E},  {96, 0x85, 0xBB},
        {97, 0x81, 0x81},  {98, 0x82, 0x93},  {99, 0x83, 0x94},  {100, 0x84, 0x84},
        {101, 0x86, 0x86}, {105, 0x8A, 0x8A}, {108, 0x8D, 0x8D}, {109, 0x8E, 0xC0},
        {110, 0x8F, 0xC1}, {111, 0x90, 0xC2}, {112, 0x82, 0xAB}, {113, 0x91, 0xC3},
        {143, 0xAF, 0xE1}, {173, 0xCD, 0xFF}, {174, 0xD2, 0x85}, {175, 0xD3, 0xB9},
        {176, 0xD4, 0x99},
    };
    for (const FixedRow& row : rows) {
        EXPECT_EQ(FixedCodes[row.position - 1], row.code) << "position " << row.position;
        EXPECT_EQ(FixedChars[row.position - 1], row.character) << "position " << row.position;
    }
    // Every run is in order without gaps.
    for (int p = 1; p <= 95; ++p) EXPECT_EQ(FixedCodes[p - 1], 0x1F + p);
    // The distance is constant here: 0x91 + 0x32 is 0xC3 at position 113, and 0xCD + 0x32 is 0xFF
    // at position 173.
    for (int p = 113; p <= 173; ++p) EXPECT_EQ(FixedChars[p - 1], FixedCodes[p - 1] + 0x32);
}

TEST(FixedTables, FallbackPositionByPosition) {
    // One Latin letter or digit for each entry of letters, in the same order: 0xC0 goes to A, 0xC1
    // to 6.
    const std::string letterTargets = "A6BFDEG3NNKLMHOZPCTYVXQ4WWJSUR";
    const int letters[] = {0xC0, 0xC1, 0xC2, 0xC3, 0xC4, 0xC5, 0xC6, 0xC7, 0xC8, 0xC9,
                           0xCA, 0xCB, 0xCC, 0xCD, 0xCE, 0xCF, 0xD0, 0xD1, 0xD2, 0xD3,
                           0xD4, 0xD5, 0xD6, 0xD7, 0xD8, 0xD9, 0xDA, 0xDB, 0xDE, 0xDF};
    for (int row = 0; row < 30; ++row) {
        // Capital and small letter take turns in the table, so row 0 fills indexes 0 and 1 and row
        // 29 fills 58 and 59.
        const int upperPos = 2 * row, lowerPos = 2 * row + 1;
        EXPECT_EQ(FallbackFrom[upperPos], letters[row]) << "row " << row + 1;
        EXPECT_EQ(FallbackFrom[lowerPos], letters[row] + 0x20) << "row " << row + 1;
        const unsigned char to = static_cast<unsigned char>(letterTargets[row]);
        EXPECT_EQ(FallbackTo[upperPos], to) << "row " << row + 1;
        // The small letter goes to the small form of the target; tolower leaves a digit such as 6
        // as it is.
        EXPECT_EQ(FallbackTo[lowerPos], std::tolower(to)) << "row " << row + 1;
    }
    const std::string tail =
        Bytes({0x23, 0x40, 0x28, 0x29, 0x7B, 0x7D, 0x5B, 0x5D, 0x60, 0x5E, 0x7E,
               0xA8, 0xB8, 0xB9, 0x7C, 0xDD, 0xFD, 0xAF, 0xBF, 0xB2, 0xB3, 0x5F});
    for (int i = 0; i < 22; ++i) {
        // The 22 entries after the 60 letter entries map to themselves, so both tables are
        // compared with the same byte. Without the cast, bytes from 0x80 up would be negative
        // where char is signed.
        EXPECT_EQ(FallbackFrom[60 + i], static_cast<unsigned char>(tail[i]))
            << "position " << 61 + i;
        EXPECT_EQ(FallbackTo[60 + i], static_cast<unsigned char>(tail[i])) << "position " << 61 + i;
    }
}

struct ByteCase {
    int from;
    int to;
};

// Code 0x82 stands at positions 98 and 112, and the first one decides, so it decodes to 0x93 and
// not to 0xAB.
TEST(FixedDecode, GivesTheCharacterOfEachCode) {
    const ByteCase cases[] = {
        {0x8E, 0xC0},
        {0xCD, 0xFF},
        {0x85, 0xBB},
        {0xD2, 0x85},
        {0xD3, 0xB9},
        {0xD4, 0x99},
        {0x82, 0x93},
        {0x83, 0x94},
        {0x7E, 0x7E},
        {0x20, 0x20},
        {0x41, 0x41},
        // outside FixedCodes: the fall-back or a space
        {0xE0, 'a'},
        {0xD8, 'W'},
        {0xDC, ' '},
        {0xFC, ' '},
        {0xDD, 0xDD},
        {0xFD, 0xFD},
        {0x00, ' '},
        {0x0D, ' '},
        {0x0A, ' '},
        {0x7F, ' '},
        {0x80, ' '},
        {0xCE, 'O'},
        {0xD5, 'X'},
        {0xFF, 'r'},
    };
    for (const ByteCase& c : cases) {
        EXPECT_EQ(FixedDecode(Bytes({c.from})), Bytes({c.to})) << "code " << c.from;
    }
    for (int b = 0x20; b <= 0x7E; ++b) EXPECT_EQ(FixedDecode(Bytes({b})), Bytes({b}));
}

// Both 0x93 and 0xAB encode to 0x82, so 0xAB doesn't come back from a round trip. A character
// known only to the fall-back keeps its byte, which may mean another character as a code: 0xA8
// reads back as 0xA8 + 0x32 = 0xDA.
TEST(FixedEncode, GivesTheCodeOfEachCharacter) {
    const ByteCase cases[] = {
        {0xC0, 0x8E},
        {0xFF, 0xCD},
        {0xBB, 0x85},
        {0x85, 0xD2},
        {0xB9, 0xD3},
        {0x99, 0xD4},
        {0xAB, 0x82},
        {0x93, 0x82},
        {0x94, 0x83},
        {0x7E, 0x7E},
        // only the fall-back knows these: they stand for themselves
        {0xA8, 0xA8},
        {0xB8, 0xB8},
        {0xAF, 0xAF},
        {0xBF, 0xBF},
        {0xB2, 0xB2},
        {0xB3, 0xB3},
        // in neither table
        {0x91, ' '},
        {0x92, ' '},
        {0x95, ' '},
        {0x96, ' '},
        {0x97, ' '},
        {0x0D, ' '},
        {0x0A, ' '},
        {0x00, ' '},
    };
    for (const ByteCase& c : cases) {
        EXPECT_EQ(FixedEncode(Bytes({c.from})), Bytes({c.to})) << "character " << c.from;
    }
}

TEST(FixedScheme, KeepsLengthAndRoundTripsWhereTheTablesAgree) {
    EXPECT_EQ(FixedDecode(""), "");
    EXPECT_EQ(FixedEncode(""), "");
    std::string all(256, '\0');
    for (int b = 0; b < 256; ++b) all[b] = static_cast<char>(b);
    // One byte out for each byte in, even for zero bytes and for those that become spaces.
    EXPECT_EQ(FixedDecode(all).size(), 256u);
    EXPECT_EQ(FixedEncode(all).size(), 256u);

    // Every Cyrillic letter А..я and all printable ASCII survive encode then decode.
    std::string text;
    for (int b = 0x20; b <= 0x7E; ++b) text += static_cast<char>(b);
    for (int b = 0xC0; b <= 0xFF; ++b) text += static_cast<char>(b);
    // Works because each of these characters has a code whose first position leads back to it:
    // 0xC0 becomes 0x8E and then 0xC0 again.
    EXPECT_EQ(FixedDecode(FixedEncode(text)), text);
    // Ё and ё are kept by the encoding but show as Ъ and к when read back.
    EXPECT_EQ(FixedDecode(FixedEncode("\xA8\xB8")), "\xDA\xEA");
    // Line ends have no code, so each of the two bytes becomes a space and the length stays.
    EXPECT_EQ(FixedEncode("\r\n"), "  ");
}

TEST(PadToLength, CutsOrFills) {
    EXPECT_EQ(PadToLength("abc", 5), "abc  ");
    EXPECT_EQ(PadToLength("abc", 3), "abc");
    EXPECT_EQ(PadToLength("abc", 2), "ab");
    EXPECT_EQ(PadToLength("abc", 0), "");
    // A negative length counts as zero.
    EXPECT_EQ(PadToLength("abc", -4), "");
    EXPECT_EQ(PadToLength("", 3), "   ");
}

}  // namespace
}  // namespace korvat
