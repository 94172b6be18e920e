// Reading, writing in place and the failure seam of the file layer.

#include "filesystem/file_io.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "base/errors.h"
#include "filesystem/fault_injection.h"
#include "tests/support/temp_folder.h"

#ifdef __linux__
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace korvat::files {
namespace {

using korvat::testing::ReadFile;
using korvat::testing::TempFolder;
using korvat::testing::WriteFile;
using ::testing::HasSubstr;
namespace seam = files::testing;

class FileIo : public ::testing::Test {
  protected:
    void SetUp() override { seam::Reset(); }
    void TearDown() override { seam::Reset(); }
    TempFolder folder;
};

// Gives the message of a GxtError, or an empty string when the action throws nothing. Other
// exception types pass through and fail the test.
std::string ErrorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const GxtError& error) {
        return error.what();
    }
    return "";
}

TEST_F(FileIo, ReadsEveryByteAsStored) {
    std::string bytes = "A\r\nB\0\x1A\xFF end";
    bytes.push_back('\0');
    WriteFile(folder / "data.bin", bytes);
    EXPECT_EQ(ReadWholeFile(folder / "data.bin"), bytes);
    EXPECT_EQ(TryReadWholeFile(folder / "data.bin"), bytes);
    EXPECT_EQ(FileSize(folder / "data.bin"), bytes.size());
    WriteFile(folder / "empty", "");
    // An empty file is a valid result, not an error.
    EXPECT_EQ(ReadWholeFile(folder / "empty"), "");
}

// Files whose size the system reports as 0 whatever they hold are read to
// their end all the same, past the first read's room too.
TEST_F(FileIo, FilesReportedEmptyAreReadToTheirEnd) {
#ifdef __linux__
    for (const char* name : {"/proc/self/cmdline", "/proc/self/environ"}) {
        ASSERT_EQ(FileSize(name), 0u) << name;
        const std::string bytes = ReadWholeFile(name);
        EXPECT_FALSE(bytes.empty()) << name;
        EXPECT_EQ(bytes, ReadFile(name)) << name;
    }
    // Pages of alternating protection: one line each in the process's map,
    // which then holds far more than the buffer's first growth.
    constexpr std::size_t kPages = 128;
    const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    void* pages = mmap(nullptr, kPages * page, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(pages, MAP_FAILED);
    for (std::size_t p = 0; p < kPages; p += 2)
        mprotect(static_cast<char*>(pages) + p * page, page, PROT_NONE);
    const std::string maps = ReadWholeFile("/proc/self/maps");
    munmap(pages, kPages * page);
    EXPECT_GT(maps.size(), 8192u);
    EXPECT_EQ(maps.back(), '\n') << "read to the end of its last line";
#else
    GTEST_SKIP() << "no files reported empty with bytes in them here";
#endif
}

TEST_F(FileIo, MissingFileIsReportedWithPathAndReason) {
    const Path missing = folder / "missing.gxt";
    EXPECT_EQ(ErrorOf([&] { ReadWholeFile(missing); }),
              "Cannot open file " + PathText(missing) + ": No such file or directory");
    // The Try form reports the same failure as an empty optional instead of throwing.
    EXPECT_EQ(TryReadWholeFile(missing), std::nullopt);
    EXPECT_FALSE(FileExists(missing));
    EXPECT_EQ(FileSize(missing), std::nullopt);
    EXPECT_THROW(ReadWholeFile(folder.Path()), GxtError) << "a folder is no file";
    EXPECT_THROW(SafeWriteFile(folder.Path(), "x"), GxtError);
    EXPECT_TRUE(std::filesystem::is_directory(folder.Path()));
}

TEST_F(FileIo, CyrillicFolderNamesWork) {
    const Path dir = folder / Path(u8"Перевод игры");
    std::filesystem::create_directory(dir);
    const Path file = dir / Path(u8"текст.gxt");
    SafeWriteFile(file, "bytes");
    EXPECT_TRUE(FileExists(file));
    EXPECT_EQ(ReadWholeFile(file), "bytes");
    EXPECT_THAT(PathText(file), HasSubstr("Перевод игры"));
    EXPECT_THAT(PathText(file), ::testing::EndsWith("текст.gxt"));
}

TEST_F(FileIo, WriteAtOverwritesInPlaceAndNeverCreates) {
    WriteFile(folder / "dict", "0123456789");
    WriteAt(folder / "dict", 3, "ab");
    WriteAt(folder / "dict", 9, "XYZ");
    // "ab" at 3 replaces the digits 3 and 4. "XYZ" at 9 replaces the 9 and runs two bytes past the
    // old end, so the file grows from 10 to 12 bytes.
    EXPECT_EQ(ReadFile(folder / "dict"), "012ab5678XYZ");
    EXPECT_THROW(WriteAt(folder / "none", 0, "x"), GxtError);
    EXPECT_FALSE(FileExists(folder / "none"));
}

TEST_F(FileIo, SeamFailsExactlyTheNthOperation) {
    WriteFile(folder / "a", "abc");
    ReadWholeFile(folder / "a");
    // This has to be the number of steps of one read alone, since the loop expects a throw for
    // every n up to it.
    const int perRead = seam::OperationCount();
    ASSERT_GT(perRead, 0);
    for (int n = 1; n <= perRead; ++n) {
        // Clears the previous round's count and recorded failure before the next one is armed.
        seam::Reset();
        seam::FailNthOperation(n);
        EXPECT_THROW(ReadWholeFile(folder / "a"), GxtError) << n;
        EXPECT_FALSE(seam::LastInjectedFailure().empty());
        // The seam fires once; the next call goes through.
        EXPECT_EQ(ReadWholeFile(folder / "a"), "abc");
    }
    seam::Reset();
    // One past the last step: the armed failure is never reached, so the read succeeds and no
    // failure is recorded.
    seam::FailNthOperation(perRead + 1);
    EXPECT_EQ(ReadWholeFile(folder / "a"), "abc");
    EXPECT_TRUE(seam::LastInjectedFailure().empty());
}

TEST_F(FileIo, InjectedFailureReadsLikeTheSystemsOwn) {
    WriteFile(folder / "a", "abc");
    seam::FailNthOperation(1);
    EXPECT_EQ(ErrorOf([&] { ReadWholeFile(folder / "a"); }),
              "Cannot open file " + PathText(folder / "a") + ": Permission denied");
    EXPECT_EQ(seam::LastInjectedFailure(), "open");
    // The number counts from this call, not from the last reset. The open passes as operation 1
    // and the read fails as operation 2, which gives the other message.
    seam::FailNthOperation(2);
    EXPECT_EQ(ErrorOf([&] { ReadWholeFile(folder / "a"); }),
              "Cannot read file " + PathText(folder / "a") + ": Input/output error");
}

// Another program makes the file larger or smaller while it is read (after
// it was opened, before its bytes are read): the read stops at the size seen
// at open, or for a file that was empty then at a margin, and reports the
// file as changed instead of giving bytes of neither version.
TEST_F(FileIo, AFileThatChangesSizeWhileReadIsReportedAsChanged) {
    constexpr std::size_t kMiB = std::size_t{1} << 20;
    struct Case {
        const char* name;
        std::size_t before;
        std::size_t after;
    };
    const Case cases[] = {
        {"grows by a byte", 3 * kMiB, 3 * kMiB + 1},
        {"grows by far", 3 * kMiB, 40 * kMiB},
        {"shrinks", 3 * kMiB, kMiB},
        {"shrinks by a byte", 5, 4},
        {"empties", 3 * kMiB, 0},
        {"was empty and grows past the margin", 0, 17 * kMiB},
    };
    const Path file = folder / "changing.gxt";
    for (const Case& c : cases) {
        WriteFile(file, std::string(c.before, 'a'));
        seam::BeforeNextOperation(seam::Operation::Read,
                                  [&] { std::filesystem::resize_file(file, c.after); });
        EXPECT_EQ(ErrorOf([&] { ReadWholeFile(file); }),
                  "Cannot read file " + PathText(file) + ": The file changed while it was read")
            << c.name;
        const std::string now = std::string(std::min(c.before, c.after), 'a') +
                                std::string(c.after > c.before ? c.after - c.before : 0, '\0');
        EXPECT_TRUE(TryReadWholeFile(file) == now) << c.name << ": read again as it is now";
    }
    // A file empty at open that another program fills within the margin
    // reads as procfs files do: to its end.
    WriteFile(file, "");
    seam::BeforeNextOperation(seam::Operation::Read, [&] { WriteFile(file, "filled"); });
    EXPECT_EQ(ReadWholeFile(file), "filled");
}

}  // namespace
}  // namespace korvat::files
