// The safe save: the target and its backup survive every failing step.

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <filesystem>
#include <functional>

#include "base/errors.h"
#include "filesystem/fault_injection.h"
#include "filesystem/file_io.h"
#include "tests/support/ended_process.h"
#include "tests/support/folder_snapshot.h"
#include "tests/support/temp_folder.h"

namespace korvat::files {
namespace {

namespace fs = std::filesystem;
namespace seam = files::testing;
using korvat::testing::ReadFile;
using korvat::testing::TakeSnapshot;
using korvat::testing::TempFolder;
using korvat::testing::WriteFile;

// Permission bits and symbolic links are tested where the system has them.
// Backups and permissions through every layer that saves: tests/saving.
bool PosixSystem() {
#ifdef _WIN32
    // Decided when compiled but asked at run time, so a test that uses it still compiles on
    // Windows and skips there. Tests that call fork, chown or mkfifo themselves need an #ifdef
    // instead.
    return false;
#else
    return true;
#endif
}

// The seam's counter and armed fault live outside the fixture and outlast a test. Resetting before
// and after each one keeps a fault left armed in one test from striking a save in the next.
class SafeWrite : public ::testing::Test {
  protected:
    void SetUp() override { seam::Reset(); }
    void TearDown() override { seam::Reset(); }
    TempFolder folder;
};

TEST_F(SafeWrite, CreatesReplacesAndLeavesNoTemporaryFile) {
    SafeWriteFile(folder / "t.gxt", "first");
    EXPECT_EQ(ReadFile(folder / "t.gxt"), "first");
    SafeWriteFile(folder / "t.gxt", "second, longer");
    // Shorter than what it replaces: bytes written over the old ones without cutting the file
    // would leave "3econd, longer".
    SafeWriteFile(folder / "t.gxt", "3");
    EXPECT_EQ(ReadFile(folder / "t.gxt"), "3");
    // One entry is the target alone; a temporary file left by any of the three saves would make it
    // two.
    EXPECT_EQ(TakeSnapshot(folder.Path()).size(), 1u);
}

TEST_F(SafeWrite, KeepsThePermissionsOfTheOldFile) {
    if (!PosixSystem()) GTEST_SKIP() << "no permission bits";
    WriteFile(folder / "t.gxt", "old");
    // This is mode 0604, which the usual umasks don't give a new file, so the check below can pass
    // only if the mode was taken over from the old file.
    const auto perms = fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read;
    fs::permissions(folder / "t.gxt", perms);
    SafeWriteFile(folder / "t.gxt", "new");
    EXPECT_EQ(fs::status(folder / "t.gxt").permissions(), perms);
}

TEST_F(SafeWrite, KeepsTheSetIdAndStickyBitsOfTheOldFile) {
    if (!PosixSystem()) GTEST_SKIP() << "no set-id or sticky bits";
    WriteFile(folder / "t.gxt", "old");
    fs::permissions(folder / "t.gxt", fs::perms::set_uid | fs::perms::set_gid |
                                          fs::perms::sticky_bit | fs::perms::owner_all |
                                          fs::perms::group_read | fs::perms::group_exec);
    // The system keeps what this user may set (set-group-id only for a
    // group the user is in).
    const fs::perms kept = fs::status(folder / "t.gxt").permissions();
    // The request above may be granted in part, so the test compares with the mode read back and
    // skips only when none of the three bits was kept.
    const fs::perms special = fs::perms::set_uid | fs::perms::set_gid | fs::perms::sticky_bit;
    if ((kept & special) == fs::perms::none)
        GTEST_SKIP() << "this user may set no set-id or sticky bit here";
    // On POSIX systems a write or a change of owner can clear the set-id bits, so a save that sets
    // the mode before either of these steps may lose them.
    SafeWriteFile(folder / "t.gxt", "new");
    EXPECT_EQ(ReadFile(folder / "t.gxt"), "new");
    EXPECT_EQ(fs::status(folder / "t.gxt").permissions(), kept);
}

TEST_F(SafeWrite, ReplacesTheFileALinkPointsToAndKeepsTheLink) {
    if (!PosixSystem()) GTEST_SKIP() << "symbolic links need privileges";
    fs::create_directory(folder / "real");
    WriteFile(folder / "real" / "main.gxt", "old");
    // A relative link is resolved from the folder that holds it, not from the working directory.
    // The save has to go link2.gxt, link.gxt, real/main.gxt, and read "real" as a folder beside
    // link.gxt.
    fs::create_symlink(fs::path("real") / "main.gxt", folder / "link.gxt");
    fs::create_symlink("link.gxt", folder / "link2.gxt");
    SafeWriteFile(folder / "link2.gxt", "new");
    EXPECT_TRUE(fs::is_symlink(folder / "link.gxt"));
    EXPECT_TRUE(fs::is_symlink(folder / "link2.gxt"));
    EXPECT_EQ(ReadFile(folder / "real" / "main.gxt"), "new");
    EXPECT_EQ(ResolveLinks(folder / "link2.gxt"), folder / "real" / "main.gxt");
    // The replaced file is in "real", so a temporary file made beside it and left there would show
    // up here and not in the links' folder.
    EXPECT_EQ(TakeSnapshot(folder / "real").size(), 1u);
}

TEST_F(SafeWrite, BackupOntoTheTargetItselfIsRefused) {
    WriteFile(folder / "t.bak", "old");
    // One name can't hold both the old and the new bytes, so the request has to fail before the
    // file is touched; the next line checks that the old bytes are still there.
    EXPECT_THROW(SafeWriteFile(folder / "t.bak", "new", BackupRequest{folder / "t.bak"}), GxtError);
    EXPECT_EQ(ReadFile(folder / "t.bak"), "old");
}

TEST_F(SafeWrite, ABackupThatIsNoRegularFileIsRefusedAndNothingChanges) {
    using Make = std::function<void(const Path&)>;
    std::vector<std::pair<const char*, Make>> kinds = {{"folder", [](const Path& p) {
                                                            fs::create_directory(p);
                                                            WriteFile(p / "inside", "kept");
                                                        }}};
#ifndef _WIN32
    // The link points to nothing, so a check that follows links would report the name as free. The
    // refusal depends on looking at the link itself.
    kinds.push_back({"link", [](const Path& p) { fs::create_symlink("elsewhere", p); }});
    // A failed ASSERT leaves only this lambda, not the test, so the loop below would still go on
    // with the save.
    kinds.push_back({"FIFO", [](const Path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }});
#endif
    for (const auto& [kind, make] : kinds) {
        TempFolder dir;
        WriteFile(dir / "t.gxt", "old");
        make(dir / "t.bak");
        // Taken after the odd backup is made, so the comparison at the end covers both the
        // untouched target and whatever stands at the backup's name.
        const auto before = TakeSnapshot(dir.Path());
        try {
            SafeWriteFile(dir / "t.gxt", "new", BackupRequest{dir / "t.bak"});
            ADD_FAILURE() << kind << ": no error";
        } catch (const GxtError& error) {
            EXPECT_STREQ(error.what(), kBackupFailedMessage) << kind;
        }
        EXPECT_EQ(TakeSnapshot(dir.Path()), before) << kind;
    }
}

TEST_F(SafeWrite, RootSavingAnotherUsersFileKeepsItsOwner) {
#ifdef _WIN32
    GTEST_SKIP() << "no POSIX owners";
#else
    if (geteuid() != 0) GTEST_SKIP() << "only root may give a file to another user";
    WriteFile(folder / "t.gxt", "old");
    const uid_t owner = 65534;  // nobody
    const gid_t group = 65534;
    // The file must belong to someone other than the saving user, or a save that ignored owners
    // would pass. As a new file belongs to the user who creates it, root has to give the
    // replacement away.
    ASSERT_EQ(chown((folder / "t.gxt").c_str(), owner, group), 0);
    fs::permissions(folder / "t.gxt", fs::perms::owner_read | fs::perms::owner_write);
    SafeWriteFile(folder / "t.gxt", "new", BackupRequest{folder / "t.bak"});
    struct stat info {};
    ASSERT_EQ(stat((folder / "t.gxt").c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, owner);
    EXPECT_EQ(info.st_gid, group);
    // st_mode also holds the file type; the mask leaves the permission, set-id and sticky bits,
    // here exactly 0600.
    EXPECT_EQ(info.st_mode & 07777, 0600u);
    EXPECT_EQ(ReadFile(folder / "t.gxt"), "new");
#endif
}

TEST_F(SafeWrite, TemporaryFilesOfEndedProcessesAreRemovedAndNothingElse) {
#ifdef _WIN32
    GTEST_SKIP() << "the test needs the id of a process that has ended (fork)";
#else
    const std::string ended = korvat::testing::EndedProcessId();
    const std::string self = std::to_string(getpid());
    WriteFile(folder / "t.gxt", "old");
    // A temporary name is the file's name, ".tmp-", a process id and a number. The list has names
    // for the target and for the backup, because the save below asks for both and has to clear
    // both.
    const std::vector<std::string> stale = {
        "t.gxt.tmp-" + ended + "-1", "t.gxt.tmp-" + ended + "-27", "t.bak.tmp-" + ended + "-3"};
    const std::vector<std::string> kept = {
        "t.gxt.tmp-" + self + "-1",   // this process may be saving it now
        "t.gxt.tmp-1-1",              // a process that runs
        "t.gxt.tmp-" + ended + "-x",  // not a name this program makes
        "t.gxt.tmp-" + ended,         // nor this
        "other.gxt.tmp-" + ended + "-1",
        "t.gxt.tmp-" + ended + "-2-folder"};
    for (const auto& name : stale) WriteFile(folder / name, "half a save");
    for (const auto& name : kept) WriteFile(folder / name, "not ours to remove");
    fs::create_directory(folder / ("t.gxt.tmp-" + ended + "-9"));  // a folder is never removed
    // One save does the cleaning and the writing. It must tell its own process and running ones
    // from ended ones, and must not stumble over the folder whose name fits the pattern.
    SafeWriteFile(folder / "t.gxt", "new", BackupRequest{folder / "t.bak"});
    for (const auto& name : stale) EXPECT_FALSE(fs::exists(folder / name)) << name;
    for (const auto& name : kept) EXPECT_TRUE(fs::exists(folder / name)) << name;
    EXPECT_TRUE(fs::is_directory(folder / ("t.gxt.tmp-" + ended + "-9")));
    WriteFile(folder / stale[0], "left by a killed save");
    RemoveStaleTemporaries(folder / "t.gxt");  // as opening the file does
    EXPECT_FALSE(fs::exists(folder / stale[0]));
    // An export of many files: one scan for the temporaries of all of them.
    for (const auto& name : stale) WriteFile(folder / name, "left by a killed export");
    // The last name has neither a file nor temporaries, and must not stop the removal for the
    // others. "other.gxt" is not in the list, so its temporary file stays although its process has
    // ended.
    const std::vector<Path> exports = {folder / "t.gxt", folder / "t.bak", folder / "none.txt"};
    RemoveStaleTemporaries(exports);
    for (const auto& name : stale) EXPECT_FALSE(fs::exists(folder / name)) << name;
    for (const auto& name : kept) EXPECT_TRUE(fs::exists(folder / name)) << name;
    EXPECT_TRUE(fs::is_directory(folder / ("t.gxt.tmp-" + ended + "-9")));
#endif
}

TEST_F(SafeWrite, ASourceThatFailsHalfwayLeavesTheFolderAsItWas) {
    WriteFile(folder / "t.gxt", "old");
    WriteFile(folder / "t.bak", "older");
    const auto before = TakeSnapshot(folder.Path());
    const ContentSource failing = [](const PieceWriter& write) {
        // One piece is handed over before the throw, so the failure comes when writing has already
        // begun and there may be a partial temporary file to remove.
        write("the first piece");
        throw GxtError("made up");
    };
    // The same snapshot serves both rounds, since the first must leave the folder unchanged for
    // the second to start from.
    for (const bool backup : {false, true}) {
        WriteOptions options;
        if (backup) options.backup = BackupRequest{folder / "t.bak"};
        EXPECT_THROW(SafeWriteFile(folder / "t.gxt", failing, options), GxtError);
        EXPECT_EQ(TakeSnapshot(folder.Path()), before) << "backup " << backup;
    }
}

// What stands in the folder before the save, and how the save is made. oldBackup puts a "t.bak"
// there; backup asks the save to write one. With only the first set, the save has to leave the
// older backup alone.
struct Scenario {
    const char* name;
    bool oldTarget;
    bool oldBackup;
    bool backup;
    bool inPieces = false;  // the bytes made by a source, piece after piece
};

// "new bytes" made in three pieces.
void NewBytesInPieces(const PieceWriter& write) {
    write("new");
    write(" ");
    write("bytes");
}

class SafeWriteFaults : public SafeWrite, public ::testing::WithParamInterface<Scenario> {
  protected:
    void Arrange() {
        if (GetParam().oldTarget) {
            WriteFile(folder / "t.gxt", "old");
            fs::permissions(folder / "t.gxt", fs::perms::owner_read | fs::perms::owner_write);
        }
        if (GetParam().oldBackup) WriteFile(folder / "t.bak", "older");
    }
    // Both ways of writing give the same "new bytes", so the test needs just one expected result.
    // Without a backup the request stays empty.
    void Act() {
        std::optional<BackupRequest> request;
        if (GetParam().backup) request = BackupRequest{folder / "t.bak"};
        if (!GetParam().inPieces) {
            SafeWriteFile(folder / "t.gxt", "new bytes", request);
            return;
        }
        WriteOptions options;
        options.backup = request;
        SafeWriteFile(folder / "t.gxt", ContentSource(NewBytesInPieces), options);
    }
};

// Runs the save once without a fault to count its operations, then once for each operation with
// that one failing. A step added to the save is thus covered without a change here.
TEST_P(SafeWriteFaults, EveryFailingStepLeavesTheFolderAsItWas) {
    Arrange();
    seam::Reset();
    Act();
    const int steps = seam::OperationCount();
    EXPECT_EQ(ReadFile(folder / "t.gxt"), "new bytes");
    const auto written = TakeSnapshot(folder.Path());
    for (int n = 1; n <= steps; ++n) {
        // The folder is built anew for each step, because a failure in the last sync leaves the
        // new file behind and the next round would not start from the old state.
        fs::remove_all(folder.Path());
        fs::create_directory(folder.Path());
        Arrange();
        const auto before = TakeSnapshot(folder.Path());
        // Reset comes after Arrange and before the fault is armed, so that n counts from the
        // save's own first operation.
        seam::Reset();
        seam::FailNthOperation(n);
        EXPECT_THROW(Act(), GxtError) << "step " << n;
        // A failure to make the final rename durable leaves the new file.
        const bool finalSync = n == steps && seam::LastInjectedFailure() == "sync folder";
        EXPECT_EQ(TakeSnapshot(folder.Path()), finalSync ? written : before)
            << "step " << n << " (" << seam::LastInjectedFailure() << ")";
    }
}

INSTANTIATE_TEST_SUITE_P(Steps, SafeWriteFaults,
                         ::testing::Values(Scenario{"NewFile", false, false, false},
                                           Scenario{"Replace", true, false, false},
                                           Scenario{"ReplaceBesideBackup", true, true, false},
                                           Scenario{"Backup", true, false, true},
                                           Scenario{"BackupOverOldBackup", true, true, true},
                                           Scenario{"ReplaceInPieces", true, false, false, true},
                                           Scenario{"BackupInPieces", true, true, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace korvat::files
