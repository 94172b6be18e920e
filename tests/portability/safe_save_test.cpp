// The safe save as each system replaces files, in a folder with a Cyrillic
// name. Backups, read-only files and folders through every layer that saves:
// tests/saving.
#include <gtest/gtest.h>

#include "base/errors.h"
#include "document/SA_GXT.h"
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

}  // namespace
}  // namespace korvat::testing
