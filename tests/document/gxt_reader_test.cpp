// Reading GXT bytes: the worked files, damaged files and rejections.

#include <gtest/gtest.h>

#include "document/SA_GXT.h"
#include "filesystem/file_io.h"
#include "gxt_fixtures.h"
#include "tests/support/temp_folder.h"

namespace korvat {
namespace {

using namespace korvat::testing;

// Gives the message of the error, or an empty string when parsing succeeds. Only GxtError is
// caught; the document stays as the parse left it, so callers can look at what was read before the
// throw.
std::string ThrownBy(GxtDocument& doc, std::string_view bytes) {
    try {
        ParseGxt(doc, bytes);
    } catch (const GxtError& error) {
        return error.what();
    }
    return "";
}

// Each TEST_P below runs once for each version, with the version word as its parameter; Wide()
// picks the bytes and offsets where the two forms differ.
class ReadBothVariants : public ::testing::TestWithParam<std::uint32_t> {
  protected:
    bool Wide() const { return GetParam() == kGxtVersionIV; }
    std::string MainFile() const { return Wide() ? MainFileIV() : MainFileSA(); }
};

TEST_P(ReadBothVariants, ReadsTheMainExample) {
    GxtDocument doc;
    int sixteenBitCalls = 0;
    // The file's bytes are a temporary that is gone after this statement, so the texts checked
    // below must outlive the input. The observer counts its calls: one for a 16-bit file, none for
    // an 8-bit one.
    const ReadOutcome outcome = ParseGxt(doc, MainFile(), ReadObserver{[&] { ++sixteenBitCalls; }});
    EXPECT_TRUE(outcome.Accepted);
    EXPECT_TRUE(doc.GxtReadOk);
    EXPECT_FALSE(outcome.TruncatedTable.has_value());
    EXPECT_EQ(sixteenBitCalls, Wide() ? 1 : 0);
    EXPECT_EQ(doc.GxtVersion, GetParam());
    ASSERT_EQ(doc.TableCount(), 1);
    const TTable& table = doc.Tables[0];
    EXPECT_EQ(TableName(table), "MAIN");
    EXPECT_EQ(table.Offset, 24);
    // The layout is worked out from the document and must agree with the sizes in the file it came
    // from: two records of 8 bytes make 16, and the data comes to 8 or 10 bytes.
    const TableLayout layout = LayOutTable(doc, 0);
    EXPECT_EQ(layout.KeySize, 16u);
    EXPECT_EQ(layout.DataSize, Wide() ? 10u : 8u);
    ASSERT_EQ(table.KeyCount(), 2);
    EXPECT_EQ(table.Order(), (std::vector<std::int32_t>{0, 1}));
    EXPECT_EQ(table.Key(0).Name(), "11111111");
    EXPECT_EQ(table.Key(1).Name(), "22222222");
    EXPECT_EQ(table.Key(0).Text(), "A");
    EXPECT_EQ(table.Key(1).Text(), "BC");
    EXPECT_EQ(layout.Offsets[1], Wide() ? 4u : 2u);
}

// A file of tables whose blocks are given as bytes; the directory offsets
// are left zero, as the reader never uses them.
std::string FileWithBlocks(std::uint32_t version, const std::vector<std::string>& names,
                           const std::vector<std::string>& blocks) {
    // Twelve bytes for each name: eight of name and four of offset. With fewer blocks than names
    // the file simply stops early, which the tests of damaged files use to append their own bytes.
    std::string file = Le32(version) + "TABL" + Le32(static_cast<std::uint32_t>(12 * names.size()));
    for (const std::string& name : names) file += Name8(name) + Le32(0);
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        // The first block follows the directory directly; only later blocks have their table's
        // name in front of them.
        if (i > 0) file += Name8(names[i]);
        file += blocks[i];
    }
    return file;
}

// Records are pairs of offset and hash, written in the order given. Both sizes are true byte
// counts and nothing is filled up, so a test that needs a wrong size must write the block by hand.
std::string Block(const std::vector<std::pair<std::uint32_t, std::uint32_t>>& records,
                  const std::string& data) {
    std::string block = "TKEY" + Le32(static_cast<std::uint32_t>(8 * records.size()));
    for (const auto& [offset, hash] : records) block += Le32(offset) + Le32(hash);
    return block + "TDAT" + Le32(static_cast<std::uint32_t>(data.size())) + data;
}

TEST_P(ReadBothVariants, EmptyTablesJunkBetweenBlocksAndSharedTexts) {
    const std::string text = Wide() ? Bytes({'X', 0, 'Y', 0, 0, 0}) : Bytes({'X', 'Y', 0});
    // Pointing into the middle of "XY" makes the second entry share the tail of the first one's
    // text; the third entry shares all of it by repeating offset 0.
    const std::uint32_t tail = Wide() ? 2 : 1;  // offset of "Y"
    std::string file =
        FileWithBlocks(GetParam(), {"EMPTY", "SHARED", "ABCDEFGH"},
                       {Block({}, "") + "junk",
                        // Bytes of a key block inside the text data: the next table is
                        // looked for after the data, never inside it.
                        Block({{0, 0xF}, {tail, 0xFFFFFFFF}, {0, 0xF}},
                              text + "TKEY" + Le32(0) + "TDAT" + Le32(0)) +
                            Bytes({0, 'T', 'K'}),
                        Block({{static_cast<std::uint32_t>(text.size()), 7}}, text)});
    GxtDocument doc;
    ASSERT_TRUE(ParseGxt(doc, file).Accepted);
    EXPECT_EQ(CheckDocument(doc), std::vector<std::string>{});
    ASSERT_EQ(doc.TableCount(), 3);
    EXPECT_EQ(doc.Tables[0].KeyCount(), 0);
    EXPECT_EQ(TableName(doc.Tables[2]), "ABCDEFGH");
    const TTable& shared = doc.Tables[1];
    ASSERT_EQ(shared.KeyCount(), 3);
    EXPECT_EQ(shared.Key(0).Text(), "XY");
    // A hash of one hex digit is shown with a leading zero.
    EXPECT_EQ(shared.Key(0).Name(), "0F");
    EXPECT_EQ(shared.Key(1).Text(), "Y");
    EXPECT_EQ(shared.Key(1).Name(), "FFFFFFFF");
    EXPECT_EQ(shared.Key(2).Text(), "XY");
    // An offset at the end of the text data gives an empty text.
    ASSERT_EQ(doc.Tables[2].KeyCount(), 1);
    EXPECT_EQ(doc.Tables[2].Key(0).Text(), "");
}

TEST_P(ReadBothVariants, TextWithoutTerminatorRunsToTheEndOfItsData) {
    // The wide data has five bytes, so the last 'C' is half a unit and is left out of the text.
    // Offset 99 lies far past the data and gives an empty text instead of an error.
    const std::string data = Wide() ? Bytes({'A', 0, 'B', 0, 'C'}) : Bytes({'A', 'B'});
    GxtDocument doc;
    ASSERT_TRUE(ParseGxt(doc, FileWithBlocks(GetParam(), {"T"}, {Block({{0, 1}, {99, 2}}, data)}))
                    .Accepted);
    ASSERT_EQ(doc.Tables[0].KeyCount(), 2);
    EXPECT_EQ(doc.Tables[0].Key(0).Text(), "AB");
    EXPECT_EQ(doc.Tables[0].Key(1).Text(), "");
}

TEST_P(ReadBothVariants, KeyRecordsCutShortKeepTheWholeRecords) {
    // Two whole records of five promised, then the file ends.
    const std::string file = FileWithBlocks(GetParam(), {"ONE", "TWO"}, {}) + "TKEY" + Le32(40) +
                             Le32(0) + Le32(5) + Le32(0) + Le32(6) + "TDA";
    GxtDocument doc;
    const ReadOutcome outcome = ParseGxt(doc, file);
    EXPECT_TRUE(outcome.Accepted);
    // The index of the table where the file ended. The read is still accepted: the three bytes
    // after the second record are too few for a third one.
    EXPECT_EQ(outcome.TruncatedTable, 0);
    EXPECT_EQ(CheckDocument(doc), std::vector<std::string>{});
    ASSERT_EQ(doc.Tables.size(), 2u);
    ASSERT_EQ(doc.Tables[0].KeyCount(), 2);
    EXPECT_EQ(doc.Tables[0].Keys()[1].Hash, 6u);
    // The second table is known from the directory alone, so it stays in the document without
    // entries.
    EXPECT_EQ(doc.Tables[1].KeyCount(), 0);
}

TEST_P(ReadBothVariants, TextDataCutShortKeepsOnlyTextsThatEndInside) {
    const std::string complete = Wide() ? Bytes({'O', 0, 'K', 0, 0, 0}) : Bytes({'O', 'K', 0});
    const std::string cut = Wide() ? Bytes({'C', 0, 'U'}) : Bytes({'C', 'U'});
    std::string file =
        FileWithBlocks(GetParam(), {"FIRST", "SECOND", "THIRD"}, {Block({{0, 1}}, complete)});
    // Written out by hand because Block() would store the true size: the data promises 100 bytes,
    // but the file ends after one complete text and the start of another.
    file += Name8("SECOND") + "TKEY" + Le32(16) + Le32(0) + Le32(2) +
            Le32(static_cast<std::uint32_t>(complete.size())) + Le32(3) + "TDAT" + Le32(100) +
            complete + cut;
    GxtDocument doc;
    const ReadOutcome outcome = ParseGxt(doc, file);
    EXPECT_TRUE(outcome.Accepted);
    EXPECT_EQ(outcome.TruncatedTable, 1);
    EXPECT_EQ(CheckDocument(doc), std::vector<std::string>{});
    EXPECT_EQ(doc.Tables[0].Key(0).Text(), "OK");
    ASSERT_EQ(doc.Tables[1].KeyCount(), 2);
    EXPECT_EQ(doc.Tables[1].Key(0).Text(), "OK");
    // "CU" has no terminator before the file ends, so it may be only part of a text and is
    // dropped. In data that is complete, as in the test before the last, such a text is kept.
    EXPECT_EQ(doc.Tables[1].Key(1).Text(), "");
    EXPECT_EQ(doc.Tables[2].KeyCount(), 0);
}

TEST_P(ReadBothVariants, MissingTagsThrowAndKeepWhatWasRead) {
    // The key records are whole here and the file ends inside the next tag. That is an error,
    // whereas a file that ends inside records or text data is accepted as truncated.
    const std::string noData =
        FileWithBlocks(GetParam(), {"ONE"}, {}) + "TKEY" + Le32(8) + Le32(0) + Le32(77) + "TDA";
    GxtDocument doc;
    EXPECT_EQ(ThrownBy(doc, noData), "Read beyond end of file");
    // The table and its entry, read before the throw, are still in the document.
    ASSERT_EQ(doc.Tables.size(), 1u);
    ASSERT_EQ(doc.Tables[0].KeyCount(), 1);
    EXPECT_EQ(doc.Tables[0].Keys()[0].Hash, 77u);
    EXPECT_EQ(ThrownBy(doc, FileWithBlocks(GetParam(), {"ONE"}, {}) + "TKE"),
              "Read beyond end of file");
    // Ten bytes hold the version, the "TABL" tag and half of the directory size.
    EXPECT_EQ(ThrownBy(doc, MainFile().substr(0, 10)), "Read beyond end of file");
}

TEST_P(ReadBothVariants, RejectedFilesEmptyTheDocument) {
    GxtDocument doc;
    // Filled first, so that the checks for an empty document below show that the rejection removed
    // something. In the 16-bit run the version also differs from the one expected later.
    ParseGxt(doc, MainFileSA());
    bool told = false;
    // Only the tag is changed; the version before it and all that follows are those of a good
    // file.
    const std::string noTabl = Le32(GetParam()) + "TABX" + MainFile().substr(8);
    ReadOutcome outcome = ParseGxt(doc, noTabl, ReadObserver{[&] { told = true; }});
    EXPECT_FALSE(outcome.Accepted);
    EXPECT_FALSE(doc.GxtReadOk);
    EXPECT_EQ(outcome.RejectMessage, kNoTablMessage);
    EXPECT_EQ(doc.TableCount(), 0);
    EXPECT_TRUE(doc.Tables.empty());
    // The version is taken, and the window told, before the tag is checked.
    EXPECT_EQ(doc.GxtVersion, GetParam());
    EXPECT_EQ(told, Wide());

    outcome = ParseGxt(doc, Bytes({4, 0, 9, 0}) + MainFile().substr(4));
    EXPECT_FALSE(outcome.Accepted);
    EXPECT_EQ(outcome.RejectMessage, kBadHeaderMessage);
    // The previous version is the one taken from the file rejected above, not that of the first
    // file read.
    EXPECT_EQ(doc.GxtVersion, GetParam()) << "a bad header keeps the previous version";
}

INSTANTIATE_TEST_SUITE_P(Variants, ReadBothVariants,
                         ::testing::Values(kGxtVersionSA, kGxtVersionIV), [](const auto& info) {
                             // Gives the runs readable names, ending in /SA and /IV instead of an
                             // index.
                             return info.param == kGxtVersionIV ? "IV" : "SA";
                         });

TEST(ReadGxtFile, RejectionMessagesAreExact) {
    // Compared byte for byte, so the wording, the line break and the encoding of the Cyrillic
    // letters all count.
    EXPECT_STREQ(kBadHeaderMessage,
                 "Не правильный заголовок GXT файла.\r\nПрограмма работает только с GXT "
                 "файлами GTA SA и GTAIV.");
    EXPECT_STREQ(kNoTablMessage, "Ваши Вирусы программа читать не будет. :)");
}

TEST(ReadGxtFile, SixteenBitUnitsKeepTheirLowBytes) {
    // 10 04 gives 0x10; 00 01 gives nothing; 00 04 gives nothing.
    const std::string data = Bytes({0x10, 0x04, 0x00, 0x01, 'A', 0, 0x00, 0x04, 'B', 0, 0, 0});
    std::string file = Le32(kGxtVersionIV) + "TABL" + Le32(12) + Name8("T") + Le32(24) + "TKEY" +
                       Le32(8) + Le32(0) + Le32(1) + "TDAT" + Le32(12) + data;
    GxtDocument doc;
    ASSERT_TRUE(ParseGxt(doc, file).Accepted);
    // The units 0x0100 and 0x0400 have a zero low byte but do not end the text: they add nothing
    // and reading goes on to 'B'. Only a unit with both bytes zero is a terminator.
    EXPECT_EQ(doc.Tables[0].Key(0).Text(), Bytes({0x10, 'A', 'B'}));
}

TEST(ReadGxtFile, SixteenBitTextsAtOddOffsetsAndLongTextsAfterShortTables) {
    // Texts are narrowed over the file's own bytes; these tables make the
    // narrowed texts reach the data and key records still to be read.
    const std::string shortTable = Block({{0, 9}}, Bytes({'S', 0, 0, 0}));
    // Offsets 0 and 2 read the units of the letters at even places; offsets
    // 1 and 3 the other bytes of the same data.
    std::string letters;
    for (int i = 0; i < 600; ++i) letters += static_cast<char>('a' + i % 26);
    // Four zeros are needed because the texts at odd offsets find their terminator one byte later,
    // at 601 and 602. The four texts overlap: 300, 300, 299 and 299 letters come out of 604 bytes
    // of data, so narrowed they take more room than their source.
    const std::string odd = Block({{0, 1}, {1, 2}, {2, 3}, {3, 4}}, letters + std::string(4, '\0'));
    // A text far longer than the key records after it, then more texts.
    std::string longText;
    for (int i = 0; i < 300; ++i) longText += Bytes({'x', 0});
    // The long text takes 600 bytes and its terminator 2, so "yz" starts at 602; its three units
    // take 6 bytes, which puts "w" at 608.
    const std::string later = Block({{0, 5}, {602, 6}, {608, 7}},
                                    longText + Bytes({0, 0, 'y', 0, 'z', 0, 0, 0, 'w', 0, 0, 0}));
    GxtDocument doc;
    ASSERT_TRUE(ParseGxt(doc, FileWithBlocks(kGxtVersionIV, {"SHORT", "ODD", "LATER"},
                                             {shortTable, odd, later}))
                    .Accepted);
    EXPECT_EQ(CheckDocument(doc), std::vector<std::string>{});
    ASSERT_EQ(doc.TableCount(), 3);
    EXPECT_EQ(doc.Tables[0].Key(0).Text(), "S");
    // The letters a text at this offset must show: the low byte of each unit is every second byte,
    // and the letter between is the high byte that narrowing drops.
    const auto everyOther = [&](std::size_t from) {
        std::string picked;
        for (std::size_t i = from; i < letters.size(); i += 2) picked += letters[i];
        return picked;
    };
    const TTable& both = doc.Tables[1];
    ASSERT_EQ(both.KeyCount(), 4);
    for (std::size_t k = 0; k < 4; ++k)
        EXPECT_EQ(both.Key(k).Text(), everyOther(k)) << "offset " << k;
    const TTable& third = doc.Tables[2];
    ASSERT_EQ(third.KeyCount(), 3);
    EXPECT_EQ(third.Key(0).Text(), std::string(300, 'x'));
    EXPECT_EQ(third.Key(1).Text(), "yz");
    EXPECT_EQ(third.Key(2).Text(), "w");
    EXPECT_EQ(third.Keys()[2].Hash, 7u);
    // Written and read again, the texts stay.
    GxtDocument again;
    ASSERT_TRUE(ParseGxt(again, SerializeGxt(doc)).Accepted);
    EXPECT_EQ(again.Tables[1].Key(1).Text(), everyOther(1));
    EXPECT_EQ(again.Tables[2].Key(0).Text(), std::string(300, 'x'));
}

TEST(ReadGxtFile, DirectoryIsWhereTheFirstKeyTagLies) {
    // The stored directory size (0) and the table offsets are wrong; the
    // directory length comes from the first "TKEY", a trailing partial
    // record is ignored.
    std::string file = Le32(kGxtVersionSA) + "TABL" + Le32(0) + Name8("AAA") + Le32(999) +
                       Name8("BBB") + Le32(5) + "xyz" + "TKEY" + Le32(0) + "TDAT" + Le32(0) +
                       Name8("BBB") + "TKEY" + Le32(8) + Le32(0) + Le32(3) + "TDAT" + Le32(4) +
                       Bytes({'H', 'I', 0, 0});
    GxtDocument doc;
    ASSERT_TRUE(ParseGxt(doc, file).Accepted);
    // From byte 12 to the first "TKEY" lie 27 bytes: two records of 12 and the three bytes "xyz",
    // which make no record.
    ASSERT_EQ(doc.TableCount(), 2);
    EXPECT_EQ(TableName(doc.Tables[1]), "BBB");
    EXPECT_EQ(doc.Tables[1].Key(0).Text(), "HI");
}

TEST(ReadGxtFile, ReadsFromDiskAndNamesThePathInErrors) {
    TempFolder folder;
    WriteFile(folder / "main.gxt", MainFileIV());
    GxtDocument doc;
    bool told = false;
    ASSERT_TRUE(ReadGxt(doc, folder / "main.gxt", ReadObserver{[&] { told = true; }}).Accepted);
    EXPECT_TRUE(told);
    EXPECT_EQ(doc.Tables[0].Key(1).Text(), "BC");

    // Three bytes are too few even for the version word.
    WriteFile(folder / "short.gxt", Bytes({4, 0, 8}));
    try {
        ReadGxt(doc, folder / "short.gxt");
        // Without this the test would pass when nothing is thrown, as the checks in the handler
        // would never run.
        ADD_FAILURE() << "no error";
    } catch (const GxtError& error) {
        EXPECT_EQ(std::string(error.what()),
                  "Read beyond end of file: " + files::PathText(folder / "short.gxt"));
    }
    // The table from the earlier successful read is gone, although this read failed before it got
    // a version.
    EXPECT_EQ(doc.TableCount(), 0);
    EXPECT_THROW(ReadGxt(doc, folder / "missing.gxt"), GxtError);
}

}  // namespace
}  // namespace korvat
