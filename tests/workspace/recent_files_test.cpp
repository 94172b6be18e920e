/*
 * Checks the list of recently opened files and the path comparison that ignores letter case.
 * Adding a path first depends on whether it names an existing file: if so it goes to the top,
 * otherwise it is taken out of the list and Add returns false. The fixture makes real files in a
 * temporary folder for this reason, and Assign sets up a starting list without going through Add.
 */
#include "workspace/recent_files.h"

#include <gtest/gtest.h>

#include "tests/support/temp_folder.h"

namespace korvat {
namespace {

using testing::FromUtf8;
using testing::TempFolder;

class RecentFilesTest : public ::testing::Test {
  protected:
    // Files named f0, f1, ... that exist.
    std::vector<std::filesystem::path> Files(int count) const {
        std::vector<std::filesystem::path> files;
        for (int i = 0; i < count; ++i)
            files.push_back(folder_.Put("f" + std::to_string(i) + ".gxt", "x"));
        return files;
    }
    TempFolder folder_;
    RecentFiles recent_;
};

TEST_F(RecentFilesTest, AnExistingFileComesToTheTop) {
    const auto f = Files(4);
    recent_.Assign({f[0], f[1], f[2]});
    EXPECT_TRUE(recent_.Add(f[0]));  // already on top: no change
    EXPECT_EQ(recent_.Entries(), (std::vector{f[0], f[1], f[2]}));
    // Only the two entries change places; f1 between them stays where it is, so this is no shift
    // of the whole list.
    EXPECT_TRUE(recent_.Add(f[2]));  // swaps with the top entry
    EXPECT_EQ(recent_.Entries(), (std::vector{f[2], f[1], f[0]}));
    EXPECT_TRUE(recent_.Add(f[3]));  // new: inserted on top
    EXPECT_EQ(recent_.Entries(), (std::vector{f[3], f[2], f[1], f[0]}));
}

TEST_F(RecentFilesTest, AnEmptyListTakesTheFirstFile) {
    const auto f = Files(1);
    EXPECT_TRUE(recent_.Add(f[0]));
    EXPECT_EQ(recent_.Entries(), std::vector{f[0]});
}

TEST_F(RecentFilesTest, TheListIsCutToTenOnlyWhenItChanges) {
    const auto f = Files(13);
    recent_.Assign({f.begin(), f.begin() + 12});  // a longer list from the settings file
    recent_.Add(f[0]);
    EXPECT_EQ(recent_.Size(), 12u);
    // The new file makes 13 entries, which are cut to 10: f12 on top, then f0 to f8.
    recent_.Add(f[12]);
    ASSERT_EQ(recent_.Size(), 10u);
    EXPECT_EQ(recent_[0], f[12]);
    EXPECT_EQ(recent_[9], f[8]);
}

TEST_F(RecentFilesTest, AMissingFileLeavesAndTheLastEntryTakesItsPlace) {
    const auto f = Files(3);
    const auto gone = folder_ / "gone.gxt";
    std::filesystem::create_directory(folder_ / "folder.gxt");
    recent_.Assign({f[0], gone, f[1], folder_ / "folder.gxt", f[2]});
    EXPECT_FALSE(recent_.Add(gone));
    // The last entry, f2, fills the gap left at index 1, and the others keep their places. The
    // folder is then last itself, so its removal below moves nothing.
    EXPECT_EQ(recent_.Entries(), (std::vector{f[0], f[2], f[1], folder_ / "folder.gxt"}));
    EXPECT_FALSE(recent_.Add(folder_ / "folder.gxt"));  // a folder is no file
    EXPECT_EQ(recent_.Entries(), (std::vector{f[0], f[2], f[1]}));
    // A missing file that is not in the list leaves the list as it was.
    EXPECT_FALSE(recent_.Add(folder_ / "never listed.gxt"));
    EXPECT_EQ(recent_.Size(), 3u);
}

TEST_F(RecentFilesTest, AnEntryDifferingInLetterCaseMovesWithItsOwnSpelling) {
    const auto file = folder_.Put("Game.gxt", "x");
    const auto other = Files(1)[0];
    const auto listed = folder_ / "GAME.GXT";
    // Both spellings name one entry, so nothing is inserted and the list stays at two. The entry
    // already listed keeps its capitals when it moves up.
    recent_.Assign({other, listed});
    EXPECT_TRUE(recent_.Add(file));
    EXPECT_EQ(recent_.Entries(), (std::vector{listed, other}));
}

TEST(SamePathIgnoringCase, FoldsLatinGreekAndCyrillicLetters) {
    struct Case {
        const char* a;
        const char* b;
        bool same;
    };
    // Capital and small letters lie at different distances: 0x20 for "И", 0x50 for "Ё" and "Ї".
    // The signs × and ÷ are also 0x20 apart but are no letters, so they must stay different. "ß"
    // is only compared with itself, and a trailing space counts.
    const Case cases[] = {
        {"C:\\Games\\american.gxt", "c:\\GAMES\\AMERICAN.GXT", true},
        {"/игры/Русский.gxt", "/ИГРЫ/русский.GXT", true},
        {"/Ёлка/Їжак", "/ёлка/їжак", true},
        {"/Ärger/Straße", "/ärger/STRAßE", true},
        {"/Ωmega", "/ωmega", true},
        {"/a.gxt", "/a.gxt ", false},
        {"/a.gxt", "/b.gxt", false},
        {"/×", "/÷", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SamePathIgnoringCase(FromUtf8(c.a), FromUtf8(c.b)), c.same)
            << c.a << " / " << c.b;
}

}  // namespace
}  // namespace korvat
