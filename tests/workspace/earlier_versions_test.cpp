// Earlier versions of the user's files in the data folder: where they go,
// how many stay, and what the workspace's saves keep.

#include "workspace/earlier_versions.h"

#include <gtest/gtest.h>

#include <chrono>
#include <regex>

#include "document/SA_GXT.h"
#include "tests/support/gxt_builders.h"
#include "tests/support/temp_folder.h"
#include "workspace/workspace.h"

namespace korvat {
namespace {

using testing::ReadFile;
using testing::TempFolder;
using testing::ToUtf8;
using Clock = std::chrono::system_clock;

// A fixed moment, so a test orders its versions by adding seconds to it instead of waiting for the
// clock.
const Clock::time_point kSomeTime = Clock::from_time_t(1'800'000'000);

// Reads the versions in the order they are listed, so one comparison checks both their bytes and
// their order.
std::vector<std::string> Contents(const std::vector<EarlierVersion>& versions) {
    std::vector<std::string> contents;
    for (const EarlierVersion& version : versions) contents.push_back(ReadFile(version.File));
    return contents;
}

// Follows a single version from Keep to the listing and back to the user's file. The path returned
// by Keep is the reference: the folder, the name and the listing are each compared with it.
TEST(EarlierVersions, AVersionIsKeptInAFolderOfItsPathNamedByWhenItWasKept) {
    TempFolder root;
    const EarlierVersions versions(root / "data");
    const auto file = root.Put(u8"перевод.gxt", "as opened");
    const auto kept = versions.Keep(file, "as opened", kSomeTime);

    EXPECT_EQ(kept.parent_path().parent_path(), root / "data" / "versions");
    EXPECT_TRUE(
        std::regex_match(ToUtf8(kept.parent_path().filename()), std::regex("[0-9a-f]{16}")));
    // The folder's name does not tell whose versions it holds; path.txt does, with the full path
    // in UTF-8 and a line feed at the end.
    EXPECT_EQ(ReadFile(kept.parent_path() / "path.txt"), ToUtf8(file) + "\n");
    const std::string name = ToUtf8(kept.filename());
    // The time stands before the file's own name, with hyphens between hours, minutes and seconds
    // because Windows allows no colon in a file name.
    EXPECT_TRUE(std::regex_match(name, std::regex("\\d{4}-\\d\\d-\\d\\d \\d\\d-\\d\\d-\\d\\d "
                                                  "перевод\\.gxt")))
        << name;
    EXPECT_EQ(ReadFile(kept), "as opened");

    const auto listed = versions.Of(file);
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].File, kept);
    EXPECT_EQ(listed[0].Size, 9u);
    // The stamp is the first 19 characters: ten for the date, a blank, eight for the time. Indexes
    // 13 and 16 are the hyphens inside the time, which the listing shows as colons.
    std::string when = name.substr(0, 19);
    when[13] = when[16] = ':';
    EXPECT_EQ(listed[0].When, when);
    // The way back from a version to the file it was kept for; the user's own file is not taken
    // for a version.
    EXPECT_EQ(versions.VersionOf(kept), file);
    EXPECT_FALSE(versions.IsVersion(file));
}

TEST(EarlierVersions, TheNewestTwentyOfAFileStayNewestFirst) {
    TempFolder root;
    const EarlierVersions versions(root / "data");
    const auto file = root.Put("a.gxt", "");
    // Pruned after each Keep, so from the 21st version on the oldest one goes each time: after
    // v24, v5 to v24 are left.
    for (int i = 0; i < 25; ++i) {
        versions.Keep(file, "v" + std::to_string(i), kSomeTime + std::chrono::seconds(i));
        versions.Prune(file);
    }
    // Two in the same second both stay, the later one listed first.
    versions.Keep(file, "same second", kSomeTime + std::chrono::seconds(24));
    versions.Prune(file);
    std::vector<std::string> expected{"same second"};
    // The extra version makes 21 again and pushes v5 out, which leaves "same second" and the 19
    // from v24 down to v6.
    for (int i = 24; i >= 6; --i) expected.push_back("v" + std::to_string(i));
    EXPECT_EQ(Contents(versions.Of(file)), expected);
}

// A real clash of hashes is hard to produce, so the test stages one by rewriting path.txt in the
// folder that the first file already has.
TEST(EarlierVersions, EachFullPathHasItsOwnVersionsEvenWhenTheirHashesMeet) {
    TempFolder root;
    const EarlierVersions versions(root / "data");
    std::filesystem::create_directories(root / "one");
    std::filesystem::create_directories(root / "two");
    // As the versions name them: whole, with the system's own separators.
    const auto first = root.Put("one/main.gxt", "").lexically_normal();
    const auto second = root.Put("two/main.gxt", "").lexically_normal();
    const auto kept = versions.Keep(first, "first's", kSomeTime);
    // A folder of the same hash that another path has taken already.
    const auto folder = kept.parent_path();
    // From here the folder claims to belong to the second path, so the next Keep for the first
    // path must pass it by.
    testing::WriteFile(folder / "path.txt", ToUtf8(second) + "\n");
    std::filesystem::rename(kept, root / "moved.gxt");
    versions.Keep(first, "first's again", kSomeTime);
    // Gives the folder back to the first path, with its version in place. Two folders now name
    // that path, and the listing below comes from the one without a suffix.
    testing::WriteFile(folder / "path.txt", ToUtf8(first) + "\n");
    std::filesystem::rename(root / "moved.gxt", kept);

    EXPECT_EQ(Contents(versions.Of(first)), std::vector<std::string>{"first's"});
    // The number added to the hash is what keeps the two paths apart; the new folder has a
    // path.txt of its own.
    const auto other = root / "data" / "versions" / (ToUtf8(folder.filename()) + "-2");
    EXPECT_EQ(ReadFile(other / "path.txt"), ToUtf8(first) + "\n");
    EXPECT_TRUE(versions.Of(second).empty());
    EXPECT_TRUE(EarlierVersions({}).Of(first).empty()) << "no data folder: nothing";
}

class SavedVersions : public ::testing::Test {
  protected:
    // Folders() reads root_ while work_ is being built, so root_ has to stay declared before
    // work_.
    SavedVersions() : work_(Folders()) {}
    WorkspaceFolders Folders() const {
        WorkspaceFolders folders{root_.Path() / "", root_.Path() / ""};
        folders.DataDir = root_ / "data";
        return folders;
    }
    // Writes a one-entry SA file over whatever has that name, which also lets a test play another
    // program changing the file.
    std::filesystem::path WriteFile(const std::string& name, const std::string& text) {
        GxtDocument doc =
            testing::MakeDocument(kGxtVersionSA, {testing::MakeTable("MAIN", {{1, text}})});
        const auto path = root_ / name;
        WriteGxt(doc, path, false);
        return path;
    }
    std::vector<std::string> Versions(const std::filesystem::path& file) const {
        return Contents(work_.EarlierVersionsOf(file));
    }

    TempFolder root_;
    Workspace work_;
};

TEST_F(SavedVersions, TheFirstSaveAfterOpeningKeepsTheFileAsItStoodOnDisk) {
    const auto file = WriteFile("a.gxt", "opened");
    const std::string opened = ReadFile(file);
    work_.Open(file);
    work_.ChooseCreateBak(true);
    EXPECT_TRUE(work_.Save({0, 0, "first"}).empty());
    // The bytes between the two saves. The second save must put them in .bak and must not add them
    // to the versions.
    const std::string afterFirst = ReadFile(file);
    EXPECT_TRUE(work_.Save({0, 0, "second"}).empty());
    EXPECT_EQ(Versions(file), std::vector<std::string>{opened}) << "one version a session";
    EXPECT_EQ(ReadFile(BackupPath(file)), afterFirst)
        << ".bak keeps the state before the last save";

    // Changed by another program before the next session's first save.
    const auto changed = WriteFile("a.gxt", "changed elsewhere");
    // Opening the same path again starts a new session, so the next save keeps a version once
    // more.
    work_.Open(changed);
    EXPECT_TRUE(work_.Save({0, 0, "third"}).empty());
    // Newest first. The third save was the first of its session, so .bak and the new version both
    // hold the file as the other program left it.
    EXPECT_EQ(Versions(file), (std::vector<std::string>{ReadFile(BackupPath(file)), opened}));
}

// Goes through the targets of Save As in turn: a file of someone else's, the file just written,
// and a name where nothing stood.
TEST_F(SavedVersions, SaveAsKeepsTheFileItReplacesAndAVersionOpensForSaveAsOnly) {
    const auto file = WriteFile("a.gxt", "mine");
    const auto other = WriteFile("b.gxt", "someone else's");
    const std::string replaced = ReadFile(other);
    work_.Open(file);
    ASSERT_EQ(work_.SaveAs(other, {}).Status, SaveAsStatus::Written);
    EXPECT_EQ(Versions(other), std::vector<std::string>{replaced});
    EXPECT_TRUE(work_.Save({}).empty());
    EXPECT_EQ(Versions(other).size(), 1u) << "the file is the program's own write";
    ASSERT_EQ(work_.SaveAs(root_ / "new.gxt", {}).Status, SaveAsStatus::Written);
    EXPECT_TRUE(Versions(root_ / "new.gxt").empty()) << "nothing stood there";
    EXPECT_TRUE(Versions(file).empty()) << "a.gxt was never written over";

    // Taken from the listing, as a user would pick it; b.gxt has a single version at this point.
    const auto version = work_.EarlierVersionsOf(other).front().File;
    work_.Open(version);
    EXPECT_TRUE(work_.OpenedEarlierVersion());
    EXPECT_EQ(Versions(version), Versions(other)) << "a version lists its file's versions";
    const std::string kept = ReadFile(version);
    const Notices refused = work_.Save({0, 0, "over the version"});
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_EQ(refused[0].What, Notice::Kind::Error);
    EXPECT_EQ(ReadFile(version), kept) << "Save never writes over a version";
}

TEST_F(SavedVersions, AVersionThatCannotBeKeptIsReportedAndTheSaveGoesOn) {
    testing::WriteFile(root_ / "data", "a file where the data folder should be");
    const auto file = WriteFile("a.gxt", "opened");
    work_.Open(file);
    const Notices shown = work_.Save({0, 0, "saved"});
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].What, Notice::Kind::Warning);
    // A search from position 0 that must answer 0 tests for a prefix. It stops at the bracket,
    // since the reason that follows depends on the system.
    EXPECT_EQ(
        shown[0].Text.rfind("The earlier version of " + ToUtf8(file) + " could not be kept (", 0),
        0u)
        << shown[0].Text;
    // The warning must not cost the user the save, so the text is read back from disk.
    GxtDocument reread;
    ReadGxt(reread, file);
    EXPECT_EQ(testing::Texts(reread.Tables[0])[0], "saved");
}

TEST(SavedVersionsWithoutDataFolder, NothingIsKeptAndNothingReported) {
    TempFolder root;
    Workspace work({root.Path() / "", root.Path() / ""});
    GxtDocument doc =
        testing::MakeDocument(kGxtVersionSA, {testing::MakeTable("MAIN", {{1, "x"}})});
    WriteGxt(doc, root / "a.gxt", false);
    work.Open(root / "a.gxt");
    EXPECT_TRUE(work.Save({0, 0, "y"}).empty());
    EXPECT_TRUE(work.EarlierVersionsOf(root / "a.gxt").empty());
    // Counts what the folder holds: a.gxt alone, so the save left no other file or folder beside
    // it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(root.Path()),
                            std::filesystem::directory_iterator()),
              1);
}

}  // namespace
}  // namespace korvat
