// A save or an export killed at each of its file operations in turn, as a
// crash or a kill would end it: whatever step it dies at, the target's name
// holds exactly the old or the new bytes and the ".bak" exactly the older or
// the old ones; a temporary file left behind is never readable by more users
// than the file itself; and the next save removes it.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>

#ifndef _WIN32
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include "base/errors.h"
#include "filesystem/fault_injection.h"
#include "filesystem/file_io.h"
#include "tests/support/temp_folder.h"

namespace korvat::files {
namespace {

namespace fs = std::filesystem;
namespace seam = files::testing;
using korvat::testing::ReadFile;
using korvat::testing::TempFolder;
using korvat::testing::WriteFile;

const std::string kOlder = "the backup of the version before";
const std::string kOld = "the previous version";
const std::string kNew = "the new version, longer than the old one";

// How the file is written: a save of the user's file, one export, or one of
// an export of many files (stale temporaries removed for all of them first).
enum class Writer { Save, Export, ExportOfMany };

struct KillCase {
    const char* name;
    bool oldBackup;
    bool backup;
    Writer writer = Writer::Save;
};

void PrintTo(const KillCase& c, std::ostream* out) { *out << c.name; }

class InterruptedSave : public ::testing::TestWithParam<KillCase> {
  protected:
    void SetUp() override { seam::Reset(); }
    void TearDown() override { seam::Reset(); }

    void Arrange(const Path& dir) const {
        WriteFile(dir / "t.gxt", kOld);
        fs::permissions(dir / "t.gxt", fs::perms::owner_read | fs::perms::owner_write);
        if (GetParam().oldBackup) {
            WriteFile(dir / "t.bak", kOlder);
            fs::permissions(dir / "t.bak", fs::perms::owner_read | fs::perms::owner_write);
        }
    }
    void Save(const Path& dir) const {
        if (GetParam().writer == Writer::Export) {
            SafeWriteFile(dir / "t.gxt", kNew, kExportWrite);
            return;
        }
        if (GetParam().writer == Writer::ExportOfMany) {
            const std::vector<Path> files = {dir / "t.gxt", dir / "u.gxt"};
            RemoveStaleTemporaries(files);
            SafeWriteFile(files[0], kNew, kExportOfManyWrite);
            return;
        }
        std::optional<BackupRequest> backup;
        if (GetParam().backup) backup = BackupRequest{dir / "t.bak"};
        SafeWriteFile(dir / "t.gxt", kNew, backup);
    }
    std::vector<std::string> AcceptableBackups() const {
        std::vector<std::string> states;
        if (GetParam().oldBackup) states.push_back(kOlder);
        if (GetParam().backup) states.push_back(kOld);
        return states;
    }
};

#ifndef _WIN32
// Runs the save in a child process that the seam kills before operation n;
// true when the child ran to its end instead.
bool SaveKilledAt(int n, const std::function<void()>& save) {
    const pid_t child = fork();
    if (child == 0) {
        seam::Reset();
        seam::FailNthOperation(n, seam::Fault::Kill);
        try {
            save();
        } catch (...) {
            _exit(2);
        }
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return !(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
}
#endif

TEST_P(InterruptedSave, EveryStepLeavesWholeVersionsAndNoReadableTemporaryFile) {
#ifdef _WIN32
    GTEST_SKIP() << "the walk kills a forked child; Windows has no fork";
#else
    int operations = 0;
    {
        TempFolder dir;
        Arrange(dir.Path());
        seam::Reset();
        Save(dir.Path());
        operations = seam::OperationCount();
    }
    ASSERT_GT(operations, 0);
    for (int n = 1; n <= operations + 1; ++n) {
        TempFolder dir;
        Arrange(dir.Path());
        const bool finished = SaveKilledAt(n, [&] { Save(dir.Path()); });
        EXPECT_EQ(finished, n > operations) << "killed before operation " << n;
        const std::string step =
            "killed before operation " + std::to_string(n) + " of " + std::to_string(operations);

        const std::string target = ReadFile(dir / "t.gxt");
        EXPECT_TRUE(target == kOld || target == kNew)
            << step << ": the target holds \"" << target << '"';
        const auto backups = AcceptableBackups();
        if (!fs::exists(dir / "t.bak")) {
            EXPECT_FALSE(GetParam().oldBackup) << step << ": the .bak is gone";
        } else {
            const std::string backup = ReadFile(dir / "t.bak");
            EXPECT_TRUE(std::find(backups.begin(), backups.end(), backup) != backups.end())
                << step << ": the .bak holds \"" << backup << '"';
        }
        for (const auto& entry : fs::directory_iterator(dir.Path())) {
            const auto others = fs::perms::group_all | fs::perms::others_all;
            EXPECT_EQ(entry.status().permissions() & others, fs::perms::none)
                << step << ": " << entry.path().filename() << " may be read by others";
        }

        // The next save of the file clears what the killed one left.
        seam::Reset();
        Save(dir.Path());
        EXPECT_EQ(ReadFile(dir / "t.gxt"), kNew) << step;
        const std::size_t expected = GetParam().backup || GetParam().oldBackup ? 2 : 1;
        EXPECT_EQ(static_cast<std::size_t>(
                      std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator())),
                  expected)
            << step << ": a stale temporary file stayed";
    }
#endif
}

INSTANTIATE_TEST_SUITE_P(
    Saves, InterruptedSave,
    ::testing::Values(KillCase{"Replace", false, false},
                      KillCase{"ReplaceBesideBackup", true, false}, KillCase{"Backup", false, true},
                      KillCase{"BackupOverOldBackup", true, true},
                      KillCase{"Export", false, false, Writer::Export},
                      KillCase{"ExportOfMany", false, false, Writer::ExportOfMany}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace korvat::files
