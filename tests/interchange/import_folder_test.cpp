// The files a folder stands for in an import, and the folders refused whole.
#include "interchange/import_folder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "filesystem/file_io.h"
#include "tests/support/temp_folder.h"

namespace korvat {
namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

Names FileNames(const ImportFolderFiles& listed) {
    Names names;
    for (const fs::path& file : listed.Files) names.push_back(files::PathText(file.filename()));
    return names;
}

TEST(ImportFolder, TakesTheFilesWithTheExtensionsInNameOrder) {
    testing::TempFolder folder;
    folder.Put("MAIN.txt", "");
    folder.Put("AUD.NTXT", "");
    folder.Put("notes.md", "");
    folder.Put("\xD0\xBC\xD0\xB5\xD0\xBD\xD1\x8E.txt", "");  // меню.txt
    fs::create_directory(folder / "sub.txt");                // a folder: not a file
#ifndef _WIN32
    fs::create_symlink(folder / "MAIN.txt", folder / "LINKED.txt");  // a link to a file counts
    fs::create_symlink(folder / "missing.md", folder / "other.md");  // not an import's name
#endif
    const ImportFolderFiles listed = ListImportFolder(folder.Path(), {".txt", ".ntxt"});
    EXPECT_EQ(listed.Refusal, "");
#ifndef _WIN32
    EXPECT_EQ(FileNames(listed), (Names{"AUD.NTXT", "LINKED.txt", "MAIN.txt",
                                        "\xD0\xBC\xD0\xB5\xD0\xBD\xD1\x8E.txt"}));
#else
    EXPECT_EQ(FileNames(listed),
              (Names{"AUD.NTXT", "MAIN.txt", "\xD0\xBC\xD0\xB5\xD0\xBD\xD1\x8E.txt"}));
#endif
    EXPECT_EQ(ListImportFolder(folder / "sub.txt", {".txt", ".ntxt"}).Refusal,
              files::PathText(folder / "sub.txt") + ": the folder holds no .txt or .ntxt file");
}

// Names that differ only in letter case would all go into one table, each
// over the one before; a link that leads nowhere is a file that is not there.
TEST(ImportFolder, CaseOnlyTwinsAndLinksThatLeadNowhereAreRefusedWhole) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows folders hold no two names that differ only in letter case";
#else
    struct Case {
        const char* what;
        Names files;
        Names links;  // each to a name that does not exist, or to itself
        std::string refusal;
    };
    const Case cases[] = {
        {"Latin twins",
         {"MAIN.txt", "Main.TXT", "main.txt", "AUD.txt"},
         {},
         "names that differ only in letter case: MAIN.txt, Main.TXT, main.txt"},
        {"Cyrillic twins, as the table lookup folds them",
         {"\xD0\xBC\xD0\xB5\xD0\xBD\xD1\x8E.txt", "\xD0\x9C\xD0\x95\xD0\x9D\xD0\xAE.txt"},
         {},
         "names that differ only in letter case: \xD0\x9C\xD0\x95\xD0\x9D\xD0\xAE.txt, "
         "\xD0\xBC\xD0\xB5\xD0\xBD\xD1\x8E.txt"},
        {"links",
         {"AUD.txt"},
         {"GONE.ntxt", "LOOP.txt"},
         "links that lead nowhere: GONE.ntxt, LOOP.txt"},
        {"both",
         {"a.txt", "A.txt"},
         {"b.txt"},
         "names that differ only in letter case: A.txt, a.txt; links that lead nowhere: b.txt"},
    };
    for (const Case& c : cases) {
        testing::TempFolder folder;
        for (const std::string& name : c.files) folder.Put(name, "");
        for (const std::string& name : c.links)
            fs::create_symlink(name == "LOOP.txt" ? name : "missing-" + name, folder / name);
        const ImportFolderFiles listed = ListImportFolder(folder.Path(), {".txt", ".ntxt"});
        EXPECT_EQ(listed.Refusal,
                  files::PathText(folder.Path()) + ": " + c.refusal + "; nothing was imported")
            << c.what;
        EXPECT_TRUE(listed.Files.empty()) << c.what;
    }
#endif
}

}  // namespace
}  // namespace korvat
