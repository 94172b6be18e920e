/*
 * Checks the bytes a table is exported as: for each entry a key or name, " || ", the text and a CR
 * LF. The tests share a table whose display order is the reverse of its stored order, and a font
 * map with one changed slot, so the expected bytes show which order and which decoding were used.
 * Most of them compare the result of ExportTableBytes in memory; the last ones write through
 * ExportTable into a temporary folder and take those bytes as the expected content.
 */
#include <gtest/gtest.h>

#include <string>

#include "base/errors.h"
#include "interchange/text_exchange.h"
#include "tests/support/gxt_builders.h"
#include "tests/support/temp_folder.h"

namespace korvat {
namespace {

using testing::MakeTable;

// Four digits is a minimum, not a step towards eight: 0x5 becomes "0005", but 0x0BADF00D loses its
// leading zero and becomes "BADF00D".
TEST(TxtKeyField, UpperCaseHexPaddedToFourDigitsBelow0x1000) {
    const std::pair<std::uint32_t, const char*> cases[] = {
        {0x0, "0000"},
        {0x5, "0005"},
        {0xF, "000F"},
        {0xABC, "0ABC"},
        {0xFFF, "0FFF"},
        {0x1000, "1000"},
        {0xABCD, "ABCD"},
        {0x10000, "10000"},
        {0x12345678, "12345678"},
        {0xFFFFFFFF, "FFFFFFFF"},
        {0x0BADF00D, "BADF00D"},
    };
    for (const auto& [hash, field] : cases) EXPECT_EQ(TxtKeyField(hash), field) << hash;
}

TEST(ExchangeFormat, ExtensionsAndFormatOfAFile) {
    EXPECT_STREQ(ExchangeExtension(ExchangeFormat::Txt), ".txt");
    EXPECT_STREQ(ExchangeExtension(ExchangeFormat::Ntxt), ".ntxt");
    EXPECT_EQ(FormatOfFile("dir/MAIN.txt"), ExchangeFormat::Txt);
    EXPECT_EQ(FormatOfFile("MAIN.TXT"), ExchangeFormat::Txt);
    EXPECT_EQ(FormatOfFile("MAIN.NTxt"), ExchangeFormat::Ntxt);
    EXPECT_EQ(FormatOfFile("MAIN.gxt"), std::nullopt);
    EXPECT_EQ(FormatOfFile("MAIN"), std::nullopt);
}

// One slot changed, so that the font-map scheme differs from no decoding.
FontMapTable MapShowingCyrillicA() {
    std::array<unsigned char, kFontSlots> slots = MapCodes;
    // The slots begin at code 0x20, so slot 33 is 0x20 + 33 = 0x41, the letter A. 0xC0 is the
    // Cyrillic А of Windows-1251.
    slots[33] = 0xC0;  // code 0x41 shows А
    FontMapTable map;
    map.SetSlots(slots);
    return map;
}

class Export : public ::testing::Test {
  protected:
    FontMapTable map = MapShowingCyrillicA();
    // Key order is not the display order: the rows show the entries backwards.
    TTable table = [] {
        TTable t = MakeTable(
            "MAIN", {{0x12345678, "A\x8E", "INTRO"}, {0xABC, ""}, {0xFFFFFFFF, " x || y ", "ZED"}});
        // Row 0 shows entry 2, so the display starts with "ZED" and ends with "INTRO".
        t.SetOrder({2, 1, 0});
        return t;
    }();
};

TEST_F(Export, TxtLinesInKeyOrderWithTheKeyField) {
    const TextSettings off{false, true, &map};
    // The lines follow the order in which the entries were given, not their numeric value:
    // 12345678 comes before 0ABC. A text is not escaped, so the last line has a second " || ", and
    // a reader must split at the first.
    EXPECT_EQ(ExportTableBytes(table, ExchangeFormat::Txt, off),
              "12345678 || A\x8E\r\n"
              "0ABC || \r\n"
              "FFFFFFFF ||  x || y \r\n");
    const TextSettings fixed{true, false, &map};
    EXPECT_EQ(ExportTableBytes(table, ExchangeFormat::Txt, fixed),
              "12345678 || A\xC0\r\n"
              "0ABC || \r\n"
              "FFFFFFFF ||  x || y \r\n");
    // The first flag turns decoding on and the second picks the font map. The map turns A into
    // 0xC0 and leaves 0x8E; the fixed scheme above does the reverse. With the first flag off, the
    // second has no effect.
    const TextSettings fontMap{true, true, &map};
    EXPECT_EQ(ExportTableBytes(table, ExchangeFormat::Txt, fontMap),
              "12345678 || \xC0\x8E\r\n"
              "0ABC || \r\n"
              "FFFFFFFF ||  x || y \r\n");
}

TEST_F(Export, NtxtLinesInDisplayOrderWithTheNames) {
    const TextSettings off{false, true, &map};
    // An entry without a name gets its key in hex, here without padding: "ABC", where the Txt
    // format has "0ABC".
    EXPECT_EQ(ExportTableBytes(table, ExchangeFormat::Ntxt, off),
              "ZED ||  x || y \r\n"
              "ABC || \r\n"
              "INTRO || A\x8E\r\n");
    const TextSettings fixed{true, false, &map};
    EXPECT_EQ(ExportTableBytes(table, ExchangeFormat::Ntxt, fixed),
              "ZED ||  x || y \r\n"
              "ABC || \r\n"
              "INTRO || A\xC0\r\n");
}

TEST_F(Export, TextsWithLineBreaksAreWrittenAsTheyStand) {
    const TTable broken = MakeTable("MAIN", {{0x1234, "one\r\ntwo\n"}});
    // The line break at the end of the text is kept and the line's own CR LF follows it, so one
    // entry can take up several lines of the file.
    EXPECT_EQ(ExportTableBytes(broken, ExchangeFormat::Txt, {}), "1234 || one\r\ntwo\n\r\n");
}

TEST_F(Export, EmptyTableGivesNoBytes) {
    const TTable empty = MakeTable("NONE", {});
    for (ExchangeFormat format : {ExchangeFormat::Txt, ExchangeFormat::Ntxt}) {
        EXPECT_EQ(ExportTableBytes(empty, format, {}), "");
    }
}

TEST_F(Export, ExportTableReplacesTheFile) {
    testing::TempFolder folder;
    const auto file = folder.Put("MAIN.txt", "old contents that are longer than the new ones");
    ExportTable(table, ExchangeFormat::Txt, {false, true, &map}, file);
    EXPECT_EQ(testing::ReadFile(file), ExportTableBytes(table, ExchangeFormat::Txt, {}));

    const TTable empty = MakeTable("NONE", {});
    ExportTable(empty, ExchangeFormat::Txt, {}, file);
    // An empty table still replaces the file, leaving it with no bytes; the old lines must not
    // stay.
    EXPECT_EQ(testing::ReadFile(file), "");
}

TEST_F(Export, ExportIntoAMissingFolderThrowsAndCreatesNothing) {
    testing::TempFolder folder;
    const auto file = folder.Path() / "missing" / "MAIN.txt";
    EXPECT_THROW(ExportTable(table, ExchangeFormat::Txt, {}, file), GxtError);
    // The export must not create the parent folder, not even on its way to the error.
    EXPECT_FALSE(std::filesystem::exists(file.parent_path()));
}

}  // namespace
}  // namespace korvat
