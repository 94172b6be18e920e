// The safe save as each system replaces files: over an existing file, over a
// read-only one, in a folder that cannot be written, and with a ".bak".
#include <gtest/gtest.h>

#include "document/SA_GXT.h"
#include "filesystem/errors.h"
#include "filesystem/file_io.h"
#include "scratch_folder.h"

namespace korvat::testing {
namespace {
namespace fs = std::filesystem;

std::vector<fs::path> Entries(const fs::path& folder) {
    std::vector<fs::path> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(SafeSaveTest, ReplacesAnExistingFileAndLeavesNoTemporaryFile) {
    CyrillicFolder folder;
    const auto target = folder / u8"сохранение.gxt";
    WriteFile(target, "old contents that are longer");
    files::SafeWriteFile(target, "new\r\n");
    EXPECT_EQ(ReadFile(target), "new\r\n");
    EXPECT_EQ(Entries(folder.Path()), std::vector<fs::path>{u8"сохранение.gxt"});
}

TEST(SafeSaveTest, ReadOnlyFileIsNotReplaced) {
#ifndef _WIN32
    GTEST_SKIP() << "on POSIX systems the folder, not the file's own mode, decides whether a "
                    "file may be replaced; see FolderThatCannotBeWrittenFailsCleanly";
#endif
    CyrillicFolder folder;
    const auto target = folder / u8"только чтение.gxt";
    WriteFile(target, "keep");
    fs::permissions(target, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    EXPECT_THROW(files::SafeWriteFile(target, "new"), GxtError);
    fs::permissions(target, fs::perms::owner_write, fs::perm_options::add);
    EXPECT_EQ(ReadFile(target), "keep");
    EXPECT_EQ(Entries(folder.Path()), std::vector<fs::path>{u8"только чтение.gxt"});
}

TEST(SafeSaveTest, FolderThatCannotBeWrittenFailsCleanly) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows ignores the read-only attribute of folders for new files";
#else
    if (PermissionsAreIgnored())
        GTEST_SKIP() << "running as root: permissions do not protect the folder";
    CyrillicFolder folder;
    const auto target = folder / u8"сохранение.gxt";
    WriteFile(target, "keep");
    fs::permissions(folder.Path(), fs::perms::owner_write, fs::perm_options::remove);
    EXPECT_THROW(files::SafeWriteFile(target, "new"), GxtError);
    fs::permissions(folder.Path(), fs::perms::owner_write, fs::perm_options::add);
    EXPECT_EQ(ReadFile(target), "keep");
    EXPECT_EQ(Entries(folder.Path()), std::vector<fs::path>{u8"сохранение.gxt"});
#endif
}

GxtDocument OneEntry(const std::string& text) {
    GxtDocument doc;
    TTable table;
    std::copy_n("MAIN", 4, table.Name);
    table.AddKey(0x11111111, text);
    table.Order.push_back(0);
    doc.Tables.push_back(table);
    return doc;
}

TEST(SafeSaveTest, BackupReplacesAnExistingBak) {
    CyrillicFolder folder;
    const auto target = folder / u8"сохранение.gxt";
    const auto backup = folder / u8"сохранение.bak";
    EXPECT_EQ(BackupPath(target), backup);
    GxtDocument first = OneEntry("first");
    const std::string firstBytes = SerializeGxt(first);
    WriteFile(target, firstBytes);
    WriteFile(backup, "an older backup");
    GxtDocument second = OneEntry("second");
    WriteGxt(second, target, true);
    EXPECT_EQ(ReadFile(backup), firstBytes);
    EXPECT_EQ(ReadFile(target), SerializeGxt(second));
    EXPECT_EQ(Entries(folder.Path()),
              (std::vector<fs::path>{u8"сохранение.bak", u8"сохранение.gxt"}));
}

TEST(SafeSaveTest, BackupOfAMissingFileWritesNothing) {
    CyrillicFolder folder;
    GxtDocument doc = OneEntry("x");
    try {
        WriteGxt(doc, folder / u8"нет.gxt", true);
        FAIL() << "no error";
    } catch (const GxtError& error) {
        EXPECT_STREQ(error.what(), files::kBackupFailedMessage);
    }
    EXPECT_TRUE(fs::is_empty(folder.Path()));
}

}  // namespace
}  // namespace korvat::testing
