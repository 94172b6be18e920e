// Files in folders and under names written in Cyrillic, and bytes that a text
// mode or a narrow code page would change (CR, LF, Ctrl-Z, 32-bit values with
// the high bit set).
#include <gtest/gtest.h>

#include "document/SA_GXT.h"
#include "document/key_names.h"
#include "filesystem/file_io.h"
#include "interchange/text_exchange.h"
#include "scratch_folder.h"
#include "tests/support/gxt_builders.h"
#include "transcoding/font_map.h"

namespace korvat::testing {
namespace {

const std::string kTableName = "\xD2\xC5\xCA\xD1\xD2";  // ТЕКСТ in Windows-1251

// The hashes are not in numeric order, and the tests rely on the positions: key 0 is FFFFFFFF, key
// 2 the empty text under 5, key 3 is 12345678. Two hashes have the high bit set, and the texts
// hold a CR LF and a Ctrl-Z.
GxtDocument SampleDocument(std::uint32_t version) {
    return MakeDocument(version, {MakeTable(kTableName, {{0xFFFFFFFFu, "\x8E\x8F line\r\nbreak"},
                                                         {0x80000000u, "ctrl-z \x1A end"},
                                                         {0x5u, ""},
                                                         {0x12345678u, "plain"}})});
}

// The parameter is the GXT version. Only the TEST_P below runs once for each; the plain TESTs that
// share the name do not use this class.
class CyrillicFolderTest : public ::testing::TestWithParam<std::uint32_t> {};

TEST_P(CyrillicFolderTest, GxtFileIsWrittenAndReadBackThere) {
    CyrillicFolder folder;
    GxtDocument doc = SampleDocument(GetParam());
    const auto path = folder / u8"Файл игры.gxt";
    WriteGxt(doc, path, false);
    // Comparing the raw file with the serialized bytes catches a change made on writing that
    // reading would undo.
    EXPECT_EQ(ReadFile(path), SerializeGxt(doc));

    GxtDocument read;
    const ReadOutcome outcome = ReadGxt(read, path);
    ASSERT_TRUE(outcome.Accepted);
    EXPECT_FALSE(outcome.TruncatedTable);
    ASSERT_EQ(read.Tables.size(), 1u);
    EXPECT_EQ(TableName(read.Tables[0]), kTableName);
    ASSERT_EQ(read.Tables[0].Keys().size(), doc.Tables[0].Keys().size());
    for (std::size_t k = 0; k < doc.Tables[0].Keys().size(); ++k) {
        EXPECT_EQ(read.Tables[0].Keys()[k].Hash, doc.Tables[0].Keys()[k].Hash);
        EXPECT_EQ(read.Tables[0].Key(k).Text(), doc.Tables[0].Key(k).Text());
    }
    // A hash handled as signed could gain leading digits here; the name must stay eight digits.
    EXPECT_EQ(read.Tables[0].Key(0).Name(), "FFFFFFFF");
    EXPECT_EQ(read.Tables[0].Key(1).Name(), "80000000");
}

INSTANTIATE_TEST_SUITE_P(BothVariants, CyrillicFolderTest,
                         ::testing::Values(kGxtVersionSA, kGxtVersionIV), [](const auto& info) {
                             return std::string(info.param == kGxtVersionIV ? "IV" : "SA");
                         });

TEST(CyrillicFolderTest, ExportLinesEndInExactlyOneCrLf) {
    CyrillicFolder folder;
    GxtDocument doc = SampleDocument(kGxtVersionSA);
    const auto file = folder / u8"ТЕКСТ.txt";
    ExportTable(doc.Tables[0], ExchangeFormat::Txt, TextSettings{}, file);
    // The text with a line break is written as it stands: CR LF inside it too.
    EXPECT_EQ(ReadFile(file),
              "FFFFFFFF || \x8E\x8F line\r\nbreak\r\n"
              "80000000 || ctrl-z \x1A end\r\n" +
                  TxtKeyField(5) +
                  " || \r\n"
                  "12345678 || plain\r\n");
    const std::string bytes = ReadFile(file);
    // A text-mode write on Windows would turn the CR LF already present into CR CR LF.
    EXPECT_EQ(bytes.find("\r\r"), std::string::npos);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\n') {
            EXPECT_TRUE(i > 0 && bytes[i - 1] == '\r') << "LF at " << i;
        }
    }
}

// The table is found by matching a Unicode file name against a name held as Windows-1251 bytes.
TEST(CyrillicFolderTest, ImportFindsTheTableByACyrillicFileName) {
    CyrillicFolder folder;
    GxtDocument doc = SampleDocument(kGxtVersionSA);
    const auto file = folder / u8"текст.TXT";  // letter case does not matter
    // The lines differ in the spaces round the bars and in their line ends, yet both texts must
    // arrive without either.
    WriteFile(file, "12345678 || changed\r\nFFFFFFFF||other\n");
    const ImportOutcome outcome = ImportTextFile(doc, file, ExchangeFormat::Txt, TextSettings{});
    ASSERT_EQ(outcome.Status, ImportStatus::Applied) << outcome.Message;
    EXPECT_EQ(outcome.Replaced, 2);
    EXPECT_EQ(doc.Tables[0].Key(3).Text(), "changed");
    EXPECT_EQ(doc.Tables[0].Key(0).Text(), "other");
}

TEST(CyrillicFolderTest, FontMapLoadsFromThere) {
    CyrillicFolder folder;
    // Four slots are then set apart from MapCodes, so a map left at those codes would fail the
    // comparison.
    std::array<unsigned char, kFontSlots> slots = MapCodes;
    slots[0] = 0x1A;  // bytes a text mode would stop at or change
    slots[1] = '\r';
    slots[2] = '\n';
    slots[100] = 0xC0;
    WriteFile(folder / u8"FONTS.fmp", FontMapFileBytes(slots));
    FontMapTable map;
    ASSERT_TRUE(LoadFontMap(folder.Path(), map));
    EXPECT_EQ(map.Slots(), slots);
}

TEST(CyrillicFolderTest, DictionaryLoadsFromThere) {
    CyrillicFolder folder;
    // The first four bytes are the end offset, little-endian: 4 for itself, 4 for AB and its
    // padding, 3 for CD and its zero, 11 in all. Four zero bytes follow, giving 15; the length is
    // passed because the literal holds zeros.
    WriteFile(folder / u8"GTASA.nke", std::string("\x0B\0\0\0AB\0\0CD\0\0\0\0\0", 15));
    const auto names = LoadKeyNames(folder.Path(), true);
    ASSERT_TRUE(names);
    EXPECT_EQ(DictionaryNames(*names), (std::vector<std::string>{"AB", "CD"}));
}

TEST(CyrillicFolderTest, WholeFileReadsAreBinary) {
    CyrillicFolder folder;
    // The length of 10 is given because the NUL before the last three letters would otherwise end
    // the string.
    const std::string bytes("\r\n\x1A\r\r\n\0end", 10);
    WriteFile(folder / u8"данные", bytes);
    EXPECT_EQ(files::ReadWholeFile(folder / u8"данные"), bytes);
    EXPECT_EQ(files::FileSize(folder / u8"данные"), bytes.size());
}

}  // namespace
}  // namespace korvat::testing
