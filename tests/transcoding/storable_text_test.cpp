#include "transcoding/storable_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/transcoding/storable_cases.h"
#include "transcoding/cp1251.h"
#include "transcoding/font_map.h"

namespace korvat {
namespace {

using testing::ByteForMessage;
using testing::ExpectedStorable;

std::string Cp(const char* utf8) { return Utf8ToCp1251(utf8); }

void ExpectStorableTable(const TextSettings& settings, const std::array<bool, 256>& expected) {
    const std::array<bool, 256> storable = StorableCharacters(settings);
    for (int byte = 0; byte < 256; ++byte)
        EXPECT_EQ(storable[byte], expected[byte]) << ByteForMessage(byte);
}

// Every Windows-1251 character, with the settings the editor offers.
TEST(StorableText, EveryCharacterUnderEachMode) {
    const FontMapTable defaultMap;
    struct Case {
        const char* name;
        TextSettings settings;
        std::array<bool, 256> expected;
    };
    const Case cases[] = {
        // Text passes unchanged; only a zero byte, which would end the text, is not kept.
        {"decoding off", {false, true, &defaultMap}, ExpectedStorable({{1, 255}}, "")},
        {"decoding off, GTA IV", {false, false, nullptr}, ExpectedStorable({{1, 255}}, "")},
        // The fixed table holds ASCII, the Cyrillic alphabet and a few signs;
        // « shares its code with “, and Ё ё Ї ї І і stand for codes of other
        // letters.
        {"GTA IV",
         {true, false, nullptr},
         ExpectedStorable({{0x20, 0x7E}, {0xC0, 0xFF}}, "»Ѓ“”„†‡€‰Љ‹ЊЌ…№™")},
        // The default map keeps 0x20..0xAF; beyond it only the bytes that
        // stand for themselves and the Cyrillic letters with a Latin twin.
        {"GTA SA, default map",
         {true, true, &defaultMap},
         ExpectedStorable({{0x20, 0xAF}}, "ЁёЇїІіЭэ№АВЕКМНОРСТХаеорсух")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectStorableTable(c.settings, c.expected);
    }
}

TEST(StorableText, GtaIvNamesWhatTheAlteredLettersBecome) {
    const TextSettings iv{true, false, nullptr};
    // ь and “ are stored as written.
    const std::string typed = Cp("ёЁїЇіІ«ь“");
    const std::string shown = Cp("кЪсбед“");
    const std::vector<AlteredCharacter> altered = FindAlteredCharacters(typed, iv);
    ASSERT_EQ(altered.size(), shown.size());
    for (std::size_t i = 0; i < altered.size(); ++i) {
        EXPECT_EQ(altered[i].Position, i);
        EXPECT_EQ(altered[i].Byte, static_cast<unsigned char>(typed[i]));
        EXPECT_EQ(altered[i].Shown, static_cast<unsigned char>(shown[i])) << i;
    }
}

TEST(StorableText, LookalikesCountAsWrittenOtherSubstitutesDoNot) {
    const FontMapTable defaultMap;
    const TextSettings sa{true, true, &defaultMap};
    // А and у come back as A and y; Б as 6, У as Y and ь as a space.
    const std::vector<AlteredCharacter> altered = FindAlteredCharacters(Cp("АуБУь"), sa);
    ASSERT_EQ(altered.size(), 3U);
    EXPECT_EQ(altered[0].Position, 2U);
    EXPECT_EQ(altered[0].Shown, '6');
    EXPECT_EQ(altered[1].Shown, 'Y');
    EXPECT_EQ(altered[2].Shown, ' ');
    EXPECT_EQ(ShownAfterStoring(0xC1 /* Б */, sa), '6');
}

// A map that puts the Cyrillic а in the slot of the Latin a: the Latin a,
// with no slot of its own, then comes back as a space, and a space typed is
// stored as the code of the first slot holding a space.
TEST(StorableText, FollowsTheMapOfTheMoment) {
    std::array<unsigned char, kFontSlots> slots = MapCodes;
    slots['a' - 0x1F - 1] = 0xE0;
    slots[0] = 'X';  // no slot shows a space, so a stored space comes back as X
    FontMapTable map;
    map.SetSlots(slots);
    const TextSettings sa{true, true, &map};
    const std::array<bool, 256> storable = StorableCharacters(sa);
    EXPECT_TRUE(storable[0xE0]);
    EXPECT_FALSE(storable['a']);
    EXPECT_FALSE(storable[' ']);
    EXPECT_EQ(ShownAfterStoring(' ', sa), 'X');
}

TEST(StorableText, CountsAndFindsTheFirstAlteredCharacter) {
    const std::array<bool, 256> storable = StorableCharacters({true, false, nullptr});
    const AlteredCount count = CountAlteredCharacters(Cp("да «нет» ё"), storable);
    EXPECT_EQ(count.Count, 2U);
    EXPECT_EQ(count.First, 3U);
    const AlteredCount none = CountAlteredCharacters(Cp("да “нет”"), storable);
    EXPECT_EQ(none.Count, 0U);
    EXPECT_FALSE(none.First);
}

TEST(StorableText, SubstitutesOnlyWhatIsNotStorableAndOnlyWithWhatIs) {
    const FontMapTable defaultMap;
    // … and the full stop drawn as Б and Г: … can no longer be stored,
    // nor its substitute.
    std::array<unsigned char, kFontSlots> slots = MapCodes;
    slots[0x85 - 0x20] = 0xC1;
    slots['.' - 0x20] = 0xC3;
    FontMapTable noStop;
    noStop.SetSlots(slots);
    struct Case {
        const char* name;
        TextSettings settings;
        const char* typed;
        const char* stored;
    };
    const Case cases[] = {
        // « shares its code with “ and ё stands for к; “ ” » and № are stored.
        {"GTA IV", {true, false, nullptr}, "«ёлка» “№5” — Ёж‘’…", "\"елка» “№5” - Еж''…"},
        // » is beyond the default map; « and — are in it; д has no substitute.
        {"GTA SA, default map", {true, true, &defaultMap}, "«да» — ё", "«да\" — ё"},
        {"GTA SA, no full stop", {true, true, &noStop}, "«да» …", "«да\" …"},
        {"decoding off", {false, true, &defaultMap}, "«ё» — …", "«ё» — …"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Cp1251ToUtf8(WithTypographicSubstitutes(Cp(c.typed), c.settings)), c.stored)
            << c.name;
    }
}

TEST(StorableText, EveryListedCharacterHasItsSubstitute) {
    const struct {
        const char* character;
        const char* substitute;
    } cases[] = {{"«", "\""}, {"»", "\""}, {"„", "\""}, {"“", "\""}, {"”", "\""},
                 {"‘", "'"},  {"’", "'"},  {"—", "-"},  {"–", "-"},  {"…", "..."},
                 {"ё", "е"},  {"Ё", "Е"},  {"№", "N"}};
    for (const auto& c : cases) {
        const auto substitute =
            TypographicSubstitute(static_cast<unsigned char>(Cp(c.character)[0]));
        ASSERT_TRUE(substitute) << c.character;
        EXPECT_EQ(Cp1251ToUtf8(*substitute), c.substitute) << c.character;
    }
    EXPECT_FALSE(TypographicSubstitute('"'));
    EXPECT_FALSE(TypographicSubstitute(0xC1));
}

TEST(StorableText, CharactersAreNamedReadably) {
    EXPECT_EQ(CharacterForMessage(0xAB), "«");
    EXPECT_EQ(CharacterForMessage('\r'), "line break");
    EXPECT_EQ(CharacterForMessage('\n'), "line break");
    EXPECT_EQ(CharacterForMessage('\t'), "tab");
    EXPECT_EQ(CharacterForMessage(0x01), "U+0001");
    EXPECT_EQ(CharacterForMessage(0xA0), "no-break space");
}

}  // namespace
}  // namespace korvat
