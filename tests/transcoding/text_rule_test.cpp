#include "transcoding/text_rule.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "transcoding/fixed_transcoding.h"

namespace korvat {
namespace {

// Stored codes and typed characters on which the three schemes all differ.
const std::string kStored = "\x8E\x41\xC0~";
const std::string kTyped = "\xC0\x41\xAB~";

FontMapTable CustomMap() {
    std::array<unsigned char, kFontSlots> slots = MapCodes;
    slots[33] = 0xE0;  // code 0x41 shows а
    FontMapTable map;
    map.SetSlots(slots);
    return map;
}

TEST(TextRule, ChoosesTheSchemeBySettings) {
    const FontMapTable map = CustomMap();
    struct Case {
        bool usedecoding;
        bool gtasa;
        std::string shown;
        std::string stored;
    };
    const Case cases[] = {
        {false, true, kStored, kTyped},
        {false, false, kStored, kTyped},
        {true, true, map.Decode(kStored), map.Encode(kTyped)},
        {true, false, FixedDecode(kStored), FixedEncode(kTyped)},
    };
    ASSERT_NE(map.Decode(kStored), FixedDecode(kStored));
    ASSERT_NE(map.Decode(kStored), kStored);
    for (const Case& c : cases) {
        const TextSettings settings{c.usedecoding, c.gtasa, &map};
        EXPECT_EQ(DecodeForDisplay(kStored, settings), c.shown) << c.usedecoding << c.gtasa;
        EXPECT_EQ(EncodeForStorage(kTyped, settings), c.stored) << c.usedecoding << c.gtasa;
    }
}

// There is no map to fall back on: GTA SA mode with decoding on is refused
// without one, and the other modes do not look for it.
TEST(TextRule, OnlyGtaSaDecodingNeedsAMap) {
    const TextSettings noMap{true, true, nullptr};
    EXPECT_THROW(DecodeForDisplay("A", noMap), std::invalid_argument);
    EXPECT_THROW(EncodeForStorage("A", noMap), std::invalid_argument);
    EXPECT_THROW(StorableScreenBytes(noMap), std::invalid_argument);
    EXPECT_EQ(EncodeForStorage("\xE0", TextSettings{false, true, nullptr}), "\xE0");
    EXPECT_EQ(EncodeForStorage("\xE0", TextSettings{true, false, nullptr}), FixedEncode("\xE0"));
}

}  // namespace
}  // namespace korvat

namespace korvat {
namespace {

// A stored text never holds the byte that ends it in the file, whatever the
// user typed or pasted, in every mode.
TEST(TextRule, ZeroBytesAreStoredAsSpaces) {
    const std::string typed("a\0b", 3);
    const FontMapTable map;
    for (const bool usedecoding : {false, true}) {
        for (const bool gtasa : {false, true}) {
            const std::string stored =
                EncodeForStorage(typed, TextSettings{usedecoding, gtasa, &map});
            ASSERT_EQ(stored.size(), 3u);
            EXPECT_EQ(stored[1], ' ') << usedecoding << gtasa;
        }
    }
}

}  // namespace
}  // namespace korvat
