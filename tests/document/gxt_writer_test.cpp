// Writing GXT files: the worked layouts byte for byte, backups, safe save.

#include <gtest/gtest.h>

#include <filesystem>

#include "document/SA_GXT.h"
#include "filesystem/fault_injection.h"
#include "gxt_fixtures.h"
#include "tests/support/folder_snapshot.h"
#include "tests/support/temp_folder.h"

namespace korvat {
namespace {

using namespace korvat::testing;
namespace fs = std::filesystem;

// The same document as the MainFileSA and MainFileIV fixtures. Its texts take 2 + 3 = 5 bytes with
// their end zeros, so the 8-bit variant needs padding to reach a multiple of four.
GxtDocument MainDocument(std::uint32_t version) {
    return MakeDocument(version, {MakeTable("MAIN", {{0x11111111, "A"}, {0x22222222, "BC"}})});
}

GxtDocument TwoTablesOfAB(std::uint32_t version) {
    return MakeDocument(version, {MakeTable("ONE", {{1, "AB"}}), MakeTable("TWO", {{2, "AB"}})});
}

TEST(WriteGxtBytes, MainExampleInBothVariants) {
    GxtDocument sa = MainDocument(kGxtVersionSA);
    EXPECT_EQ(SerializeGxt(sa), MainFileSA());
    // 4 bytes of version, 4 of tag, 4 of block size and one 12-byte table record (8 for the name,
    // 4 for the offset) put the first table at 24.
    EXPECT_EQ(sa.Tables[0].Offset, 24);
    EXPECT_EQ(LayOutTable(sa, 0).DataSize, 8u);
    EXPECT_EQ(LayOutTable(sa, 0).PadCount, 3u);
    EXPECT_EQ(LayOutTable(sa, 0).Offsets[1], 2u);

    GxtDocument iv = MainDocument(kGxtVersionIV);
    const std::string bytes = SerializeGxt(iv);
    // 24 bytes up to the table, 8 + 16 for the key block, 8 for the TDAT tag and size, and 10 of
    // text: (1 + 1) * 2 for "A" and (2 + 1) * 2 for "BC". This is the last table, so the 10 is not
    // padded to 12.
    EXPECT_EQ(bytes.size(), 66u);
    EXPECT_EQ(bytes, MainFileIV());
    EXPECT_EQ(LayOutTable(iv, 0).PadCount, 0u);
    EXPECT_EQ(WideText(iv.Tables[0].Key(1).Text()), Bytes({'B', 0, 'C', 0, 0, 0}));
}

// Starts from the fixture bytes instead of a built document, so the reader has to keep all that
// the writer needs to reproduce them.
TEST(WriteGxtBytes, ReadingTheExamplesAndWritingThemBackGivesTheSameBytes) {
    for (const std::string& file : {MainFileSA(), MainFileIV()}) {
        GxtDocument doc;
        ASSERT_TRUE(ParseGxt(doc, file).Accepted);
        EXPECT_EQ(SerializeGxt(doc), file);
    }
}

// In 16 bits "AB" takes 6 bytes with its end: ONE is padded to 8, while TWO, being last, stays at
// 6. In 8 bits it takes 3, and both tables are padded to 4. The first table starts directly with
// its TKEY tag; the second has its name repeated before it, and its offset points at that name.
TEST(WriteGxtBytes, TwoTablesPadAllButTheLastSixteenBitTable) {
    GxtDocument iv = TwoTablesOfAB(kGxtVersionIV);
    const std::string ivBytes = SerializeGxt(iv);
    const std::string ivExpected =
        Le32(kGxtVersionIV) + "TABL" + Le32(24) + Name8("ONE") + Le32(36) + Name8("TWO") +
        Le32(68) + "TKEY" + Le32(8) + Le32(0) + Le32(1) + "TDAT" + Le32(8) +
        Bytes({'A', 0, 'B', 0, 0, 0, 0, 0}) + Name8("TWO") + "TKEY" + Le32(8) + Le32(0) + Le32(2) +
        "TDAT" + Le32(6) + Bytes({'A', 0, 'B', 0, 0, 0});
    EXPECT_EQ(ivBytes.size(), 106u);
    EXPECT_EQ(ivBytes, ivExpected);
    EXPECT_EQ(LayOutTable(iv, 0).PadCount, 2u);

    GxtDocument sa = TwoTablesOfAB(kGxtVersionSA);
    const std::string saBytes = SerializeGxt(sa);
    const std::string saExpected = Le32(kGxtVersionSA) + "TABL" + Le32(24) + Name8("ONE") +
                                   Le32(36) + Name8("TWO") + Le32(64) + "TKEY" + Le32(8) + Le32(0) +
                                   Le32(1) + "TDAT" + Le32(4) + Bytes({'A', 'B', 0, 0}) +
                                   Name8("TWO") + "TKEY" + Le32(8) + Le32(0) + Le32(2) + "TDAT" +
                                   Le32(4) + Bytes({'A', 'B', 0, 0});
    EXPECT_EQ(saBytes.size(), 100u);
    EXPECT_EQ(saBytes, saExpected);
}

// An empty text still takes its end zero, padded to 4 bytes, while a table without keys writes
// both blocks with size 0 and no padding. A name of 8 bytes fills its field with no zero after it.
TEST(WriteGxtBytes, EmptyTextsEmptyTablesAndFullNames) {
    GxtDocument doc = MakeDocument(
        kGxtVersionSA,
        {MakeTable("ABCDEFGH", {{5, ""}}), MakeTable("NONE", {}), MakeTable("X", {{6, ""}})});
    doc.Tables[1].Name[6] = 'q';  // bytes after the first zero are kept
    const std::string bytes = SerializeGxt(doc);
    const std::string expected = Le32(kGxtVersionSA) + "TABL" + Le32(36) + "ABCDEFGH" + Le32(48) +
                                 std::string("NONE\0\0q\0", 8) + Le32(76) + Name8("X") + Le32(100) +
                                 "TKEY" + Le32(8) + Le32(0) + Le32(5) + "TDAT" + Le32(4) +
                                 Bytes({0, 0, 0, 0}) + std::string("NONE\0\0q\0", 8) + "TKEY" +
                                 Le32(0) + "TDAT" + Le32(0) + Name8("X") + "TKEY" + Le32(8) +
                                 Le32(0) + Le32(6) + "TDAT" + Le32(4) + Bytes({0, 0, 0, 0});
    EXPECT_EQ(bytes, expected);
    // The name as text stops at the first zero, although the file carries the 'q' behind it.
    EXPECT_EQ(TableName(doc.Tables[1]), "NONE");
}

TEST(WriteGxtBytes, WideTextsOfEveryLengthAroundEightAtATime) {
    // 0 to 33 covers no full group of eight up to four of them, with each possible remainder in
    // between.
    for (std::size_t length = 0; length <= 33; ++length) {
        std::string text;
        std::string expected;
        for (std::size_t i = 0; i < length; ++i) {
            const char c = static_cast<char>(1 + (0x7B + 37 * i) % 255);  // high bytes too, never 0
            text += c;
            // The second byte is zero for high bytes too. Widening a signed char would give 0xFF
            // there, for example at i = 3, where c is 0xEB.
            expected += {c, '\0'};
        }
        expected += {'\0', '\0'};
        EXPECT_EQ(WideText(text), expected) << "length " << length;
    }
}

// Only the last extension of the file name counts: "american.v2.gxt" keeps ".v2", and the dot in
// "/dir.d" is ignored. "/t/.gxt" is a special case, because std::filesystem sees a name with just
// a leading dot as having no extension and replace_extension alone would give ".gxt.bak".
TEST(BackupPathOf, ReplacesTheLastExtensionOrAppends) {
    const struct {
        const char* path;
        const char* backup;
    } cases[] = {{"D:/t/main.gxt", "D:/t/main.bak"}, {"/t/american.v2.gxt", "/t/american.v2.bak"},
                 {"/t/main", "/t/main.bak"},         {"/dir.d/main", "/dir.d/main.bak"},
                 {"/t/main.", "/t/main.bak"},        {"/t/.gxt", "/t/.bak"}};
    for (const auto& c : cases) EXPECT_EQ(BackupPath(c.path), fs::path(c.backup)) << c.path;
}

class WriteGxtFile : public ::testing::Test {
  protected:
    // Runs after a failed assertion too, so an injected failure still waiting cannot hit the next
    // test.
    void TearDown() override { files::testing::Reset(); }
    TempFolder folder;
};

TEST_F(WriteGxtFile, SaveWithBackupMovesTheOldFileToBak) {
    WriteFile(folder / "main.gxt", "old file");
    WriteFile(folder / "main.bak", "old backup");
    GxtDocument doc = MainDocument(kGxtVersionSA);
    WriteGxt(doc, folder / "main.gxt", true);
    EXPECT_EQ(ReadFile(folder / "main.gxt"), MainFileSA());
    EXPECT_EQ(ReadFile(folder / "main.bak"), "old file");
    // Two files and no more: the save leaves no temporary file behind.
    EXPECT_EQ(TakeSnapshot(folder.Path()).size(), 2u);
    // Without a backup the old .bak stays as it was, although main.gxt is replaced again.
    WriteGxt(doc, folder / "main.gxt", false);
    EXPECT_EQ(ReadFile(folder / "main.bak"), "old file");
}

TEST_F(WriteGxtFile, BackupWithoutFileFailsAndWritesNothing) {
    GxtDocument doc = MainDocument(kGxtVersionSA);
    try {
        WriteGxt(doc, folder / "main.gxt", true);
        ADD_FAILURE() << "no error";
    } catch (const GxtError& error) {
        EXPECT_STREQ(error.what(), "Unable to create backup file.");
    }
    EXPECT_TRUE(TakeSnapshot(folder.Path()).empty());
    // The document can still be laid out after the failed save, with the same 5 + 3 bytes of data.
    EXPECT_EQ(LayOutTable(doc, 0).DataSize, 8u);
}

TEST_F(WriteGxtFile, FailedWriteKeepsTheOldFileAndBackup) {
    WriteFile(folder / "main.gxt", "old file");
    WriteFile(folder / "main.bak", "old backup");
    const auto before = TakeSnapshot(folder.Path());
    GxtDocument doc = MainDocument(kGxtVersionIV);
    // Clears the injection state right before arming it, so that operation 2 is counted from the
    // start of the save.
    files::testing::Reset();
    files::testing::FailNthOperation(2);  // the write of the new bytes
    EXPECT_THROW(WriteGxt(doc, folder / "main.gxt", true), GxtError);
    // Comparing whole snapshots covers the old file, the old backup and any leftover temporary
    // file at once.
    EXPECT_EQ(TakeSnapshot(folder.Path()), before);
}

// Three tables of about a megabyte in all, whose middle one holds a text
// longer than the writer makes at a time: a file written in many pieces.
GxtDocument LargeDocument(std::uint32_t version) {
    std::vector<TTable> tables;
    // Declared outside the loop over the tables, so the counter runs on and no number is used
    // twice.
    std::uint32_t hash = 1;
    for (const char* name : {"FIRST", "LONG", "LAST"}) {
        std::vector<EntrySpec> entries;
        for (int k = 0; k < 12000; ++k, ++hash) {
            std::string text(static_cast<std::size_t>(hash % 41), 'x');
            for (std::size_t i = 0; i < text.size(); ++i)
                text[i] = static_cast<char>(1 + (hash + i) % 255);
            // The factor is odd, so multiplying modulo 2^32 maps different counters to different
            // hashes while scattering their order.
            entries.push_back({hash * 2654435761u, text});
            if (k == 6000 && std::string_view(name) == "LONG")
                entries.push_back({++hash, std::string(600000, '\xE9')});
        }
        tables.push_back(MakeTable(name, entries));
    }
    return MakeDocument(version, std::move(tables));
}

TEST_F(WriteGxtFile, ALargeFileIsWrittenWholeAndAFailureInItsMiddleChangesNothing) {
    for (const std::uint32_t version : {kGxtVersionSA, kGxtVersionIV}) {
        GxtDocument doc = LargeDocument(version);
        const fs::path path = folder / "large.gxt";
        WriteGxt(doc, path, false);
        const std::string bytes = ReadFile(path);
        const std::string serialized = SerializeGxt(doc);
        // Compared inside EXPECT_TRUE because EXPECT_EQ would print both megabyte-long strings on
        // a mismatch.
        EXPECT_TRUE(bytes == serialized) << bytes.size() << " bytes against " << serialized.size();
        GxtDocument back;
        const ReadOutcome outcome = ParseGxt(back, bytes);
        ASSERT_TRUE(outcome.Accepted);
        EXPECT_FALSE(outcome.TruncatedTable.has_value());
        ExpectSameContent(back, doc);

        const auto before = TakeSnapshot(folder.Path());
        files::testing::Reset();
        files::testing::FailNthOperation(3);  // the create, the first piece, the second piece
        EXPECT_THROW(WriteGxt(back, path, false), GxtError);
        // Confirms that the third operation was a write. If the file went out in one piece or the
        // order of operations changed, the failure would land elsewhere and the snapshot check
        // would prove less.
        EXPECT_EQ(files::testing::LastInjectedFailure(), "write");
        EXPECT_EQ(TakeSnapshot(folder.Path()), before);
        // The second version's first save must succeed, and TearDown runs only after the whole
        // loop.
        files::testing::Reset();
    }
}

// Saving through a link keeps the link, replaces the file it points to, and names the backup after
// that file: real/game.bak, not main.bak beside the link.
TEST_F(WriteGxtFile, BackupThroughALinkLiesBesideTheRealFile) {
#ifdef _WIN32
    GTEST_SKIP() << "symbolic links need privileges";
#endif
    fs::create_directory(folder / "real");
    WriteFile(folder / "real" / "game.gxt", "old file");
    // A relative target is resolved from the folder holding the link, so it is given without the
    // temporary folder's path.
    fs::create_symlink(fs::path("real") / "game.gxt", folder / "main.gxt");
    GxtDocument doc = MainDocument(kGxtVersionSA);
    WriteGxt(doc, folder / "main.gxt", true);
    // is_symlink looks at the link itself. Renaming a new file onto main.gxt would turn it into a
    // regular file and still pass the content check below.
    EXPECT_TRUE(fs::is_symlink(folder / "main.gxt"));
    EXPECT_EQ(ReadFile(folder / "main.gxt"), MainFileSA());
    EXPECT_EQ(ReadFile(folder / "real" / "game.bak"), "old file");
}

}  // namespace
}  // namespace korvat
