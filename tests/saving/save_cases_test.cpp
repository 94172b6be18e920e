// The cases every save must get right, run through each layer that saves:
// the file layer, the document writer and the companion. A backup without a
// file to back up, a backup over an older backup, a folder that cannot be
// written and a file that may not be written.
//
// The last two mean something only for an ordinary user: as root (as in CI)
// they skip here, and ctest runs this program again as "nobody"
// (tests/saving/run_unprivileged.sh), where they run.
//
// The order of a save's durable steps is checked through the file layer's
// seam on every machine; tests/durability cuts the power for real where it
// can (root, loop devices).

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>

#ifndef _WIN32
#include <unistd.h>
#endif

#include "base/errors.h"
#include "cli/commands.h"
#include "document/SA_GXT.h"
#include "filesystem/fault_injection.h"
#include "filesystem/file_io.h"
#include "tests/support/folder_snapshot.h"
#include "tests/support/gxt_builders.h"
#include "tests/support/temp_folder.h"

namespace korvat::testing {
namespace {

namespace fs = std::filesystem;

bool Unprivileged() {
#ifdef _WIN32
    return true;
#else
    return geteuid() != 0;
#endif
}

const char* kAsRoot =
    "root may write anything; ctest runs this case again as nobody (save_cases_unprivileged)";

// One table MAIN with one entry, as the old file and as the companion's input.
GxtDocument Sample(const std::string& text) {
    return MakeDocument({MakeTable("MAIN", {{0x11111111, text}})});
}

std::string SampleBytes(const std::string& text) {
    GxtDocument doc = Sample(text);
    return SerializeGxt(doc);
}

const std::string kOlder = "an older backup";

struct Layer {
    const char* name;
    // Saves new bytes over `target`; the error shown to the user, or "".
    std::function<std::string(const fs::path& target, bool backup, const fs::path& inputs)> save;
};

std::string ErrorOf(const std::function<void()>& save) {
    try {
        save();
    } catch (const GxtError& error) {
        return error.what();
    }
    return "";
}

std::vector<Layer> Layers() {
    return {
        {"FileLayer",
         [](const fs::path& target, bool backup, const fs::path&) {
             std::optional<files::BackupRequest> request;
             if (backup) request = files::BackupRequest{BackupPath(target)};
             return ErrorOf([&] { files::SafeWriteFile(target, SampleBytes("new"), request); });
         }},
        {"Document",
         [](const fs::path& target, bool backup, const fs::path&) {
             GxtDocument doc = Sample("new");
             return ErrorOf([&] { WriteGxt(doc, target, backup); });
         }},
        {"Companion",
         [](const fs::path& target, bool backup, const fs::path& inputs) {
             WriteFile(inputs / "source.gxt", SampleBytes("old"));
             WriteFile(inputs / "MAIN.txt", "11111111 || new\r\n");
             std::vector<std::string> args = {"import", ToUtf8(inputs / "source.gxt"),
                                              ToUtf8(inputs / "MAIN.txt"), "--out", ToUtf8(target)};
             if (backup) args.push_back("--bak");
             std::ostringstream out;
             std::ostringstream err;
             cli::Context context{ConfigPlaces(inputs, {}, true), out, err};
             if (cli::RunCommandLine(args, context) == cli::kExitOk) return std::string();
             std::string message = err.str();
             if (message.rfind("korvat-gxt: ", 0) == 0) message.erase(0, 12);
             while (!message.empty() && message.back() == '\n') message.pop_back();
             return message.empty() ? std::string("failed without a message") : message;
         }},
    };
}

void PrintTo(const Layer& layer, std::ostream* out) { *out << layer.name; }

class SaveCases : public ::testing::TestWithParam<Layer> {
  protected:
    SaveCases() {
        fs::create_directory(inputs_);
        fs::create_directory(folder_);
    }
    ~SaveCases() override {
        std::error_code ignored;
        fs::permissions(folder_, fs::perms::owner_all, fs::perm_options::add, ignored);
    }

    std::string Save(bool backup) { return GetParam().save(target_, backup, inputs_); }
    // What the layer writes when nothing is in its way.
    std::string NewBytes() {
        TempFolder scratch;
        EXPECT_EQ(GetParam().save(scratch / "x.gxt", false, inputs_), "");
        return ReadFile(scratch / "x.gxt");
    }
    FolderSnapshot Snapshot() const { return TakeSnapshot(folder_); }

    TempFolder root_;
    fs::path inputs_ = root_ / u8"входные";
    fs::path folder_ = root_ / u8"папка перевода";
    fs::path target_ = folder_ / u8"перевод.gxt";
    fs::path backup_ = folder_ / u8"перевод.bak";
};

TEST_P(SaveCases, BackupWithoutAFileFailsAndWritesNothing) {
    WriteFile(backup_, kOlder);
    const FolderSnapshot before = Snapshot();
    EXPECT_EQ(Save(true), files::kBackupFailedMessage);
    EXPECT_EQ(Snapshot(), before) << DescribeDifference(before, Snapshot());
}

TEST_P(SaveCases, BackupOverAnOlderBackupKeepsThePreviousFile) {
    WriteFile(target_, SampleBytes("old"));
    WriteFile(backup_, kOlder);
    EXPECT_EQ(Save(true), "");
    EXPECT_EQ(ReadFile(target_), NewBytes());
    EXPECT_EQ(ReadFile(backup_), SampleBytes("old"));
    EXPECT_EQ(Snapshot().size(), 2u) << "no temporary file stays";
}

TEST_P(SaveCases, AFolderThatCannotBeWrittenIsReportedAndNothingChanges) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows ignores a folder's read-only attribute when files are made in it";
#else
    if (!Unprivileged()) GTEST_SKIP() << kAsRoot;
    WriteFile(target_, SampleBytes("old"));
    fs::permissions(folder_, fs::perms::owner_read | fs::perms::owner_exec);
    const FolderSnapshot before = Snapshot();
    for (const bool backup : {false, true}) {
        const std::string error = Save(backup);
        EXPECT_NE(error.find(files::PathText(target_)), std::string::npos)
            << "names the user's file: " << error;
        EXPECT_EQ(error.find(".tmp-"), std::string::npos) << error;
        EXPECT_EQ(Snapshot(), before);
    }
#endif
}

TEST_P(SaveCases, AFileTheUserMayNotWriteIsNotReplaced) {
    if (!Unprivileged()) GTEST_SKIP() << kAsRoot;
    WriteFile(target_, SampleBytes("old"));
    fs::permissions(target_,
                    fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    const FolderSnapshot before = Snapshot();
    for (const bool backup : {false, true}) {
        const std::string error = Save(backup);
        EXPECT_FALSE(error.empty()) << "a read-only file was replaced";
        EXPECT_EQ(Snapshot(), before);
    }
    fs::permissions(target_, fs::perms::owner_write, fs::perm_options::add);
}

namespace seam = files::testing;

std::string Described(const std::vector<seam::Operation>& steps) {
    static const char* const kNames[] = {"open",  "create", "read",   "write", "flush",      "sync",
                                         "close", "rename", "remove", "link",  "sync-folder"};
    std::string text;
    for (const seam::Operation step : steps) {
        text += text.empty() ? "" : " ";
        text += kNames[static_cast<int>(step)];
    }
    return text;
}

// What a power cut at any moment needs: bytes reach the disk before a name
// is given to them, and each rename reaches the disk (the folder's sync)
// before the next rename and before the save is over. Empty when the steps
// keep that, else what they break.
std::string DurableOrderBroken(const std::vector<seam::Operation>& steps) {
    bool unsyncedBytes = false;   // written since the last sync of a file
    bool unsyncedRename = false;  // renamed since the last sync of a folder
    int renames = 0;
    for (const seam::Operation step : steps) {
        switch (step) {
            case seam::Operation::Write:
                unsyncedBytes = true;
                break;
            case seam::Operation::SyncFile:
                unsyncedBytes = false;
                break;
            case seam::Operation::Rename:
                if (unsyncedBytes) return "a rename before the sync of the bytes it names";
                if (unsyncedRename) return "a rename before the folder's sync of the one before";
                unsyncedRename = true;
                ++renames;
                break;
            case seam::Operation::SyncFolder:
                unsyncedRename = false;
                break;
            default:
                break;
        }
    }
    if (renames == 0) return "no rename: the new bytes never took the file's name";
    if (unsyncedRename) return "the last rename is never synced";
    return "";
}

TEST_P(SaveCases, EverySaveMakesItsStepsDurableInOrder) {
    struct Arrangement {
        const char* what;
        bool oldFile, olderBackup, backup;
    };
    const Arrangement arrangements[] = {
        {"a new file", false, false, false},
        {"over the old file", true, false, false},
        {"over the old file beside a backup", true, true, false},
        {"with a backup", true, false, true},
        {"with a backup over an older one", true, true, true},
    };
    for (const Arrangement& a : arrangements) {
        fs::remove_all(folder_);
        fs::create_directory(folder_);
        if (a.oldFile) WriteFile(target_, SampleBytes("old"));
        if (a.olderBackup) WriteFile(backup_, kOlder);
        seam::Reset();
        seam::StartRecording();
        const std::string error = Save(a.backup);
        const std::vector<seam::Operation> steps = seam::RecordedOperations();
        seam::Reset();
        ASSERT_EQ(error, "") << a.what;
        const int renames =
            static_cast<int>(std::count(steps.begin(), steps.end(), seam::Operation::Rename));
        EXPECT_EQ(renames, a.backup ? 2 : 1) << a.what << ": " << Described(steps);
        EXPECT_EQ(DurableOrderBroken(steps), "") << a.what << ": " << Described(steps);
    }
}

INSTANTIATE_TEST_SUITE_P(Layers, SaveCases, ::testing::ValuesIn(Layers()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace korvat::testing
