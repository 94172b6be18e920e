// The main window driven end to end: open, browse, type, save, save as,
// close, and the files the reader refuses.

#include <QLabel>

#include "document/SA_GXT.h"
#include "transcoding/fixed_transcoding.h"
#include "window/platform/cp1251_text.h"
#include "window_fixture.h"

namespace korvat::testing {
namespace {

using MainWindow = WindowTest;

// Collects the rows as displayed, top to bottom, so a test can compare the whole list box with one
// expected list; no rows give an empty list.
QStringList Rows(const ui::TListBox& list) {
    QStringList rows;
    for (int r = 0; r < list.Count(); ++r) rows << list.Row(r);
    return rows;
}

// Finds the box by its object name and needs only the window, so ExpectNoFileOpen, which is not a
// member of the fixture, can call it.
QString BoxText(TmainF& w) { return FindNamed<ui::TRichEdit>(w, "RichEdit1")->toPlainText(); }

// The one picture of "no file" shared by the tests that cancel, close, get refused or miss a file.
// It checks the widgets and the document behind them, and uses EXPECT throughout so that one run
// reports every mismatch.
void ExpectNoFileOpen(TmainF& w) {
    const auto* tables = FindNamed<ui::TListBox>(w, "ListBox1");
    const auto* entries = FindNamed<ui::TListBox>(w, "ListBox2");
    EXPECT_TRUE(w.CurrentFile().isEmpty());
    EXPECT_EQ(tables->Count(), 0);
    EXPECT_EQ(entries->Count(), 0);
    EXPECT_TRUE(BoxText(w).isEmpty());
    EXPECT_FALSE(tables->isEnabled());
    EXPECT_FALSE(entries->isEnabled());
    EXPECT_FALSE(FindNamed<ui::TRichEdit>(w, "RichEdit1")->isEnabled());
    EXPECT_EQ(w.Work().Document().Tables.size(), 0u);
    EXPECT_FALSE(w.IsBusy());
}

TEST_F(MainWindow, OpenShowsTablesEntriesAndTheFirstText) {
    const auto file = MakeSample();
    Start();
    Open(file);
    // ASSERT stops the test here when no dialog came up, before Shown()[0] is read from an empty
    // list.
    ASSERT_EQ(dialogs_.Shown().size(), 1u);
    EXPECT_EQ(dialogs_.Shown()[0].Text, QStringLiteral("GXT(SA/IV)|*.gxt"));

    EXPECT_EQ(W().CurrentFile(), PathText(file));
    EXPECT_EQ(Rows(*ListBox1()), (QStringList{"MAIN", "SECOND"}));
    EXPECT_EQ(Rows(*ListBox2()), (QStringList{"10", "2A3", "FFFF0001"}));
    EXPECT_EQ(ListBox1()->ItemIndex(), 0);
    EXPECT_EQ(ListBox2()->ItemIndex(), 0);
    EXPECT_EQ(BoxText(W()), "first");
    EXPECT_TRUE(Label1()->text().isEmpty());
    EXPECT_TRUE(ListBox1()->isEnabled() && ListBox2()->isEnabled() && RichEdit1()->isEnabled());
    EXPECT_FALSE(W().IsBusy());
    EXPECT_EQ(W().RecentFiles().value(0), PathText(file));
    Idle();
    EXPECT_EQ(Panel(0), "  sample.gxt");
}

TEST_F(MainWindow, CancelledOpenDialogChangesNothing) {
    Start();
    // The answer is queued before the action because the dialog is answered while Trigger() runs;
    // std::nullopt plays the user's Cancel.
    dialogs_.AnswerOpenFile(std::nullopt);
    Trigger("OpenGXT1");
    ExpectNoFileOpen(W());
}

TEST_F(MainWindow, BrowsingTablesAndEntries) {
    Start();
    Open(MakeSample());
    ClickEntry(2);
    EXPECT_EQ(BoxText(W()), "third");
    ClickTable(1);
    // Choosing a table also chooses its first entry: no ClickEntry follows ClickTable(1), yet
    // "only" is in the box.
    EXPECT_EQ(Rows(*ListBox2()), QStringList{"77"});
    EXPECT_EQ(ListBox2()->ItemIndex(), 0);
    EXPECT_EQ(BoxText(W()), "only");
    EXPECT_TRUE(Label1()->text().isEmpty());
    EXPECT_TRUE(Edit1()->text().isEmpty());
}

TEST_F(MainWindow, TypingPromptsToSaveAndAnotherEntryDiscardsIt) {
    const auto file = MakeSample();
    Start();
    Open(file);
    Type("changed");
    EXPECT_EQ(Label1()->text(), "SAVE Ctrl+S ");
    // Typing reaches only the box; the document changes at Save1. That is why moving to entry 1
    // and back brings "first" again.
    EXPECT_EQ(Doc().Tables[0].Key(0).Text(), "first");
    ClickEntry(1);
    EXPECT_TRUE(Label1()->text().isEmpty());
    ClickEntry(0);
    EXPECT_EQ(BoxText(W()), "first");
}

TEST_F(MainWindow, SaveStoresTheTrimmedTextAndWritesTheFile) {
    struct Case {
        QString typed;
        std::string stored;
    };
    const Case cases[] = {
        {"  word\n", "word"},            // blanks and line breaks around are dropped
        {"two\nlines", "two\r\nlines"},  // inner line breaks are CR LF
        {"   ", ""},                     // only blanks: the text is emptied
        {"", "second"},                  // empty box: the entry keeps its text
    };
    // Every case gets a newly written sample and a new window, closed by Finish(). The last case
    // needs this: its expected "second" is the sample's own text for entry 1, which an earlier
    // case would have overwritten.
    for (const auto& c : cases) {
        const auto file = MakeSample();
        Start();
        Open(file);
        ClickEntry(1);
        RichEdit1()->setPlainText(c.typed);
        Trigger("Save1");
        // Checked in memory and on disk, since a save has to change both; entry 0 beside it must
        // come through unchanged.
        EXPECT_EQ(Doc().Tables[0].Key(1).Text(), c.stored) << c.typed.toStdString();
        EXPECT_EQ(StoredText(file, 0, 1), c.stored) << c.typed.toStdString();
        EXPECT_EQ(StoredText(file, 0, 0), "first");
        EXPECT_TRUE(Label1()->text().isEmpty());
        EXPECT_EQ(ListBox2()->ItemIndex(), 1);
        EXPECT_EQ(BoxText(W()), c.typed) << "the box keeps the text as typed";
        EXPECT_FALSE(std::filesystem::exists(BackupPath(file)));
        Finish();
    }
}

TEST_F(MainWindow, SaveWithCreateBakKeepsThePreviousFile) {
    const auto file = MakeSample();
    const std::string before = ReadFileBytes(file);
    Start();
    Trigger("CreateBak1");
    Open(file);
    RichEdit1()->setPlainText("new");
    Trigger("Save1");
    // The backup takes the file's name with the extension replaced: sample.gxt becomes sample.bak,
    // not sample.gxt.bak.
    EXPECT_EQ(ReadFileBytes(Data("sample.bak")), before);
    EXPECT_EQ(StoredText(file, 0, 0), "new");
    EXPECT_TRUE(dialogs_.Texts(DialogKind::Error).isEmpty());
}

TEST_F(MainWindow, FailedSaveShowsTheErrorAndKeepsTheDocument) {
    const auto file = MakeSample();
    Start();
    Trigger("CreateBak1");
    Open(file);
    std::filesystem::remove(file);  // nothing left to turn into the backup
    RichEdit1()->setPlainText("typed");
    dialogs_.AnswerChoice(QStringLiteral("Yes"));  // overwrite what another program changed
    Trigger("Save1");
    EXPECT_EQ(dialogs_.Texts(DialogKind::Error), QStringList{"Unable to create backup file."});
    EXPECT_FALSE(std::filesystem::exists(file));
    // The text goes into the document before the file is written, so a failed write leaves "typed"
    // in memory, ready for another try.
    EXPECT_EQ(Doc().Tables[0].Key(0).Text(), "typed");
    EXPECT_EQ(W().CurrentFile(), PathText(file));
    EXPECT_FALSE(W().IsBusy());
    EXPECT_EQ(Label1()->text(), "SAVE Ctrl+S ") << "the typed text is not on disk";
    ClickEntry(1);
    Type("!");
    EXPECT_EQ(Label1()->text(), "SAVE Ctrl+S ") << "typing still prompts after the failure";
}

TEST_F(MainWindow, SaveTranscodesWithTheCurrentSettings) {
    const std::string stored = "\x80\x90\xA0";
    const auto file = MakeGxt("iv.gxt", {{"MAIN", {{1, stored}}}});
    Start();
    // Both switches are set before Open() so that the first text shown is already decoded with
    // them. GTASA1 starts out checked, which makes its trigger turn it off.
    Trigger("Usedecoding1");
    Trigger("GTASA1");  // GTA IV mode: the fixed tables
    Open(file);
    // The expected bytes come from FixedDecode and FixedEncode themselves: this checks that the
    // window uses them in both directions, not what their tables contain.
    EXPECT_EQ(TextBoxBytes(), FixedDecode(stored));
    RichEdit1()->setPlainText(QStringLiteral("Текст"));
    Trigger("Save1");
    EXPECT_EQ(StoredText(file, 0, 0), FixedEncode(ui::QStringToBytes(QStringLiteral("Текст"))));
}

TEST_F(MainWindow, SaveAndCloseDoNothingWithoutAFile) {
    Start();
    Trigger("Save1");
    Trigger("SaveAs1");  // no dialog is asked for
    Trigger("CloseFile1");
    ExpectNoFileOpen(W());
    EXPECT_TRUE(dialogs_.Shown().empty());
}

TEST_F(MainWindow, SaveAsWritesTheNewFileAndReadsItBack) {
    const auto file = MakeSample();
    const auto target = Data("copy");  // no extension: used as typed
    Start();
    Trigger("CreateBak1");  // Save As never makes a backup
    Open(file);
    // Names are shown and one is typed so that the checks below can see them cleared when the new
    // file is read.
    ShowKeyNames();
    Edit1()->setText("NAME");
    ClickEntry(2);
    RichEdit1()->setPlainText(" renamed ");
    dialogs_.AnswerSaveFile(target);
    Trigger("SaveAs1");

    EXPECT_EQ(dialogs_.Shown().back().Text, "GXT(SA/IV)|*.gxt");
    EXPECT_EQ(dialogs_.Shown().back().FileName, "*.gxt");
    EXPECT_EQ(W().CurrentFile(), PathText(target));
    EXPECT_EQ(StoredText(target, 0, 2), "renamed");
    EXPECT_EQ(StoredText(file, 0, 2), "third") << "the old file is untouched";
    EXPECT_FALSE(std::filesystem::exists(BackupPath(target)));
    EXPECT_FALSE(W().Work().KeyNamesActive());
    EXPECT_TRUE(Edit1()->text().isEmpty());
    EXPECT_EQ(ListBox1()->ItemIndex(), 0);
    // Opening a file chooses its first entry; after Save As the entry chosen before, number 2, is
    // selected again.
    EXPECT_EQ(ListBox2()->ItemIndex(), 2);
    // The blanks typed around the word are gone from the box, which shows the text was taken from
    // the written file. After a plain Save the box keeps the text as typed.
    EXPECT_EQ(BoxText(W()), "renamed");
    EXPECT_TRUE(RichEdit1()->isEnabled());
    EXPECT_EQ(W().RecentFiles().value(0), PathText(target));
    EXPECT_FALSE(W().IsBusy());
}

TEST_F(MainWindow, SaveAsCancelledChangesNothing) {
    const auto file = MakeSample();
    Start();
    Open(file);
    dialogs_.AnswerSaveFile(std::nullopt);
    Trigger("SaveAs1");
    EXPECT_EQ(W().CurrentFile(), PathText(file));
    EXPECT_EQ(ListBox2()->Count(), 3);
}

TEST_F(MainWindow, SaveAsFailureGoesBackToTheOpenFile) {
    const auto file = MakeSample();
    Start();
    Open(file);
    ClickTable(0);
    // Entry 1 rather than the default 0, so that a restored choice can be told from a reset one.
    ClickEntry(1);
    RichEdit1()->setPlainText("kept");
    dialogs_.AnswerSaveFile(Data("missing folder") / "x.gxt");
    Trigger("SaveAs1");

    ASSERT_EQ(dialogs_.Texts(DialogKind::Error).size(), 1);
    EXPECT_EQ(W().CurrentFile(), PathText(file));
    EXPECT_EQ(ListBox1()->Count(), 2);
    EXPECT_EQ(ListBox1()->ItemIndex(), 0);
    EXPECT_EQ(ListBox2()->ItemIndex(), 1);
    EXPECT_EQ(BoxText(W()), "kept");
    EXPECT_TRUE(ListBox1()->isEnabled() && RichEdit1()->isEnabled());
    EXPECT_FALSE(W().IsBusy());
    // The user can try again, and Save still writes the open file.
    Trigger("Save1");
    EXPECT_EQ(StoredText(file, 0, 1), "kept");
}

TEST_F(MainWindow, CloseFileEmptiesTheWindow) {
    Start();
    Open(MakeSample());
    FindString("second");
    // Entry 1 matched, so the next search would resume at 1 + 1 = 2. Without this check the 0
    // after closing could be a value that was never anything else.
    ASSERT_EQ(W().Work().FindResumeIndex(), 2);
    Type("unsaved");
    Trigger("CloseFile1");
    ExpectNoFileOpen(W());
    EXPECT_EQ(W().Work().FindResumeIndex(), 0);
    EXPECT_TRUE(dialogs_.Texts(DialogKind::Question).isEmpty());
}

TEST_F(MainWindow, RejectedHeaderAfterAnOpenFileLeavesNoFile) {
    const auto good = MakeSample();
    const auto bad = Data("bad.gxt");
    // The length is given because the literal holds zero bytes: 2 + 2 + 4 + 4 = 12. Without it the
    // string would end after its first byte.
    ASSERT_TRUE(WriteFileBytes(bad, std::string("\x04\x00\x09\x00TABL\x00\x00\x00\x00", 12)));
    Start();
    Open(good);
    Open(bad);
    EXPECT_EQ(dialogs_.Texts(DialogKind::Message),
              QStringList{QString::fromUtf8(kBadHeaderMessage)});
    ExpectNoFileOpen(W());
    EXPECT_TRUE(Label1()->text().isEmpty());
    // With no file open, Save must not fall back on the refused path; the file still has its 12
    // bytes.
    Trigger("Save1");
    EXPECT_EQ(ReadFileBytes(bad).size(), 12u);
}

TEST_F(MainWindow, MissingFileShowsTheErrorAndLeavesNoFile) {
    Start();
    Open(Data("gone.gxt"));
    const QStringList errors = dialogs_.Texts(DialogKind::Error);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains("gone.gxt")) << errors[0].toStdString();
    ExpectNoFileOpen(W());
    EXPECT_TRUE(W().RecentFiles().isEmpty());
}

TEST_F(MainWindow, TruncatedFileOpensWithAWarning) {
    // LAST holds the long text at the end so that taking six bytes off damages that table and
    // leaves MAIN before it whole.
    const std::string whole = GxtBytes({{"MAIN", {{1, "a"}}}, {"LAST", {{2, "bbbbbbbbbbbb"}}}});
    const auto file = Data("cut.gxt");
    ASSERT_TRUE(WriteFileBytes(file, whole.substr(0, whole.size() - 6)));
    Start();
    Open(file);
    ASSERT_EQ(W().CurrentFile(), PathText(file));
    EXPECT_EQ(Rows(*ListBox1()), (QStringList{"MAIN", "LAST"}));
    const QStringList warnings = dialogs_.Texts(DialogKind::Warning);
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_EQ(warnings[0], "File " + PathText(file) +
                               " ends early: table LAST and the tables after it are incomplete.");
}

TEST_F(MainWindow, DocumentWithoutTablesOrEntries) {
    // A directory of no tables; the reader still needs a "TKEY" to find its end.
    const auto empty = Data("empty.gxt");
    ASSERT_TRUE(WriteFileBytes(empty, GxtBytes({}) + "TKEY"));
    const auto hollow = MakeGxt("hollow.gxt", {{"NONE", {}}});
    Start();
    Open(empty);
    EXPECT_EQ(W().CurrentFile(), PathText(empty));
    EXPECT_EQ(ListBox1()->Count(), 0);
    EXPECT_EQ(ListBox1()->ItemIndex(), -1);
    // Clicks and a save with nothing to select must pass without an error; the typed text has no
    // entry to go to.
    ClickTable(0);
    ClickEntry(0);
    RichEdit1()->setPlainText("nowhere to go");
    Trigger("Save1");
    EXPECT_TRUE(dialogs_.Texts(DialogKind::Error).isEmpty());
    // The save rewrote the file from the document: the four bytes "TKEY" added above are gone.
    EXPECT_EQ(ReadFileBytes(empty), GxtBytes({}));

    Open(hollow);
    EXPECT_EQ(ListBox1()->Count(), 1);
    EXPECT_EQ(ListBox2()->Count(), 0);
    EXPECT_TRUE(BoxText(W()).isEmpty());
    Trigger("Save1");
    EXPECT_TRUE(dialogs_.Texts(DialogKind::Error).isEmpty());
}

TEST_F(MainWindow, TextBoxIsDisabledWhileNoEntryIsChosen) {
    const auto file = MakeGxt("gaps.gxt", {{"FULL", {{1, "one"}}}, {"NONE", {}}});
    const auto empty = Data("empty.gxt");
    ASSERT_TRUE(WriteFileBytes(empty, GxtBytes({}) + "TKEY"));
    Start();
    Open(file);
    EXPECT_TRUE(RichEdit1()->isEnabled());
    ClickTable(1);
    EXPECT_EQ(ListBox2()->ItemIndex(), -1);
    EXPECT_FALSE(RichEdit1()->isEnabled()) << "nothing to type into";
    ClickTable(0);
    EXPECT_TRUE(RichEdit1()->isEnabled());
    EXPECT_EQ(BoxText(W()), "one");

    Open(empty);
    EXPECT_EQ(W().CurrentFile(), PathText(empty));
    // A file is open here, so the table list stays enabled, unlike in ExpectNoFileOpen; only the
    // text box is off for lack of an entry.
    EXPECT_FALSE(RichEdit1()->isEnabled());
    EXPECT_TRUE(ListBox1()->isEnabled());
}

TEST_F(MainWindow, OpeningAnotherFileEmptiesTheNameBox) {
    const auto first = MakeSample("first.gxt");
    const auto second = MakeSample("second.gxt");
    Start();
    Open(first);
    ShowKeyNames();
    ClickEntry(1);
    // Proves the name box was filled before the second file is opened; otherwise the empty box at
    // the end would say nothing.
    ASSERT_EQ(Edit1()->text(), "2A3");
    Open(second);
    EXPECT_EQ(W().CurrentFile(), PathText(second));
    EXPECT_TRUE(Edit1()->text().isEmpty());
}

TEST_F(MainWindow, SixteenBitFileSwitchesGtaSaOff) {
    const auto iv = MakeGxt("iv.gxt", {{"MAIN", {{5, "ab"}}}}, kGxtVersionIV);
    const auto sa = MakeSample();
    Start();
    Open(iv);
    // The file's own format overrides the setting, and the disabled action keeps the user from
    // switching it back while this file is open.
    EXPECT_FALSE(W().Work().GTASA());
    EXPECT_FALSE(Action("GTASA1")->isChecked());
    EXPECT_FALSE(Action("GTASA1")->isEnabled());
    EXPECT_EQ(BoxText(W()), "ab");
    Idle();
    EXPECT_EQ(Panel(1), " GTA IV");

    Open(sa);  // the user's own choice comes back, and can be changed again
    EXPECT_TRUE(Action("GTASA1")->isEnabled());
    EXPECT_TRUE(Action("GTASA1")->isChecked());
    EXPECT_TRUE(W().Work().GTASA());
    Idle();
    EXPECT_EQ(Panel(1), " GTA SA");
}

TEST_F(MainWindow, GxtDialogsStartInTheFolderOfTheOpenOrLastFile) {
    std::filesystem::create_directories(Data("sub"));
    std::filesystem::create_directories(Data("other"));
    const auto first = MakeSample("sub/first.gxt");
    const auto second = MakeSample("other/second.gxt");
    Start();
    dialogs_.AnswerOpenFile(first);
    Trigger("OpenGXT1");
    dialogs_.AnswerSaveFile(std::nullopt);
    Trigger("SaveAs1");
    dialogs_.AnswerOpenFile(std::nullopt);
    Trigger("OpenGXT1");
    Trigger("CloseFile1");
    dialogs_.AnswerOpenFile(second);
    Trigger("OpenGXT1");  // no file open: the last one's folder
    dialogs_.AnswerOpenFile(std::nullopt);
    Trigger("OpenGXT1");

    // One folder per dialog, in order: Documents at first, as no file has been opened; "sub" for
    // Save As and for the next Open while first.gxt is open; "sub" again after closing; "other"
    // once second.gxt is open. Cancelled dialogs are recorded too.
    std::vector<std::filesystem::path> folders;
    for (const auto& shown : dialogs_.Shown()) folders.push_back(shown.Folder);
    EXPECT_EQ(folders, (std::vector<std::filesystem::path>{DocumentsDir(), Data("sub"), Data("sub"),
                                                           Data("sub"), Data("other")}));
    EXPECT_EQ(dialogs_.Shown()[1].FileName, "*.gxt") << "Save As still proposes its name";
}

TEST_F(MainWindow, GxtDialogsOfANewRunStartInTheFolderOfTheTopRecentFile) {
    std::filesystem::create_directories(Data("recent"));
    const auto file = MakeSample("recent/top.gxt");
    // Written before Start(), so the window finds the list when it starts; entry 0 is the top
    // recent file.
    ASSERT_TRUE(
        WriteFileBytes(IniPath(), "[FILES]\r\n0=" + ui::QStringToBytes(PathText(file)) + "\r\n"));
    Start();
    dialogs_.AnswerOpenFile(std::nullopt);
    Trigger("OpenGXT1");
    ASSERT_EQ(dialogs_.Shown().size(), 1u);
    EXPECT_EQ(dialogs_.Shown()[0].Folder, Data("recent"));
}

TEST_F(MainWindow, ExitClosesTheWindowAndSavesTheSettings) {
    Start();
    // Shown first, because a window that was never shown is not visible either and the check below
    // would pass for nothing.
    W().show();
    Trigger("Exit1");
    EXPECT_FALSE(W().isVisible());
    EXPECT_TRUE(std::filesystem::exists(IniPath()));
}

}  // namespace
}  // namespace korvat::testing
