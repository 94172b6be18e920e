// The storable rule with the font map of the sample beside the editor.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/transcoding/storable_cases.h"
#include "tools/sample_gxt.h"
#include "transcoding/cp1251.h"
#include "transcoding/storable_text.h"

namespace korvat {
namespace {

FontMapTable SampleMap() {
    FontMapTable map;
    map.SetSlots(sample::SampleFontSlots());
    return map;
}

// ASCII and every Russian letter survive; the signs whose slots the letters
// took (« » — … “ ” and the rest of 0x80..0xAF) come back as spaces, and Ї
// as the ё drawn in its code's slot.
TEST(StorableSampleMap, EveryCharacter) {
    const FontMapTable map = SampleMap();
    const std::array<bool, 256> expected =
        testing::ExpectedStorable({{0x20, 0x7F}, {0xC0, 0xFF}}, "ЁёІії№");
    const std::array<bool, 256> storable = StorableCharacters({true, true, &map});
    for (int byte = 0; byte < 256; ++byte)
        EXPECT_EQ(storable[byte], expected[byte]) << testing::ByteForMessage(byte);
    EXPECT_EQ(ShownAfterStoring(0xAF /* Ї */, {true, true, &map}), 0xB8 /* ё */);
}

TEST(StorableSampleMap, TheTypographyOfARussianSentence) {
    const FontMapTable map = SampleMap();
    const TextSettings settings{true, true, &map};
    const std::string typed = Utf8ToCp1251("«Мост Кинкейд» — мост… “да” №5");
    std::string marked;
    for (const AlteredCharacter& altered : FindAlteredCharacters(typed, settings)) {
        EXPECT_EQ(altered.Shown, ' ');
        marked += Cp1251ToUtf8(std::string(1, static_cast<char>(altered.Byte)));
    }
    EXPECT_EQ(marked, "«»—…“”");
    EXPECT_EQ(Cp1251ToUtf8(WithTypographicSubstitutes(typed, settings)),
              "\"Мост Кинкейд\" - мост... \"да\" №5");
}

}  // namespace
}  // namespace korvat
