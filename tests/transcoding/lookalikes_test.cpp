/*
 * Checks the pairing of Cyrillic and Latin letters that look alike, through both the code-point
 * functions and the byte functions. One test walks two parallel strings and asks for each pair in
 * both directions. The other sweeps the 256 byte values and counts the hits, so a pair added to
 * the table without being listed here fails too.
 */
#include "transcoding/lookalikes.h"

#include <gtest/gtest.h>

#include <string>

#include "transcoding/cp1251.h"

namespace korvat {
namespace {

// Every pair, spelled out once more from the letters as a reader sees them.
const char* const kCyrillicLetters = "АВЕКМНОРСТХаеорсух";
// Letter i here is the twin of letter i in kCyrillicLetters, so both strings must grow together
// and in the same order.
const char* const kLatinLetters = "ABEKMHOPCTXaeopcyx";

TEST(Lookalikes, EveryPairBothWaysInCodePointsAndBytes) {
    // One byte per letter is what makes the index shared: in UTF-8 the 18 Cyrillic letters would
    // take 36 bytes.
    const std::string cyrillic = Utf8ToCp1251(kCyrillicLetters);
    const std::string latin = kLatinLetters;
    ASSERT_EQ(cyrillic.size(), latin.size());
    for (std::size_t i = 0; i < latin.size(); ++i) {
        const auto cyrillicByte = static_cast<unsigned char>(cyrillic[i]);
        const auto latinByte = static_cast<unsigned char>(latin[i]);
        const char32_t cyrillicCode = Cp1251ToUnicode(cyrillicByte);
        EXPECT_EQ(LatinLookalikeOf(cyrillicCode), char32_t{latinByte}) << i;
        EXPECT_EQ(CyrillicLookalikeOf(latinByte), cyrillicCode) << i;
        EXPECT_EQ(LatinLookalikeOfByte(cyrillicByte), latinByte) << i;
        EXPECT_EQ(CyrillicLookalikeOfByte(latinByte), cyrillicByte) << i;
        EXPECT_TRUE(SameLookingLetters(cyrillicCode, latinByte)) << i;
        EXPECT_EQ(FoldLookalikeByte(latinByte), cyrillicByte) << i;
    }
}

TEST(Lookalikes, NothingElseIsALookalike) {
    int cyrillicPairs = 0;
    int latinPairs = 0;
    for (int byte = 0; byte < 256; ++byte) {
        const auto b = static_cast<unsigned char>(byte);
        cyrillicPairs += LatinLookalikeOfByte(b) ? 1 : 0;
        latinPairs += CyrillicLookalikeOfByte(b) ? 1 : 0;
    }
    // Eleven capitals and seven small letters.
    EXPECT_EQ(cyrillicPairs, 18);
    EXPECT_EQ(latinPairs, 18);
    // Substitutes of the fall-back table that change what the reader sees.
    for (const char32_t notPaired : {U'\u0411' /* Б */, U'\u0427' /* Ч */, U'\u041F' /* П */,
                                     U'\u0423' /* У */, U'\u0451' /* ё */}) {
        EXPECT_FALSE(LatinLookalikeOf(notPaired)) << static_cast<unsigned>(notPaired);
    }
    EXPECT_FALSE(SameLookingLetters(U'6', U'\u0411'));
    EXPECT_FALSE(CyrillicLookalikeOf(U'Y'));
    EXPECT_FALSE(CyrillicLookalikeOf(U'b'));
}

}  // namespace
}  // namespace korvat
