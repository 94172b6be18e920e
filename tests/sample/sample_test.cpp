// The sample beside the editor is a file a new user can read: GTA SA texts in
// Russian that show as such through its FONTS.fmp, and keys that its
// GTASA.nke names.

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "document/CRC32u.h"
#include "document/SA_GXT.h"
#include "document/key_names.h"
#include "tests/support/temp_folder.h"
#include "tools/sample_gxt.h"
#include "transcoding/cp1251.h"
#include "transcoding/font_map.h"
#include "transcoding/text_rule.h"

namespace korvat {
namespace {

using sample::SamplePhrases;

// How the game's Russian fonts draw the letters that look like Latin ones:
// with the Latin glyphs, so the editor shows those.
std::string WithLatinTwins(std::string text) {
    const std::string cyrillic = Utf8ToCp1251("АВЕКМНОРСТХаеорсух");
    const std::string latin = "ABEKMHOPCTXaeopcyx";
    for (char& c : text) {
        const auto at = cyrillic.find(c);
        if (at != std::string::npos) c = latin[at];
    }
    return text;
}

class Sample : public ::testing::Test {
  protected:
    void SetUp() override {
        sample::WriteSampleFiles(folder.Path());
        const ReadOutcome read = ReadGxt(doc, folder.Path() / sample::kSampleGxtName);
        ASSERT_TRUE(read.Accepted);
        ASSERT_FALSE(read.TruncatedTable);
    }

    testing::TempFolder folder;
    GxtDocument doc;
};

TEST_F(Sample, AGtaSaFileOfAFewTables) {
    EXPECT_FALSE(IsSixteenBit(doc));
    std::map<std::string, int> expected;
    for (const auto& phrase : SamplePhrases()) ++expected[phrase.Table];
    ASSERT_EQ(doc.Tables.size(), expected.size());
    EXPECT_EQ(TableName(doc.Tables[0]), "MAIN");
    for (const TTable& table : doc.Tables) {
        EXPECT_EQ(static_cast<int>(table.Keys().size()), expected[TableName(table)])
            << TableName(table);
    }
}

TEST_F(Sample, TextsShowInRussianThroughItsFontMapAndKeysAreNamedByItsDictionary) {
    FontMapTable map;
    ASSERT_TRUE(LoadFontMap(folder.Path(), map));
    auto names = LoadKeyNames(folder.Path(), true);
    ASSERT_TRUE(names);
    ApplyKeyNames(doc, *names, true);

    for (const auto& phrase : SamplePhrases()) {
        std::optional<KeyView> found;
        for (const TTable& table : doc.Tables) {
            if (TableName(table) != phrase.Table) continue;
            for (std::size_t k = 0; k < table.Keys().size(); ++k) {
                if (table.Key(k).Hash() == KeyHash(phrase.Key, true)) found = table.Key(k);
            }
        }
        ASSERT_TRUE(found) << phrase.Key;
        EXPECT_EQ(found->Name(), phrase.Key);
        const std::string shown = DecodeForDisplay(found->Text(), {true, true, &map});
        EXPECT_EQ(Cp1251ToUtf8(shown), Cp1251ToUtf8(WithLatinTwins(Utf8ToCp1251(phrase.Text))))
            << phrase.Key;
        // With the default map the Cyrillic letters are glyph codes, not text.
        const FontMapTable defaultMap;
        EXPECT_NE(DecodeForDisplay(found->Text(), {true, true, &defaultMap}), shown) << phrase.Key;
    }
}

TEST_F(Sample, ARebuildKeepsWhatTheUserChanged) {
    const std::string edited = FontMapFileBytes(MapCodes);
    const auto fmp = folder.Path() / "FONTS.fmp";
    std::filesystem::remove(fmp);
    testing::WriteFile(fmp, edited);
    std::filesystem::remove(folder.Path() / "GTASA.nke");
    sample::WriteSampleFiles(folder.Path());
    EXPECT_EQ(testing::ReadFile(fmp), edited);
    EXPECT_TRUE(std::filesystem::exists(folder.Path() / "GTASA.nke"));
}

}  // namespace
}  // namespace korvat
