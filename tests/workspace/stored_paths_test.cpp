// Paths in the settings file: the Windows-1251 key as before, and a UTF-8
// copy that keeps what Windows-1251 cannot hold, read only while the key
// still agrees with it.

#include "workspace/stored_paths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/temp_folder.h"
#include "workspace/ini_file.h"

namespace korvat {
namespace {

using testing::FromUtf8;
using testing::ReadFile;
using testing::TempFolder;
using testing::WriteFile;

// Checks paths kept twice in an ini file: as Windows-1251 bytes under their own key or list
// section, and as UTF-8 under UTF8PATHS. The tests either write through the storing functions or
// lay down the file's raw bytes, then read back, mostly through a fresh IniFile, so that what
// counts is what reached the disk. Together they fix the rule that the key decides and the copy
// only adds what the key cannot express.
class StoredPaths : public ::testing::Test {
  protected:
    std::filesystem::path Ini() const { return folder_ / "Korvat_Editor.ini"; }
    // The file as another run of the program reads it.
    IniFile Reread() const { return IniFile(Ini()); }

    TempFolder folder_;
};

TEST_F(StoredPaths, EveryPathComesBackAfterARestartAndTheKeyHoldsWhatWindows1251Can) {
    struct Case {
        const char* utf8;
        std::optional<std::string> key;  // the Windows-1251 key's bytes, nullopt: no key
    };
    // One character outside Windows-1251 drops the whole key: «, Ё and № fit, but é does not, so
    // no shortened or altered path is left there.
    const Case cases[] = {
        {"/games/sa/american.gxt", "/games/sa/american.gxt"},
        {"/игры/перевод.gxt", "/\xE8\xE3\xF0\xFB/\xEF\xE5\xF0\xE5\xE2\xEE\xE4.gxt"},
        {"/Café «Ё» №1/text.gxt", std::nullopt},
        {"/日本/text.gxt", std::nullopt},
    };
    for (const Case& c : cases) {
        {
            // All cases share one file, so a path without a key must also remove the key written
            // by the case before it: after /игры/перевод.gxt the ORIGINAL section has to end up
            // empty.
            IniFile ini(Ini());
            WriteStoredPath(ini, "ORIGINAL", "File", FromUtf8(c.utf8));
            ini.Save();
        }
        const IniFile ini = Reread();
        EXPECT_EQ(ReadStoredPath(ini, "ORIGINAL", "File"), FromUtf8(c.utf8)) << c.utf8;
        if (c.key)
            EXPECT_EQ(ini.ReadString("ORIGINAL", "File", "?"), *c.key) << c.utf8;
        else
            EXPECT_TRUE(ini.ReadSectionKeys("ORIGINAL").empty()) << c.utf8;
        EXPECT_EQ(ini.ReadString(kUtf8PathsSection, "ORIGINAL.File", ""), c.utf8);
    }
}

TEST_F(StoredPaths, AKeyChangedOrRemovedByAnotherProgramWinsOverItsCopy) {
    WriteFile(Ini(), "[ORIGINAL]\r\nFile=/new.gxt\r\n[UTF8PATHS]\r\nORIGINAL.File=/old.gxt\r\n");
    EXPECT_EQ(ReadStoredPath(Reread(), "ORIGINAL", "File"), std::filesystem::path("/new.gxt"));

    // /old.gxt fits in Windows-1251, so a key would have been written along with this copy; a
    // missing key therefore means it was removed. For /日本/text.gxt a missing key is expected and
    // the copy is used.
    WriteFile(Ini(), "[UTF8PATHS]\r\nORIGINAL.File=/old.gxt\r\n");
    EXPECT_EQ(ReadStoredPath(Reread(), "ORIGINAL", "File"), std::nullopt);

    // A copy that is not UTF-8 is no copy.
    WriteFile(Ini(), "[ORIGINAL]\r\nFile=/a.gxt\r\n[UTF8PATHS]\r\nORIGINAL.File=/\xE8.gxt\r\n");
    EXPECT_EQ(ReadStoredPath(Reread(), "ORIGINAL", "File"), std::filesystem::path("/a.gxt"));
}

TEST_F(StoredPaths, ErasingRemovesTheKeyAndItsCopyAndLeavesOtherCopies) {
    WriteFile(Ini(),
              "[ORIGINAL]\r\nFile=/o.gxt\r\n[EDITOR]\r\nRules=/r.txt\r\n"
              "[UTF8PATHS]\r\nORIGINAL.File=/o.gxt\r\nEDITOR.Rules=/r.txt\r\n");
    IniFile ini(Ini());
    EraseStoredPath(ini, "ORIGINAL", "File");
    EXPECT_EQ(ReadStoredPath(ini, "ORIGINAL", "File"), std::nullopt);
    EXPECT_EQ(ReadStoredPath(ini, "EDITOR", "Rules"), std::filesystem::path("/r.txt"));
    EraseStoredPath(ini, "EDITOR", "Rules");
    ini.Save();
    // Removing the last copy takes the UTF8PATHS header with it, while the emptied ORIGINAL and
    // EDITOR headers stay.
    EXPECT_EQ(ReadFile(Ini()), "[ORIGINAL]\r\n[EDITOR]\r\n");
}

TEST_F(StoredPaths, TheWholeListIsKeptInOrderAndTheSectionHoldsWhatWindows1251Can) {
    const std::vector<std::filesystem::path> list = {FromUtf8("/Café «Ё» №1/a.gxt"), "/b.gxt",
                                                     FromUtf8("/日本/c.gxt"), FromUtf8("/д.gxt")};
    {
        IniFile ini(Ini());
        WriteStoredPathList(ini, "FILES", list);
        ini.Save();
    }
    const IniFile ini = Reread();
    EXPECT_EQ(ReadStoredPathList(ini, "FILES"), list);
    // Two of the four paths fit, and they are numbered without gaps: /b.gxt, second in the list,
    // is key 0, and /д.gxt, fourth, is key 1.
    const IniFile::KeyValues files = {{"0", "/b.gxt"}, {"1", "/\xE4.gxt"}};
    EXPECT_EQ(ini.ReadSection("FILES"), files);

    // A shorter list replaces every copy of the longer one.
    IniFile shorter(Ini());
    WriteStoredPathList(shorter, "FILES", {"/b.gxt"});
    EXPECT_EQ(ReadStoredPathList(shorter, "FILES"), std::vector<std::filesystem::path>{"/b.gxt"});
    EXPECT_EQ(shorter.ReadSectionKeys(kUtf8PathsSection), std::vector<std::string>{"FILES.0"});
}

TEST_F(StoredPaths, AListSectionChangedElsewhereIsReadAsItStands) {
    const std::string copies =
        "[UTF8PATHS]\r\nFILES.0=/b.gxt\r\nFILES.1=/\xE6\x97\xA5.gxt\r\nFILES.2=/c.gxt\r\n";
    struct Case {
        const char* files;
        std::vector<std::filesystem::path> read;
    };
    // The copies without /日.gxt give /b.gxt, /c.gxt. Only a section equal to that, in the same
    // order, brings back the full list; otherwise the section alone is read and /日.gxt is dropped.
    const Case cases[] = {
        {"0=/b.gxt\r\n1=/c.gxt\r\n", {"/b.gxt", FromUtf8("/日.gxt"), "/c.gxt"}},
        {"0=/c.gxt\r\n1=/b.gxt\r\n", {"/c.gxt", "/b.gxt"}},                        // reordered
        {"0=/b.gxt\r\n1=/c.gxt\r\n2=/d.gxt\r\n", {"/b.gxt", "/c.gxt", "/d.gxt"}},  // added
        {"0=/b.gxt\r\n", {"/b.gxt"}},                                              // removed
        {"", {}},
    };
    for (const Case& c : cases) {
        WriteFile(Ini(), std::string("[FILES]\r\n") + c.files + copies);
        EXPECT_EQ(ReadStoredPathList(Reread(), "FILES"), c.read) << c.files;
    }
}

}  // namespace
}  // namespace korvat
