/*
 * Checks how ReadDtfSymbols finds the first line starting with SYMB= and turns its value into font
 * slots. Each case pairs the bytes of a file with the full row of slots expected; a separate test
 * covers input that has no such line and so gives no result.
 */
#include "transcoding/dtf_reader.h"

#include <gtest/gtest.h>

#include <string>

namespace korvat {
namespace {

std::string AsText(const std::array<unsigned char, kFontSlots>& slots) {
    return std::string(slots.begin(), slots.end());
}

std::string Padded(std::string text) {
    // Gives the row its full width, as the reader fills unused slots with spaces.
    text.resize(kFontSlots, ' ');
    return text;
}

struct DtfCase {
    // Also becomes the test's name through the lambda below, so it must be unique and free of
    // spaces and punctuation.
    const char* name;
    std::string bytes;
    std::string expectedSlots;
};

class DtfSymbolsTest : public ::testing::TestWithParam<DtfCase> {};

TEST_P(DtfSymbolsTest, GivesTheSlotsOfTheFirstSymbolLine) {
    auto slots = ReadDtfSymbols(GetParam().bytes);
    ASSERT_TRUE(slots.has_value());
    EXPECT_EQ(AsText(*slots), GetParam().expectedSlots);
}

// Longer than the 144 slots: the expected row is 100 a's and 44 b's.
const std::string k150Letters = std::string(100, 'a') + std::string(50, 'b');

INSTANTIATE_TEST_SUITE_P(
    Lines, DtfSymbolsTest,
    ::testing::Values(
        DtfCase{"TenCharactersFillTheRestWithSpaces", "NAME=x\nSYMB=ABCDEFGHIJ\n",
                Padded("ABCDEFGHIJ")},
        DtfCase{"OnlyTheFirstSymbolLineCounts", "SYMB=first\nSYMB=second\n", Padded("first")},
        DtfCase{"CrLfEndingsAndTrailingBlanksAreDropped",
                "X=1\r\nSYMB=\xC0\xC1 \xC2 \t \r\nY=2\r\n", Padded("\xC0\xC1 \xC2")},
        DtfCase{"InnerAndLeadingBlanksStay", "SYMB=  a b\n", Padded("  a b")},
        DtfCase{"LastLineWithoutLineFeed", "A=1\nSYMB=xyz", Padded("xyz")},
        DtfCase{"LoneCarriageReturnDoesNotEndALine", "A=1\rSYMB=no\nSYMB=yes\n", Padded("yes")},
        DtfCase{"CharactersBeyondTheLastSlotAreIgnored", "SYMB=" + k150Letters + "\n",
                k150Letters.substr(0, kFontSlots)},
        DtfCase{"EmptySymbolLineGivesSpaces", "SYMB=\nSYMB=later\n", Padded("")}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DtfSymbols, WithoutASymbolLineThereIsNoResult) {
    for (std::string bytes :
         {"", "\n\n", "symb=lower\n", " SYMB=indented\n", "SYM=short\n", "NAME=SYMB=inside\n"}) {
        // The near misses show that the match is case-sensitive, needs the equals sign and holds
        // only at the start of a line.
        EXPECT_FALSE(ReadDtfSymbols(bytes).has_value()) << bytes;
    }
}

}  // namespace
}  // namespace korvat
