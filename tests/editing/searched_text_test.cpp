// SearchedText::Contains must answer exactly as searching the decoded text,
// also when several stored bytes show as the same character.

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "document/text_search.h"
#include "transcoding/font_map.h"

namespace korvat {
namespace {

// A map whose slots repeat a few letters, so that "a" and "b" are shown by
// a few stored bytes, "d" by many and "c" by exactly one.
FontMapTable MapWithRepeatedLetters() {
    std::array<unsigned char, kFontSlots> slots{};
    for (int slot = 0; slot < kFontSlots; ++slot) slots[slot] = MapCodes[slot];
    slots[40] = slots[41] = 'a';
    slots[42] = slots[43] = slots[44] = 'b';
    for (int slot = 45; slot < 51; ++slot) slots[slot] = 'd';
    FontMapTable map;
    map.SetSlots(slots);
    return map;
}

TEST(SearchedTextTest, ContainsAgreesWithSearchingTheDecodedText) {
    const FontMapTable map = MapWithRepeatedLetters();
    std::mt19937 random(7);
    // Stored bytes near the repeated slots, and the characters they show.
    const std::string storedAlphabet = {char(MapCodes[40]), char(MapCodes[41]), char(MapCodes[42]),
                                        char(MapCodes[43]), char(MapCodes[44]), char(MapCodes[45]),
                                        char(MapCodes[50]), 'c', 'a', 'b', 'd', ' '};
    const std::string shownAlphabet = "abcd ";
    for (const bool decoding : {true, false}) {
        SearchedText searched(TextSettings{decoding, true, &map});
        for (int round = 0; round < 3000; ++round) {
            // Long enough for the blocks that the search scans at once.
            std::string stored(random() % 40, ' ');
            for (char& c : stored) c = storedAlphabet[random() % storedAlphabet.size()];
            std::string needle(1 + random() % 3, ' ');
            for (char& c : needle) c = shownAlphabet[random() % shownAlphabet.size()];
            const bool expected = std::string(searched(stored)).find(needle) != std::string::npos;
            ASSERT_EQ(searched.Contains(stored, needle), expected)
                << "stored " << stored << " needle " << needle << " decoding " << decoding;
        }
    }
}

}  // namespace
}  // namespace korvat
