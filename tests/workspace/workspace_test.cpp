// The workspace's commands without a window: files, settings, recent list,
// find state and the settings they depend on.

#include "workspace/workspace.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "base/errors.h"
#include "document/CRC32u.h"
#include "filesystem/fault_injection.h"
#include "tests/support/gxt_builders.h"
#include "tests/support/temp_folder.h"
#include "transcoding/font_map.h"
#include "workspace/ini_file.h"

namespace korvat {
namespace {

using testing::MakeDocument;
using testing::MakeTable;
using testing::ReadFile;
using testing::TempFolder;
using testing::Texts;

// The constructor does not call Start, so a test can first write the settings file it wants read.
// Tests that never call Start work with the workspace's initial settings.
class WorkspaceTest : public ::testing::Test {
  protected:
    WorkspaceTest() : work_({folder_.Path() / "", folder_.Path() / ""}) {}

    // The word "first" stands in three of the four texts: MAIN entries 0 and 2 and SECOND entry 0.
    // The search test counts on this, and others on the two tables and their order, so a change
    // here reaches many tests.
    std::filesystem::path WriteSample(const std::string& name,
                                      std::uint32_t version = kGxtVersionSA) {
        GxtDocument sample = MakeDocument(
            version, {MakeTable("MAIN", {{0x10, "first"}, {0x20, "second"}, {0x30, "first again"}}),
                      MakeTable("SECOND", {{0x40, "only first"}})});
        const auto path = folder_ / name;
        WriteGxt(sample, path, false);
        return path;
    }
    // The workspace is given folder_ as its folder, so this is the file that Start reads and
    // Finish writes.
    std::filesystem::path Ini() const { return folder_ / "Korvat_Editor.ini"; }

    TempFolder folder_;
    Workspace work_;
    GxtDocument& doc_ = work_.Document();
};

TEST_F(WorkspaceTest, StartWithoutASettingsFileGivesTheDefaults) {
    work_.Start();
    EXPECT_TRUE(work_.GTASA());
    EXPECT_FALSE(work_.Usedecoding());
    EXPECT_FALSE(work_.CreateBak());
    EXPECT_FALSE(work_.HasFile());
    EXPECT_EQ(work_.Recent().Size(), 0u);
}

TEST_F(WorkspaceTest, SettingsAndRecentFilesGoRoundTheSettingsFile) {
    // A value of 7 counts as on and is written back as 1, and the absent CreateBak reads as off.
    // The keys "a" and "7" show that recent files are taken in the order of their lines, whatever
    // their keys. The second path is stored in Windows-1251.
    testing::WriteFile(Ini(),
                       "[CONFIG]\r\nGTASA=0\r\nUsedecoding=7\r\n[FILES]\r\na=C:\\one.gxt\r\n7=C:"
                       "\\\xE8\xE3\xF0\xE0.gxt\r\n");
    work_.Start();
    EXPECT_FALSE(work_.GTASA());
    EXPECT_TRUE(work_.Usedecoding());
    EXPECT_FALSE(work_.CreateBak());
    ASSERT_EQ(work_.Recent().Size(), 2u);
    EXPECT_EQ(work_.Recent()[1], testing::FromUtf8("C:\\игра.gxt"));

    work_.ChooseCreateBak(true);
    auto entries = work_.Recent().Entries();
    // No Windows-1251 form: left out of "FILES", kept in the UTF-8 copy.
    entries.push_back(testing::FromUtf8("/日本.gxt"));
    // It stands after the path that "FILES" cannot hold, so that the two sections have to number
    // it differently.
    entries.push_back("/last.gxt");
    work_.Recent().Assign(entries);
    EXPECT_TRUE(work_.Finish().empty());
    // Finish empties the list, so the entries checked after the next Start can come only from the
    // settings file.
    EXPECT_EQ(work_.Recent().Size(), 0u);
    // "FILES" numbers just the paths it holds, so /last.gxt is 2 there and FILES.3 in the UTF-8
    // copy. Keys that were in the file keep their place, with GTASA first, and the new CreateBak
    // is added after them.
    EXPECT_EQ(ReadFile(Ini()),
              "[CONFIG]\r\nGTASA=0\r\nUsedecoding=1\r\nCreateBak=1\r\n[FILES]\r\n"
              "0=C:\\one.gxt\r\n1=C:\\\xE8\xE3\xF0\xE0.gxt\r\n2=/last.gxt\r\n"
              "[UTF8PATHS]\r\nFILES.0=C:\\one.gxt\r\nFILES.1=C:\\игра.gxt\r\n"
              "FILES.2=/日本.gxt\r\nFILES.3=/last.gxt\r\n");
    work_.Start();
    // All four paths return in order, including the one absent from "FILES", so the UTF-8 copy is
    // what the list is read from.
    EXPECT_EQ(work_.Recent().Entries(), entries);
}

// However long the recent list, starting reads the settings file once and
// finishing writes it once.
TEST_F(WorkspaceTest, TheSettingsFileIsReadOnceAndWrittenOnce) {
    namespace seam = files::testing;
    // Counts one kind of file operation among those recorded since the last StartRecording.
    const auto count = [](seam::Operation operation) {
        const auto steps = seam::RecordedOperations();
        return std::count(steps.begin(), steps.end(), operation);
    };
    const int kRecent = 2000;
    // The text has the form and key order that Finish itself writes, so the comparison at the end
    // can ask for the same bytes.
    std::string ini = "[CONFIG]\r\nUsedecoding=0\r\nCreateBak=0\r\nGTASA=0\r\n[FILES]\r\n";
    std::string copies = "[UTF8PATHS]\r\n";
    for (int i = 0; i < kRecent; ++i) {
        const std::string key = std::to_string(i);
        ini += key + "=/games/file" + key + ".gxt\r\n";
        copies += "FILES." + key + "=/games/file" + key + ".gxt\r\n";
    }
    ini += copies;
    testing::WriteFile(Ini(), ini);

    seam::Reset();
    seam::StartRecording();
    work_.Start();
    EXPECT_EQ(count(seam::Operation::Open), 1);
    ASSERT_EQ(work_.Recent().Size(), static_cast<std::size_t>(kRecent));
    EXPECT_EQ(work_.Recent()[kRecent - 1], std::filesystem::path("/games/file1999.gxt"));

    // Begins a new record; otherwise the open made by Start would be counted with that of Finish.
    seam::StartRecording();
    EXPECT_TRUE(work_.Finish().empty());
    // One open and one rename have to do for all 2000 paths; a write for each entry would show
    // here as thousands.
    EXPECT_EQ(count(seam::Operation::Open), 1);
    EXPECT_EQ(count(seam::Operation::Rename), 1);
    // The recording is shared by the whole program, so it is ended here and does not reach into
    // other tests.
    seam::Reset();
    EXPECT_EQ(ReadFile(Ini()), ini);
}

TEST_F(WorkspaceTest, AFailedSettingsWriteIsReported) {
    std::filesystem::create_directory(Ini());  // a folder where the file should be
    work_.Start();
    const Notices shown = work_.Finish();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].What, Notice::Kind::Error);
}

TEST_F(WorkspaceTest, OpenReadsTheFileAndPutsItOnTopOfTheRecentList) {
    const auto file = WriteSample("a.gxt");
    // Turned on beforehand so that the check below can show that opening a file drops the key
    // names.
    work_.SetKeyNamesActive(true);
    const OpenResult opened = work_.Open(file);
    EXPECT_TRUE(opened.Opened);
    EXPECT_TRUE(opened.Shown.empty());
    EXPECT_EQ(work_.CurrentFile(), file);
    EXPECT_FALSE(work_.KeyNamesActive());
    ASSERT_EQ(doc_.Tables.size(), 2u);
    // KeyAt gives the index back when the entry exists and -1 otherwise. MAIN has three entries,
    // so 3 is just past its end, and there is no table 2.
    EXPECT_EQ(work_.KeyAt(0, 2), 2);
    EXPECT_EQ(work_.KeyAt(0, 3), -1);
    EXPECT_EQ(work_.KeyAt(2, 0), -1);
    EXPECT_EQ(Texts(doc_.Tables[0])[2], "first again");
    EXPECT_EQ(work_.Recent().Entries(), std::vector{file});
}

TEST_F(WorkspaceTest, AFileThatCannotBeOpenedLeavesNoFileOpen) {
    struct Case {
        std::string bytes;  // empty: no file at all
        Notice::Kind kind;
        std::string text;
    };
    // The first case is a file that does not exist, the second a file with TABX where TABL
    // belongs. The length 8 is given because the bytes contain zeros, at which a plain string
    // literal would end.
    const Case cases[] = {
        {"", Notice::Kind::Error, ""},
        {std::string("\x04\x00\x08\x00TABX", 8), Notice::Kind::Message, kNoTablMessage},
    };
    for (const Case& c : cases) {
        const auto file = folder_ / "bad.gxt";
        std::filesystem::remove(file);
        if (!c.bytes.empty()) testing::WriteFile(file, c.bytes);
        // A good file is opened first, so that the failed Open has a current file and tables to
        // clear and a recent entry that must stay on top.
        work_.Open(WriteSample("good.gxt"));
        const OpenResult opened = work_.Open(file);
        EXPECT_FALSE(opened.Opened);
        ASSERT_EQ(opened.Shown.size(), 1u);
        EXPECT_EQ(opened.Shown[0].What, c.kind);
        // An empty text in the case means that only the kind of notice is checked, not its
        // wording.
        if (!c.text.empty()) {
            EXPECT_EQ(opened.Shown[0].Text, c.text);
        }
        EXPECT_FALSE(work_.HasFile());
        EXPECT_TRUE(doc_.Tables.empty());
        EXPECT_EQ(work_.Recent()[0], folder_ / "good.gxt");
    }
}

TEST_F(WorkspaceTest, TheModeFollowsTheFileAndComesBackToTheUsersChoice) {
    const auto iv = WriteSample("iv.gxt", kGxtVersionIV);
    const auto sa = WriteSample("sa.gxt");
    // TABL stands in its place here, so it is the four bytes before it that get the file rejected.
    const auto rejected = folder_.Put("bad.gxt", std::string("\x01\x02\x03\x04TABL", 8));
    struct Step {
        std::function<void()> act;
        bool gtasa;
        bool locked;
        const char* what;
    };
    // The steps run in order on one workspace, each from the state the last one left, so none can
    // be moved alone. They show that the user's choice is kept apart from the mode in force: after
    // ChooseGTASA(true), opening iv.gxt turns the mode off and locks it, and Close brings it back
    // on without a new choice.
    const Step steps[] = {
        {[&] { work_.Open(iv); }, false, true, "a 16-bit file switches GTA SA mode off"},
        {[&] { work_.Open(sa); }, true, false, "an 8-bit file after it: the user's choice"},
        {[&] { work_.ChooseGTASA(false); }, false, false, "the user chooses GTA IV mode"},
        {[&] { work_.Open(iv); }, false, true, "a 16-bit file again"},
        {[&] { work_.Open(sa); }, false, false, "the user's choice was off: it stays off"},
        {[&] { work_.ChooseGTASA(true); }, true, false, "the user turns it on"},
        {[&] { work_.Open(iv); }, false, true, "a 16-bit file"},
        {[&] { work_.Close(); }, true, false, "no file: the user's choice"},
        {[&] { work_.Open(iv); }, false, true, "a 16-bit file"},
        {[&] { work_.Open(rejected); }, true, false, "a rejected file leaves no file open"},
    };
    for (const Step& step : steps) {
        step.act();
        EXPECT_EQ(work_.GTASA(), step.gtasa) << step.what;
        EXPECT_EQ(work_.GtasaLocked(), step.locked) << step.what;
    }
}

TEST_F(WorkspaceTest, TheSettingsFileKeepsTheUsersChoiceNotTheModeAFileForced) {
    const auto iv = WriteSample("iv.gxt", kGxtVersionIV);
    const auto sa = WriteSample("sa.gxt");
    // Runs one session from Start to Finish and reads the stored value with a separate IniFile.
    // The settings file stays between calls, so each session begins with the choice the previous
    // one stored. That is why the last check expects "0" although it chooses nothing.
    const auto storedAfter = [&](const std::function<void()>& act) {
        work_.Start();
        act();
        work_.Finish();
        return IniFile(Ini()).ReadString("CONFIG", "GTASA", "");
    };
    EXPECT_EQ(storedAfter([&] { work_.Open(iv); }), "1") << "exit with a 16-bit file open";
    EXPECT_EQ(storedAfter([&] {
                  work_.Open(iv);
                  work_.Open(sa);
              }),
              "1");
    EXPECT_EQ(storedAfter([&] {
                  work_.ChooseGTASA(false);
                  work_.Open(iv);
              }),
              "0");
    EXPECT_EQ(storedAfter([&] { work_.Open(iv); }), "0") << "the choice read back is kept";
}

TEST_F(WorkspaceTest, ATruncatedFileOpensWithAWarningNamingTheTable) {
    std::string bytes = ReadFile(WriteSample("whole.gxt"));
    // The cut falls in SECOND, the last table, so MAIN stays whole and the warning names SECOND.
    bytes.resize(bytes.size() - 12);
    const auto file = folder_.Put("cut.gxt", bytes);
    const OpenResult opened = work_.Open(file);
    EXPECT_TRUE(opened.Opened);
    ASSERT_EQ(opened.Shown.size(), 1u);
    EXPECT_EQ(opened.Shown[0].What, Notice::Kind::Warning);
    EXPECT_EQ(opened.Shown[0].Text,
              "File " + testing::ToUtf8(file) +
                  " ends early: table SECOND and the tables after it are incomplete.");
}

TEST_F(WorkspaceTest, SaveStoresTheTrimmedTextAndKeepsABackupWhenAsked) {
    const auto file = WriteSample("a.gxt");
    const std::string before = ReadFile(file);
    work_.Open(file);
    work_.ChooseCreateBak(true);
    // The three values are the table, the entry and the text of the edit box. Blanks and line
    // breaks at both ends are removed before the text is stored.
    EXPECT_TRUE(work_.Save({0, 1, " \r\nnew text\r\n "}).empty());
    EXPECT_EQ(Texts(doc_.Tables[0])[1], "new text");
    // The backup holds the bytes from before the save.
    EXPECT_EQ(ReadFile(BackupPath(file)), before);
    // Reading into a second document shows that the text reached the disk and not just the open
    // document.
    GxtDocument reread;
    ReadGxt(reread, file);
    EXPECT_EQ(Texts(reread.Tables[0])[1], "new text");

    EXPECT_TRUE(work_.Save({0, 0, ""}).empty());  // an empty box keeps the text
    EXPECT_EQ(Texts(doc_.Tables[0])[0], "first");
}

TEST_F(WorkspaceTest, SaveAsThatCannotWriteKeepsThePreviousFileAndItsNames) {
    const auto file = WriteSample("a.gxt");
    work_.Open(file);
    work_.SetKeyNamesActive(true);
    // The folder does not exist, so the write must fail after the typed text has been taken.
    const SaveAsResult saved = work_.SaveAs(folder_ / "no folder" / "b.gxt", {0, 0, "typed"});
    EXPECT_EQ(saved.Status, SaveAsStatus::WriteFailed);
    ASSERT_EQ(saved.Shown.size(), 1u);
    EXPECT_EQ(saved.Shown[0].What, Notice::Kind::Error);
    EXPECT_EQ(work_.CurrentFile(), file);
    EXPECT_TRUE(work_.KeyNamesActive());
    // The typed text goes into the document before the write is tried, so a failed write does not
    // lose it.
    EXPECT_EQ(Texts(doc_.Tables[0])[0], "typed");
}

TEST_F(WorkspaceTest, SaveAsOpensTheNewFile) {
    work_.Open(WriteSample("a.gxt"));
    work_.SetKeyNamesActive(true);
    const auto target = folder_ / "b.gxt";
    const SaveAsResult saved = work_.SaveAs(target, {1, 0, "typed"});
    EXPECT_EQ(saved.Status, SaveAsStatus::Written);
    // A successful SaveAs leaves the workspace as opening the target would: it is the current
    // file, the key names are dropped and it tops the recent list.
    EXPECT_EQ(work_.CurrentFile(), target);
    EXPECT_FALSE(work_.KeyNamesActive());
    EXPECT_EQ(work_.Recent()[0], target);
    EXPECT_EQ(Texts(doc_.Tables[1])[0], "typed");
}

TEST_F(WorkspaceTest, ReopenClosesTheFileAndDropsAMissingEntryWithTheMessage) {
    const auto a = WriteSample("a.gxt");
    const auto gone = folder_ / "gone.gxt";
    work_.Open(a);
    // The list is set by hand because gone.gxt was never written; index 1 thus names a file that
    // is not there.
    work_.Recent().Assign({a, gone});
    Notices shown;
    EXPECT_EQ(work_.Reopen(1, shown), std::nullopt);
    // The open file is closed even though the chosen entry turned out to be missing.
    EXPECT_FALSE(work_.HasFile());
    EXPECT_TRUE(doc_.Tables.empty());
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0],
              (Notice{Notice::Kind::Message, "Couldn't find " + testing::ToUtf8(gone) + "."}));
    EXPECT_EQ(work_.Recent().Entries(), std::vector{a});
    // Indices count in the shortened list. Index 0 still exists and its path is returned, while 5
    // lies past the end and gives nothing.
    EXPECT_EQ(work_.Reopen(0, shown), a);
    EXPECT_EQ(work_.Reopen(5, shown), std::nullopt);
}

TEST_F(WorkspaceTest, FindStringGoesOnAfterEachHitAndStartsOverAfterAMiss) {
    work_.Open(WriteSample("a.gxt"));
    // The window selects each hit's table, where Find Next goes on.
    std::vector<EntryRef> hits;
    int table = 0;
    // There are three hits, so the fourth search is the miss. By then it goes on from SECOND and
    // does not wrap round to MAIN.
    for (int i = 0; i < 4; ++i) {
        const auto hit = work_.FindString(table, "first");
        if (!hit) break;
        hits.push_back(hit->Entry);
        table = hit->Entry.Table;
    }
    EXPECT_EQ(hits, (std::vector<EntryRef>{{0, 0}, {0, 2}, {1, 0}}));
    // The miss has set the resume index back to 0. A hit sets it to the entry after the hit, so
    // finding entry 0 below gives 1.
    EXPECT_EQ(work_.FindResumeIndex(), 0);
    ASSERT_TRUE(work_.FindString(0, "first"));
    EXPECT_EQ(work_.FindResumeIndex(), 1);
    work_.ResetFind();
    EXPECT_EQ(work_.FindResumeIndex(), 0);
}

TEST_F(WorkspaceTest, FindNameLearnsOnlyWhenKeyNamesAreShown) {
    // The entry is stored under the hash of "ABC", and the search below types "abc": the name is
    // put in capitals before it is hashed, and the result carries the capital form.
    GxtDocument sample = MakeDocument({MakeTable("MAIN", {{KeyHash("ABC", true), "abc"}})});
    const auto file = folder_ / "named.gxt";
    WriteGxt(sample, file, false);
    work_.Open(file);
    FindNameResult found = work_.FindName("abc");
    EXPECT_EQ(found.Status, FindNameStatus::Found);
    EXPECT_EQ(found.Name, "ABC");
    EXPECT_FALSE(found.Learn);
    work_.SetKeyNamesActive(true);
    EXPECT_TRUE(work_.FindName("abc").Learn);
    EXPECT_EQ(work_.FindName("xyz").Status, FindNameStatus::NotFound);
    // A name that cannot be a key is told apart from one that is merely absent: these eleven
    // letters give InvalidName, "xyz" gives NotFound.
    EXPECT_EQ(work_.FindName("TOOLONGNAME").Status, FindNameStatus::InvalidName);
}

TEST_F(WorkspaceTest, ChangingTheModeDropsTheKeyNames) {
    work_.SetKeyNamesActive(true);
    // Turning decoding on leaves the key names alone; only the change of mode below drops them.
    work_.ChooseUsedecoding(true);
    EXPECT_TRUE(work_.KeyNamesActive());
    work_.ChooseGTASA(false);
    EXPECT_FALSE(work_.KeyNamesActive());
    EXPECT_FALSE(work_.CurrentTextSettings().GTASA);
    EXPECT_TRUE(work_.CurrentTextSettings().Usedecoding);
}

TEST_F(WorkspaceTest, SaveFontMapWritesTheFileAndTakesTheNewMap) {
    std::array<unsigned char, kFontSlots> slots{};
    slots.fill('x');
    Notices shown;
    EXPECT_TRUE(work_.SaveFontMap(slots, shown));
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(ReadFile(folder_ / "FONTS.fmp"), FontMapFileBytes(slots));
    // The new map is in use as soon as the call returns, without a Start or a reopened file.
    EXPECT_EQ(work_.FontMap().Slots(), slots);
}

// What the commands store and show in GTA SA mode goes through the
// workspace's own map, the one it read last.
TEST_F(WorkspaceTest, TextIsStoredAndFoundThroughTheWorkspacesFontMap) {
    std::array<unsigned char, kFontSlots> slots = MapCodes;
    // A slot's index is its code less 0x20: 0x41 - 0x20 = 33.
    slots[33] = 0xC6;  // the slot of code 0x41 ("A") draws Ж
    Notices shown;
    ASSERT_TRUE(work_.SaveFontMap(slots, shown));
    work_.Open(WriteSample("a.gxt"));
    work_.ChooseUsedecoding(true);
    // The typed 0xC6 is stored as "A", the code whose slot draws it, and DecodeForDisplay goes the
    // other way. The search finds entry 1 although no stored text contains 0xC6, so the map is
    // applied there as well.
    work_.StoreText({0, 1, "\xC6"});
    EXPECT_EQ(Texts(doc_.Tables[0])[1], "A");
    EXPECT_EQ(DecodeForDisplay("A", work_.CurrentTextSettings()), "\xC6");
    const auto hit = work_.FindString(0, "\xC6");
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->Entry.Key, 1);
}

TEST_F(WorkspaceTest, ChangesOnDiskAreToldFromTheWorkspacesOwnSaves) {
    const auto path = WriteSample("main.gxt");
    ASSERT_TRUE(work_.Open(path).Opened);
    EXPECT_FALSE(work_.ChangedOnDisk());
    // With backups on, the save also has the old file to keep, and this must not look like an
    // outside change either.
    work_.ChooseCreateBak(true);
    EXPECT_TRUE(work_.Save({0, 0, "mine"}).empty());
    EXPECT_FALSE(work_.ChangedOnDisk()) << "its own save is no outside change";

    testing::WriteFile(path, ReadFile(path) + "more");  // another program appends
    EXPECT_TRUE(work_.ChangedOnDisk());
    EXPECT_EQ(work_.ChangedOnDiskQuestion(),
              "File " + testing::ToUtf8(path) +
                  " was changed by another program after it was opened. Overwrite it?\r\n"
                  "Reload puts the other program's file in place of yours; Undo then brings "
                  "your changes back.");
    // Save does not ask or refuse by itself: a caller that wants the question must check
    // ChangedOnDisk first. After the save the file on disk counts as the workspace's own again.
    EXPECT_TRUE(work_.Save({0, 0, "mine again"}).empty());  // the window asked first
    EXPECT_FALSE(work_.ChangedOnDisk());
    std::filesystem::remove(path);
    EXPECT_TRUE(work_.ChangedOnDisk()) << "a removed file is a change too";
}

TEST_F(WorkspaceTest, AFailureToAllocateBecomesAnErrorNotice) {
    const auto path = WriteSample("main.gxt");
    ASSERT_TRUE(work_.Open(path).Opened);
    const std::string before = ReadFile(path);
    const Notices outOfMemory{{Notice::Kind::Error, kOutOfMemoryMessage}};
    files::testing::Reset();
    // Makes the next file operation fail as if memory had run out. Save must turn that into a
    // notice rather than let an exception through, and leave the file on disk as it was.
    files::testing::FailNthOperation(1, files::testing::Fault::OutOfMemory);
    EXPECT_EQ(work_.Save({0, 0, "typed"}), outOfMemory);
    EXPECT_EQ(ReadFile(path), before);
    // The failure is set again for Open, since Save has used up the first one.
    files::testing::FailNthOperation(1, files::testing::Fault::OutOfMemory);
    EXPECT_EQ(work_.Open(path).Shown, outOfMemory);
    // A failed Open closes the file even when it is the very one that was open.
    EXPECT_FALSE(work_.HasFile());
    files::testing::Reset();
}

TEST_F(WorkspaceTest, TheQuestionBeforeLeavingTypedTextOnlyWhenAskedFor) {
    work_.Start();
    EXPECT_FALSE(work_.AskToSave());
    ASSERT_TRUE(work_.Open(WriteSample("a.gxt")).Opened);
    EXPECT_EQ(work_.LeaveQuestion(true), std::nullopt) << "off: never asks";
    // The question needs three things at once: the setting on, text typed and a file open. The
    // checks around it take each away in turn. The question gives the file's name without its
    // folder.
    work_.ChooseAskToSave(true);
    EXPECT_EQ(work_.LeaveQuestion(true), "Save the changes to a.gxt?");
    EXPECT_EQ(work_.LeaveQuestion(false), std::nullopt) << "nothing typed";
    work_.Close();
    EXPECT_EQ(work_.LeaveQuestion(true), std::nullopt) << "no file to save to";
}

TEST_F(WorkspaceTest, AskToSaveIsStoredInASectionOfItsOwnOnceUsed) {
    work_.Start();
    EXPECT_TRUE(work_.Finish().empty());
    // While the setting has not been used, no EDITOR section is written.
    EXPECT_EQ(ReadFile(Ini()), "[CONFIG]\r\nUsedecoding=0\r\nCreateBak=0\r\nGTASA=1\r\n");
    work_.Start();
    work_.ChooseAskToSave(true);
    work_.Finish();
    EXPECT_EQ(ReadFile(Ini()),
              "[CONFIG]\r\nUsedecoding=0\r\nCreateBak=0\r\nGTASA=1\r\n[EDITOR]\r\nAskToSave=1\r\n");
    work_.Start();
    EXPECT_TRUE(work_.AskToSave());
    work_.ChooseAskToSave(false);
    work_.Finish();
    // Turning the setting off again stores a 0; the section is not removed once it is there.
    EXPECT_EQ(ReadFile(Ini()),
              "[CONFIG]\r\nUsedecoding=0\r\nCreateBak=0\r\nGTASA=1\r\n[EDITOR]\r\nAskToSave=0\r\n");
}

TEST_F(WorkspaceTest, FileDialogsStartInTheFilesFolderAndTheLastExchangesFolder) {
    std::filesystem::create_directories(folder_ / "one");
    std::filesystem::create_directories(folder_ / "two");
    std::filesystem::create_directories(folder_ / "tables");
    // top.gxt itself is never created: only the folder of its path matters.
    testing::WriteFile(Ini(),
                       "[FILES]\r\n0=" + testing::ToUtf8(folder_ / "one" / "top.gxt") + "\r\n");
    work_.Start();
    EXPECT_EQ(work_.GxtFolder(), folder_ / "one") << "a new run: the top recent file's folder";
    EXPECT_EQ(work_.ExchangeFolder(), folder_ / "one");

    ASSERT_TRUE(work_.Open(WriteSample("two/b.gxt")).Opened);
    EXPECT_EQ(work_.GxtFolder(), folder_ / "two");
    EXPECT_EQ(work_.ExchangeFolder(), folder_ / "two") << "no exchange yet: the file's folder";
    // Takes the folder of the path given; MAIN.txt need not exist. From here on ExchangeFolder no
    // longer follows the GXT file, as the check after Close shows.
    work_.UsedForExchange(folder_ / "tables" / "MAIN.txt");
    EXPECT_EQ(work_.ExchangeFolder(), folder_ / "tables");

    EXPECT_EQ(work_.SaveAs(folder_ / "one" / "c.gxt", {}).Status, SaveAsStatus::Written);
    EXPECT_EQ(work_.GxtFolder(), folder_ / "one");
    work_.Close();
    EXPECT_EQ(work_.GxtFolder(), folder_ / "one") << "no file open: the last one's folder";
    EXPECT_EQ(work_.ExchangeFolder(), folder_ / "tables") << "kept across files";
    // Even an Open that fails moves the folder, so the next dialog starts where the user last
    // looked.
    EXPECT_FALSE(work_.Open(folder_ / "two" / "missing.gxt").Opened);
    EXPECT_EQ(work_.GxtFolder(), folder_ / "two") << "where the user last went";
}

}  // namespace
}  // namespace korvat
