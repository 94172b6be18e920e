// A save that returned survives a power cut: a small ext4 file system on a
// loop device takes a save, is then shut down without its journal being
// flushed (as a power cut leaves it), and is mounted again: the new bytes
// must be there, and the ".bak" must hold the old ones.
//
// Needs root, a free loop device and xfs_io (Debian's xfsprogs); skipped,
// with the reason, where any is missing.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#ifndef _WIN32
#include <unistd.h>
#endif

#include "filesystem/file_io.h"
#include "tests/support/temp_folder.h"

namespace korvat::files {
namespace {

namespace fs = std::filesystem;
using korvat::testing::ReadFile;
using korvat::testing::TempFolder;

#ifndef _WIN32
std::string Quoted(const Path& path) { return "'" + path.string() + "'"; }

// Runs a shell command quietly; true on success.
bool Run(const std::string& command) {
    return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
}

std::string Output(const std::string& command) {
    std::string text;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[256];
        while (fgets(buffer, sizeof buffer, pipe) != nullptr) text += buffer;
        pclose(pipe);
    }
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    return text;
}

// Why the test cannot run here, or empty.
std::string MissingPrerequisite() {
    if (geteuid() != 0) return "needs root to attach a loop device and mount it";
    for (const char* tool : {"losetup", "mkfs.ext4", "mount", "umount", "xfs_io"}) {
        if (!Run(std::string("command -v ") + tool)) return std::string("needs ") + tool;
    }
    if (!fs::exists("/dev/loop-control") && !fs::exists("/dev/loop0"))
        return "no loop devices here";
    return "";
}

// An ext4 image attached to a loop device and mounted; undone in reverse.
class LoopFileSystem {
  public:
    explicit LoopFileSystem(const Path& work) : image_(work / "fs.img"), mountPoint_(work / "mnt") {
        fs::create_directory(mountPoint_);
        { std::ofstream(image_, std::ios::binary).close(); }
        fs::resize_file(image_, 32 << 20);
        if (!Run("mkfs.ext4 -q -F " + Quoted(image_))) return;
        device_ = Output("losetup -f --show " + Quoted(image_));
        if (device_.empty()) return;
        mounted_ = Mount();
    }
    ~LoopFileSystem() {
        if (mounted_) Run("umount " + Quoted(mountPoint_));
        if (!device_.empty()) Run("losetup -d " + device_);
    }
    LoopFileSystem(const LoopFileSystem&) = delete;
    LoopFileSystem& operator=(const LoopFileSystem&) = delete;

    bool Ready() const { return mounted_; }
    const Path& Root() const { return mountPoint_; }

    // Everything written so far reaches the disk, as an earlier session's
    // file would have.
    bool SyncAll() const { return Run("sync -f " + Quoted(mountPoint_)); }

    // Stops the file system at once without flushing its journal: what was
    // not yet committed is lost, as in a power cut.
    bool CutPower() const { return Run("xfs_io -x -c shutdown " + Quoted(mountPoint_)); }

    bool Remount() {
        mounted_ = !Run("umount " + Quoted(mountPoint_));
        if (mounted_) return false;
        mounted_ = Mount();
        return mounted_;
    }

  private:
    bool Mount() const { return Run("mount -t ext4 " + device_ + " " + Quoted(mountPoint_)); }

    Path image_;
    Path mountPoint_;
    std::string device_;
    bool mounted_ = false;
};
#endif

TEST(PowerCut, ASaveThatReturnedSurvivesAShutdownWithoutJournalFlush) {
#ifdef _WIN32
    GTEST_SKIP() << "needs a Linux loop device";
#else
    if (const std::string missing = MissingPrerequisite(); !missing.empty())
        GTEST_SKIP() << missing;
    TempFolder work;
    LoopFileSystem disk(work.Path());
    if (!disk.Ready()) GTEST_SKIP() << "the loop device could not be attached or mounted here";

    const Path plain = disk.Root() / "plain.gxt";
    const Path kept = disk.Root() / "kept.gxt";
    SafeWriteFile(plain, "the old version of plain.gxt");
    SafeWriteFile(kept, "the old version of kept.gxt");
    ASSERT_TRUE(disk.SyncAll());

    SafeWriteFile(plain, "the new version of plain.gxt, saved just before the power cut");
    SafeWriteFile(kept, "the new version of kept.gxt", BackupRequest{disk.Root() / "kept.bak"});
    ASSERT_TRUE(disk.CutPower()) << "xfs_io could not shut the file system down";
    ASSERT_TRUE(disk.Remount());

    EXPECT_EQ(ReadFile(plain), "the new version of plain.gxt, saved just before the power cut");
    EXPECT_EQ(ReadFile(kept), "the new version of kept.gxt");
    EXPECT_EQ(ReadFile(disk.Root() / "kept.bak"), "the old version of kept.gxt");
#endif
}

}  // namespace
}  // namespace korvat::files
