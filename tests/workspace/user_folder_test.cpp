// The settings file, FONTS.fmp and the dictionaries when the program's folder
// cannot be written: written to the user's own folder, read from it first, and
// read beside the program while the user's folder lacks them.

#include <gtest/gtest.h>

#include <map>
#include <string>

#ifndef _WIN32
#include <unistd.h>
#endif

#include "document/key_names.h"
#include "tests/support/folder_snapshot.h"
#include "tests/support/temp_folder.h"
#include "transcoding/font_map.h"
#include "workspace/config_places.h"
#include "workspace/workspace.h"

namespace korvat {
namespace {

using testing::ReadFile;
using testing::TempFolder;
using testing::WriteFile;

// Checks which of two folders, the program's or the user's, the settings, font map and dictionary
// are read from and written to. The UserFolder fixture tells ConfigPlaces whether the program
// folder is writable instead of changing permissions, so the tests compare the program's files to
// show that nothing was written there. The settings tests run Start to read and Finish to save,
// then open a second Workspace as the next run. The later tests call ConfigPlaces, the writability
// probe and the environment lookups directly.
std::string Dictionary(const std::vector<std::string>& names) {
    std::string bytes(4, '\0');
    for (const auto& name : names) bytes += name + '\0';
    // The end offset counts its own four bytes and each name's closing zero: for FIRST alone it is
    // 4 + 6 = 10, stored low byte first as 0A 00 00 00. The four zero bytes appended last are not
    // counted.
    const auto end = static_cast<std::uint32_t>(bytes.size());
    for (int i = 0; i < 4; ++i) bytes[i] = static_cast<char>(end >> (8 * i));
    return bytes + std::string(4, '\0');
}

std::array<unsigned char, kFontSlots> MapWithSlot1(unsigned char c) {
    // Slot 1 is index 0; the other slots keep the default codes, so one character is enough to
    // tell whose map was loaded.
    std::array<unsigned char, kFontSlots> slots = MapCodes;
    slots[0] = c;
    return slots;
}

class UserFolder : public ::testing::Test {
  protected:
    // A workspace whose program folder can (or cannot) be written.
    Workspace Open(bool programWritable) {
        const WorkspaceFolders folders{program_, root_.Path() / "work", user_};
        return Workspace(folders, ConfigPlaces(program_, user_, programWritable));
    }

    // Must stay declared before program_ and user_, whose initializers call root_.Path(): members
    // are initialized in declaration order.
    TempFolder root_;
    std::filesystem::path program_ = root_.Path() / "program";
    std::filesystem::path user_ =
        root_.Path() / "config" / "Korvat_Editor";  // made when first written

    // Leaves user_ uncreated, so that a test can see whether the workspace made it.
    void SetUp() override {
        std::filesystem::create_directories(program_);
        std::filesystem::create_directories(root_.Path() / "work");
    }
};

TEST_F(UserFolder, SettingsAreReadBesideTheProgramUntilTheUserHasTheirOwn) {
    WriteFile(program_ / "Korvat_Editor.ini",
              "; kept\r\n[CONFIG]\r\nGTASA=0\r\n[OTHER]\r\nx=1\r\n");
    const auto programBefore = testing::TakeSnapshot(program_);
    {
        Workspace work = Open(false);
        work.Start();
        EXPECT_FALSE(work.GTASA());
        work.ChooseUsedecoding(true);
        EXPECT_TRUE(work.Finish().empty());
    }
    EXPECT_EQ(testing::TakeSnapshot(program_), programBefore);
    const std::string mine = ReadFile(user_ / "Korvat_Editor.ini");
    // The user's file takes over the whole of the program's: the comment line and the [OTHER]
    // section come along with the changed value.
    EXPECT_NE(mine.find("; kept"), std::string::npos) << mine;
    EXPECT_NE(mine.find("[OTHER]\r\nx=1"), std::string::npos) << mine;
    EXPECT_NE(mine.find("Usedecoding=1"), std::string::npos) << mine;

    // From now on the user's file is read first.
    WriteFile(program_ / "Korvat_Editor.ini", "[CONFIG]\r\nUsedecoding=0\r\n");
    // The two files now disagree, 1 in the user's and 0 in the program's, so a true result shows
    // which one was read.
    Workspace again = Open(false);
    again.Start();
    EXPECT_TRUE(again.Usedecoding());
}

// The first run with a read-only program folder moves the settings to the
// user's folder: each value, "Create .bak" either way, is what the program's
// copy held, in that run and in the next.
TEST_F(UserFolder, MovingToTheUsersFolderKeepsEverySetting) {
    for (const bool bak : {false, true}) {
        // Each round must be a first run again; the user's file left by the round before would be
        // read ahead of the new program copy and give the old CreateBak.
        std::filesystem::remove_all(user_);
        const std::string config = std::string("[CONFIG]\r\nUsedecoding=1\r\nCreateBak=") +
                                   (bak ? "1" : "0") + "\r\nGTASA=0\r\n";
        WriteFile(program_ / "Korvat_Editor.ini",
                  config + "[FILES]\r\n0=/one.gxt\r\n1=/two.gxt\r\n[EDITOR]\r\nAskToSave=1\r\n");
        const auto check = [&](Workspace& work, const char* run) {
            EXPECT_EQ(work.CreateBak(), bak) << run;
            EXPECT_TRUE(work.Usedecoding()) << run;
            EXPECT_FALSE(work.GTASA()) << run;
            EXPECT_TRUE(work.AskToSave()) << run;
            EXPECT_EQ(work.Recent().Entries(),
                      (std::vector<std::filesystem::path>{"/one.gxt", "/two.gxt"}))
                << run;
        };
        {
            Workspace work = Open(false);
            work.Start();
            check(work, "first");
            EXPECT_TRUE(work.Finish().empty());
        }
        // rfind with position 0 is a starts-with test: the [CONFIG] section must open the user's
        // file with the same keys, values and order.
        EXPECT_EQ(ReadFile(user_ / "Korvat_Editor.ini").rfind(config, 0), 0u) << bak;
        Workspace next = Open(false);
        next.Start();
        check(next, "next");
    }
}

TEST_F(UserFolder, AWritableProgramFolderKeepsEverythingBesideTheProgram) {
    {
        Workspace work = Open(true);
        work.Start();
        EXPECT_TRUE(work.Finish().empty());
        Notices shown;
        EXPECT_TRUE(work.SaveFontMap(MapWithSlot1('x'), shown));
    }
    EXPECT_TRUE(std::filesystem::exists(program_ / "Korvat_Editor.ini"));
    EXPECT_TRUE(std::filesystem::exists(program_ / "FONTS.fmp"));
    EXPECT_FALSE(std::filesystem::exists(user_));
}

TEST_F(UserFolder, TheFontMapIsSavedToTheUsersFolderAndReadFromItFirst) {
    WriteFile(program_ / "FONTS.fmp", FontMapFileBytes(MapWithSlot1('p')));
    Workspace work = Open(false);
    EXPECT_TRUE(work.ReloadFontMap().empty());
    EXPECT_EQ(work.FontMap().Slots()[0], 'p');

    Notices shown;
    ASSERT_TRUE(work.SaveFontMap(MapWithSlot1('u'), shown));
    EXPECT_EQ(work.FontMap().Slots()[0], 'u');
    EXPECT_EQ(ReadFile(program_ / "FONTS.fmp"), FontMapFileBytes(MapWithSlot1('p')));
    EXPECT_EQ(ReadFile(user_ / "FONTS.fmp"), FontMapFileBytes(MapWithSlot1('u')));
    Workspace again = Open(false);  // the default map until it reads one
    EXPECT_TRUE(again.ReloadFontMap().empty());
    EXPECT_EQ(again.FontMap().Slots()[0], 'u');
}

TEST_F(UserFolder, LearntNamesGoToTheUsersCopyOfTheDictionary) {
    WriteFile(program_ / "GTASA.nke", Dictionary({"FIRST"}));
    Workspace work = Open(false);
    work.Start();
    // The program's dictionary is carried over to the user's folder along with the new name, so
    // FIRST is kept although the user had no dictionary yet.
    EXPECT_TRUE(work.RecordName("SECOND").empty());
    EXPECT_EQ(ReadFile(program_ / "GTASA.nke"), Dictionary({"FIRST"}));
    EXPECT_EQ(ParseDictionary(ReadFile(user_ / "GTASA.nke")),
              (std::vector<std::string>{"FIRST", "SECOND"}));
    // This name must be added to the user's copy as it stands; starting from the program's
    // dictionary again would lose SECOND.
    EXPECT_TRUE(work.RecordName("THIRD").empty());
    EXPECT_EQ(ParseDictionary(ReadFile(user_ / "GTASA.nke")),
              (std::vector<std::string>{"FIRST", "SECOND", "THIRD"}));
}

TEST_F(UserFolder, NoDictionaryAnywhereIsStillReportedAndCreatesNothing) {
    Workspace work = Open(false);
    work.Start();
    const Notices shown = work.RecordName("NAME");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].Text, "Couldn't find GTASA.nke.");
    // A failed record must leave no empty dictionary behind, since the user's folder is read first
    // and it would hide one put beside the program later.
    EXPECT_FALSE(std::filesystem::exists(user_ / "GTASA.nke"));
}

TEST(ConfigPlaces, ReadsTheUsersFileFirstAndWritesThereOnlyWhenTheProgramFolderIsReadOnly) {
    TempFolder root;
    const auto program = root.Path() / "program";
    const auto user = root.Path() / "user";
    std::filesystem::create_directories(program);
    std::filesystem::create_directories(user);
    WriteFile(program / "both", "p");
    WriteFile(user / "both", "u");
    WriteFile(program / "beside", "p");
    WriteFile(user / "mine", "u");

    struct Case {
        bool writable;
        std::filesystem::path userDir;
        const char* name;
        std::filesystem::path read;
        std::filesystem::path write;
    };
    // With a read-only program folder, reading falls back to it when the user has no such file, so
    // "none", which is in neither, reads from program but is written to user. A writable program
    // folder wins even for "mine", which only the user has. Without a user folder the program's is
    // the answer even when it is read-only.
    const Case cases[] = {
        {false, user, "both", user, user},      {false, user, "beside", program, user},
        {false, user, "mine", user, user},      {false, user, "none", program, user},
        {true, user, "both", program, program}, {true, user, "mine", program, program},
        {false, {}, "both", program, program},
    };
    for (const Case& c : cases) {
        const ConfigPlaces places(program, c.userDir, c.writable);
        EXPECT_EQ(places.ReadFolder(c.name), c.read) << c.name << " writable " << c.writable;
        // Passing false asks for the folder alone. With true, "beside" would be copied to user,
        // and what ReadFolder answers would depend on the order of the cases.
        EXPECT_EQ(places.WriteFolder(c.name, false), c.write)
            << c.name << " writable " << c.writable;
    }
    const ConfigPlaces places(program, user, false);
    places.WriteFolder("beside", true);
    EXPECT_EQ(ReadFile(user / "beside"), "p");  // copied to be added to
    places.WriteFolder("both", true);
    EXPECT_EQ(ReadFile(user / "both"), "u");  // the user's own is kept
}

TEST(ConfigPlaces, WritabilityIsTriedWithAFileThatIsRemovedAgain) {
    TempFolder root;
    EXPECT_TRUE(FolderIsWritable(root.Path()));
    EXPECT_TRUE(std::filesystem::is_empty(root.Path()));
    EXPECT_FALSE(FolderIsWritable(root.Path() / "missing"));
    WriteFile(root.Path() / "file", "x");
    EXPECT_FALSE(FolderIsWritable(root.Path() / "file"));
    // Without a folder of the user's, the program's is used unasked.
    EXPECT_FALSE(ConfigPlaces::Find(root.Path() / "missing", {}).UsesUserDir());
    // The user's folder does not have to exist to be chosen; it is enough that one is given and
    // the program's cannot be written.
    EXPECT_TRUE(ConfigPlaces::Find(root.Path() / "missing", root.Path() / "user").UsesUserDir());
    EXPECT_FALSE(ConfigPlaces::Find(root.Path(), root.Path() / "user").UsesUserDir());
}

// The probe once used a name made of the process id, created with
// truncation: a link planted there emptied the file it pointed to.
TEST(ConfigPlaces, TheWritabilityProbeLeavesPlantedNamesAlone) {
#ifdef _WIN32
    GTEST_SKIP() << "symbolic links need privileges";
#else
    TempFolder root;
    std::filesystem::create_directory(root.Path() / "program");
    WriteFile(root.Path() / "precious", "keep");
    // The probe runs in this same process, so these are names it could pick if it built them from
    // the process id.
    const std::string pid = std::to_string(::getpid());
    std::filesystem::create_symlink(root.Path() / "precious",
                                    root.Path() / "program" / (".Korvat_Editor-write-test-" + pid));
    WriteFile(root.Path() / "program" / (".Korvat_Editor-probe-" + pid), "mine");
    // Taken after planting and over the whole root, so that it covers the link's target and the
    // planted file as well as the folder probed.
    const auto before = testing::TakeSnapshot(root.Path());
    EXPECT_TRUE(FolderIsWritable(root.Path() / "program"));
    EXPECT_EQ(testing::TakeSnapshot(root.Path()), before);
    EXPECT_EQ(ReadFile(root.Path() / "precious"), "keep");
#endif
}

TEST(UserConfigFolder, FromTheEnvironment) {
    struct Case {
        std::map<std::string, std::string> variables;
        std::filesystem::path folder;
    };
#ifdef _WIN32
    const Case cases[] = {
        {{{"APPDATA", "C:\\Users\\u\\AppData\\Roaming"}},
         "C:\\Users\\u\\AppData\\Roaming\\Korvat_Editor"},
        {{{"APPDATA", "relative"}}, {}},
        {{}, {}},
    };
#else
    // An XDG_CONFIG_HOME that is empty or relative counts as unset, and HOME takes over with
    // .config. With no usable variable the result is an empty path.
    const Case cases[] = {
        {{{"XDG_CONFIG_HOME", "/xdg"}, {"HOME", "/home/u"}}, "/xdg/Korvat_Editor"},
        {{{"XDG_CONFIG_HOME", ""}, {"HOME", "/home/u"}}, "/home/u/.config/Korvat_Editor"},
        {{{"XDG_CONFIG_HOME", "relative"}, {"HOME", "/home/u"}}, "/home/u/.config/Korvat_Editor"},
        {{{"HOME", "/home/u"}}, "/home/u/.config/Korvat_Editor"},
        {{{"HOME", ""}}, {}},
        {{}, {}},
    };
#endif
    for (const Case& c : cases) {
        // The lookup is passed in, so the test leaves the process's real environment alone. It
        // tells unset (nullopt) from set but empty (an empty path), and UserConfigFolder must cope
        // with both.
        const auto folder =
            UserConfigFolder([&](const char* name) -> std::optional<std::filesystem::path> {
                const auto found = c.variables.find(name);
                if (found == c.variables.end()) return std::nullopt;
                return std::filesystem::path(found->second);
            });
        EXPECT_EQ(folder, c.folder)
            << (c.variables.empty() ? "nothing set" : c.variables.begin()->second);
    }
}

TEST(UserDataFolder, FromTheEnvironment) {
    struct Case {
        std::map<std::string, std::string> variables;
        std::filesystem::path folder;
    };
#ifdef _WIN32
    // APPDATA does not stand in for a missing LOCALAPPDATA: alone it gives no folder.
    const Case cases[] = {
        {{{"LOCALAPPDATA", "C:\\Users\\u\\AppData\\Local"},
          {"APPDATA", "C:\\Users\\u\\AppData\\Roaming"}},
         "C:\\Users\\u\\AppData\\Local\\Korvat_Editor"},
        {{{"LOCALAPPDATA", "relative"}}, {}},
        {{{"APPDATA", "C:\\Users\\u\\AppData\\Roaming"}}, {}},
    };
#else
    // XDG_CONFIG_HOME has no say here: set beside HOME, it still gives .local/share. An absolute
    // XDG_DATA_HOME is enough without HOME, and a relative one falls back to HOME.
    const Case cases[] = {
        {{{"XDG_DATA_HOME", "/xdg-data"}, {"XDG_CONFIG_HOME", "/xdg"}, {"HOME", "/home/u"}},
         "/xdg-data/Korvat_Editor"},
        {{{"XDG_CONFIG_HOME", "/xdg"}, {"HOME", "/home/u"}}, "/home/u/.local/share/Korvat_Editor"},
        {{{"XDG_DATA_HOME", "relative"}, {"HOME", "/home/u"}},
         "/home/u/.local/share/Korvat_Editor"},
        {{{"XDG_DATA_HOME", "/xdg-data"}}, "/xdg-data/Korvat_Editor"},
        {{{"HOME", ""}}, {}},
        {{}, {}},
    };
#endif
    for (const Case& c : cases) {
        const auto folder =
            UserDataFolder([&](const char* name) -> std::optional<std::filesystem::path> {
                const auto found = c.variables.find(name);
                if (found == c.variables.end()) return std::nullopt;
                return std::filesystem::path(found->second);
            });
        EXPECT_EQ(folder, c.folder)
            << (c.variables.empty() ? "nothing set" : c.variables.begin()->second);
    }
}

}  // namespace
}  // namespace korvat
