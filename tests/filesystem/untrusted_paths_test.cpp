// What the file layer meets outside the happy path: FIFOs and devices where a
// file was expected, files whose size the system reports wrongly, links at an
// export's name, link loops, long names and names with control characters.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "base/errors.h"
#include "filesystem/fault_injection.h"
#include "filesystem/file_io.h"
#include "filesystem/platform_files.h"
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

// Gives the message of a GxtError, or an empty string when the action succeeds. Another kind of
// exception passes through and fails the test.
std::string ErrorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const GxtError& error) {
        return error.what();
    }
    return "";
}

// With Links::Replace a link at the target's name is itself replaced. A save without these options
// follows the link and replaces the file it leads to.
const WriteOptions kExport{Durability::CacheOnly, Links::Replace, {}};

class UntrustedPaths : public ::testing::Test {
  protected:
    void SetUp() override { seam::Reset(); }
    // Needed above all after the test of messages, which arms faults in a loop and may end with
    // one still set.
    void TearDown() override { seam::Reset(); }
    TempFolder folder;
};

#ifndef _WIN32
// Each would block a plain open() or read() for ever, or read without end.
TEST_F(UntrustedPaths, FifosAndDevicesAreRefusedWithoutWaiting) {
    const Path fifo = folder / "MAIN.txt";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // Three ways to go wrong: opening a FIFO waits for a writer, /dev/zero has no end, and
    // /dev/null looks like an empty file. The type has to be checked, not the size or the content.
    for (const Path& input : {fifo, Path("/dev/zero"), Path("/dev/null")}) {
        if (!fs::exists(input)) continue;
        EXPECT_EQ(ErrorOf([&] { ReadWholeFile(input); }),
                  "Cannot open file " + PathText(input) + ": Not a regular file");
        // The same refusal without an exception: no value, which differs from the empty string of
        // an empty file.
        EXPECT_EQ(TryReadWholeFile(input), std::nullopt);
    }
    // Opening a FIFO for writing normally waits for a reader, and there is none here, so a missing
    // check would hang the test instead of failing it.
    EXPECT_THROW(WriteAt(fifo, 0, "x"), GxtError);
    EXPECT_THROW(SafeWriteFile(fifo, "x"), GxtError) << "a save never replaces a FIFO";
    EXPECT_TRUE(fs::is_fifo(fifo));
}
#endif

TEST_F(UntrustedPaths, AFileIsReadToItsEndWhateverSizeTheSystemReports) {
#ifdef _WIN32
    GTEST_SKIP() << "procfs is a Linux file system (Wine shows the host's, with its own sizes)";
#endif
    const Path status("/proc/self/status");
    if (!fs::exists(status)) GTEST_SKIP() << "no procfs on this system";
    // The premise of the test: a reader that trusted this size would return nothing, although the
    // file has text.
    ASSERT_EQ(FileSize(status), 0u) << "procfs reports its files as empty";
    const std::string bytes = ReadWholeFile(status);
    EXPECT_NE(bytes.find("Name:"), std::string::npos);
    EXPECT_EQ(bytes.back(), '\n');
    // Larger than any first guess of a buffer: read whole all the same.
    const std::string maps = ReadWholeFile("/proc/self/maps");
    // Such a file may arrive in several short reads. A reader that took the first short read for
    // the end would lose the rest, and with it, most likely, the closing line break.
    EXPECT_GT(maps.size(), 4096u);
    EXPECT_EQ(maps.back(), '\n');
}

TEST_F(UntrustedPaths, AnExportReplacesALinkAtItsNameAndNeverWritesThroughIt) {
#ifdef _WIN32
    GTEST_SKIP() << "symbolic links need privileges a Windows user seldom has";
#else
    fs::create_directory(folder / "outside");
    fs::create_directory(folder / "export");
    WriteFile(folder / "outside" / "victim", "precious");
    // Named as a killed save of the victim would leave it: not the export's to remove.
    const std::string besideVictim = "victim.tmp-" + korvat::testing::EndedProcessId() + "-1";
    WriteFile(folder / "outside" / besideVictim, "not the export's");
    struct Case {
        const char* name;
        Path pointsTo;
    };
    // A link to an existing file, one to a missing file, and one to itself. Writing through them
    // would overwrite the victim, create a file outside, and fail with an error, in that order.
    for (const Case& link : {Case{"MAIN.txt", folder / "outside" / "victim"},
                             Case{"AUD.txt", folder / "outside" / "created-by-a-dangling-link"},
                             Case{"LOOP.txt", folder / "export" / "LOOP.txt"}}) {
        const Path target = folder / "export" / link.name;
        fs::create_symlink(link.pointsTo, target);
        const WriteResult result = SafeWriteFile(target, "exported", kExport);
        EXPECT_TRUE(result.ReplacedLink) << link.name;
        EXPECT_FALSE(fs::is_symlink(target)) << link.name;
        EXPECT_EQ(ReadFile(target), "exported") << link.name;
    }
    // The two are the victim and the file beside it; a file created through the dangling link
    // would be the third.
    EXPECT_EQ(TakeSnapshot(folder / "outside").size(), 2u)
        << "nothing was created or removed outside";
    EXPECT_TRUE(fs::exists(folder / "outside" / besideVictim));
    EXPECT_EQ(TakeSnapshot(folder / "export").size(), 3u) << "the three exports, no temporary file";
    EXPECT_EQ(ReadFile(folder / "outside" / "victim"), "precious");
    // The first export left a regular file at this name, so the second has no link to report.
    EXPECT_FALSE(SafeWriteFile(folder / "export" / "MAIN.txt", "again", kExport).ReplacedLink);
#endif
}

TEST_F(UntrustedPaths, ASaveThroughALinkLoopGivesTheSystemsErrorAndKeepsTheLinks) {
#ifdef _WIN32
    GTEST_SKIP() << "symbolic links need privileges a Windows user seldom has";
#else
    fs::create_symlink("self.gxt", folder / "self.gxt");
    fs::create_symlink("b.gxt", folder / "a.gxt");
    fs::create_symlink("a.gxt", folder / "b.gxt");
    // A link to itself and a pair that point to each other. Both must end in the system's error,
    // reported with the name the caller gave, and not in endless following.
    for (const char* name : {"self.gxt", "a.gxt"}) {
        EXPECT_EQ(
            ErrorOf([&] { SafeWriteFile(folder / name, "new"); }),
            "Cannot open file " + PathText(folder / name) + ": Too many levels of symbolic links");
        EXPECT_TRUE(fs::is_symlink(folder / name));
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), fs::directory_iterator()), 3)
        << "no temporary file stays";
#endif
}

TEST_F(UntrustedPaths, AFileNameOfTheLongestLengthSaves) {
    // 251 + 4 = 255 bytes, the longest name common file systems take. Adding ".tmp-", an id and a
    // number to it would go over the limit, so the temporary file needs a shorter name. The
    // backup's name is as long and tests the same.
    const std::string name = std::string(251, 'n') + ".gxt";
    ASSERT_EQ(name.size(), 255u);
    SafeWriteFile(folder / name, "first");
    SafeWriteFile(folder / name, "second",
                  BackupRequest{folder / (std::string(251, 'n') + ".bak")});
    EXPECT_EQ(ReadFile(folder / name), "second");
    EXPECT_EQ(TakeSnapshot(folder.Path()).size(), 2u);
}

TEST_F(UntrustedPaths, MessagesNameTheUsersFileNeverTheTemporaryOne) {
    WriteFile(folder / "nb.gxt", "old");
    for (int step = 1; step <= 4; ++step) {  // create, write, flush, close of the temporary file
        // The seam goes on counting from one save to the next, so without a reset the step numbers
        // would no longer match the operations listed above.
        seam::Reset();
        seam::FailNthOperation(step);
        const std::string message = ErrorOf([&] { SafeWriteFile(folder / "nb.gxt", "new"); });
        // A save that did not fail gives an empty message, which has no match and fails here as
        // well.
        EXPECT_NE(message.find("file " + PathText(folder / "nb.gxt") + ": "), std::string::npos)
            << message;
        EXPECT_EQ(message.find(".tmp-"), std::string::npos) << message;
    }
}

TEST_F(UntrustedPaths, ControlCharactersInPathsAreEscapedInMessages) {
    const Path odd = folder / "line\nbreak\x1B[31m.gxt";
    const std::string shown = MessagePath(odd);
    // Only the end is compared, as the folder's path varies. Each control character becomes four,
    // so the length is 4 + 4 + 5 + 4 + 4 + 4 = 25. The next line checks the whole path.
    EXPECT_EQ(shown.substr(shown.size() - 25), "line\\x0Abreak\\x1B[31m.gxt");
    EXPECT_EQ(shown.find_first_of("\n\x1B"), std::string::npos);
    const std::string message = ErrorOf([&] { ReadWholeFile(odd); });
    // rfind with position 0 can match only at the start, so this is a test for the prefix; the
    // system's reason after it is left open.
    EXPECT_EQ(message.rfind("Cannot open file " + shown + ": ", 0), 0u) << message;
}

// The probe for a writable folder makes its file only where nothing stands:
// a file or a link found at its name is left as it is, never truncated or
// followed.
TEST(FolderProbe, CreatesOnlyWhereNothingStands) {
    TempFolder folder;
    WriteFile(folder / "found", "keep");
    std::vector<fs::path> taken = {folder / "found"};
#ifndef _WIN32
    fs::create_directory(folder / "elsewhere");
    WriteFile(folder / "elsewhere" / "settings", "keep");
    fs::create_symlink(folder / "elsewhere" / "settings", folder / "link");
    // Creating a file through a dangling link would make "none" in the other folder, so a plain
    // check that nothing exists at the name is not enough.
    fs::create_symlink(folder / "elsewhere" / "none", folder / "dangling");
    taken.push_back(folder / "link");
    taken.push_back(folder / "dangling");
#endif
    const auto before = TakeSnapshot(folder.Path());
    for (const fs::path& name : taken)
        EXPECT_EQ(platform::CreateEmptyFile(name), std::errc::file_exists) << name;
    EXPECT_EQ(TakeSnapshot(folder.Path()), before);

    // The function returns an error code, which is false when there was no error: here false means
    // created.
    EXPECT_FALSE(platform::CreateEmptyFile(folder / "new"));
    EXPECT_EQ(ReadFile(folder / "new"), "");
    // Removed so that the folder matches the earlier snapshot again, which the check after the
    // probe depends on.
    fs::remove(folder / "new");

    EXPECT_TRUE(CanCreateFileIn(folder.Path()));
    EXPECT_EQ(TakeSnapshot(folder.Path()), before) << "the probe's file is removed";
    EXPECT_FALSE(CanCreateFileIn(folder / "missing"));
    // A regular file given as the folder: nothing can be created in it, and the answer is false,
    // not an exception.
    EXPECT_FALSE(CanCreateFileIn(folder / "found"));
}

}  // namespace
}  // namespace korvat::files
