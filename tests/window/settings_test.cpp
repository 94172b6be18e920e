// Set-up and tear-down: the settings file, the recent list with its Reopen
// submenu, the Config items and the status bar.

#include <QAbstractEventDispatcher>
#include <QAction>
#include <QCoreApplication>
#include <QEventLoop>
#include <QMenu>
#include <QTimer>

#include "transcoding/fixed_transcoding.h"
#include "transcoding/font_map.h"
#include "window/platform/cp1251_text.h"
#include "window/platform/paths.h"
#include "window_fixture.h"
#include "workspace/ini_file.h"

namespace korvat::testing {
namespace {

using Settings = WindowTest;

// Joins each item's object name and caption, so one comparison checks numbering, text and order
// together.
QStringList ReopenCaptions(TmainF& w) {
    QStringList captions;
    for (QAction* item : FindNamed<QMenu>(w, "Reopen1")->actions())
        captions << item->objectName() + "|" + item->text();
    return captions;
}

TEST_F(Settings, FirstStartWithoutSettingsFile) {
    Start();
    EXPECT_FALSE(Action("Usedecoding1")->isChecked());
    EXPECT_FALSE(Action("CreateBak1")->isChecked());
    EXPECT_TRUE(Action("GTASA1")->isChecked());
    EXPECT_FALSE(W().Work().Usedecoding() || W().Work().CreateBak());
    EXPECT_TRUE(W().Work().GTASA());
    EXPECT_TRUE(Reopen1()->actions().isEmpty());
    EXPECT_EQ(Label1()->text(), "Korvat_Editor by Ostrin ");
    EXPECT_EQ(Edit1()->toolTip(),
              "mouse double-clicks\nCopy Name to Clipboard\n\"Add Key Name\" must be selected");
    EXPECT_TRUE(ListBox3()->isHidden());
    EXPECT_EQ(W().HoveredPaletteRow(), -1);
    // The panels are compared only after Idle, because the status bar is filled when the event
    // queue runs empty, not by the actions themselves.
    Idle();
    EXPECT_EQ(Panel(0), "  ");
    EXPECT_EQ(Panel(1), " GTA SA");
    EXPECT_EQ(Panel(2), " decoding : No");
    EXPECT_TRUE(dialogs_.Shown().empty());

    Finish();
    // The whole file is compared byte for byte: this fixes the order of the keys and the CRLF line
    // ends, and shows that an empty recent list writes no FILES section.
    EXPECT_EQ(ReadFileBytes(IniPath()), "[CONFIG]\r\nUsedecoding=0\r\nCreateBak=0\r\nGTASA=1\r\n");
}

TEST_F(Settings, StatusBarIsRefreshedWhenTheEventQueueRunsEmpty) {
    const auto file = MakeSample("idle.gxt");
    Start();
    Idle();
    Open(file);
    Trigger("GTASA1");
    Trigger("Usedecoding1");
    // Still the blank text from the Idle call before the file was opened: opening it and toggling
    // both items have not touched the panel. Without this check the test could pass on a refresh
    // made too early.
    ASSERT_EQ(Panel(0), "  ");
    // The event loop runs until the queue is empty and it is about to wait.
    // (One processEvents call may return without waiting while messages of
    // the system are pending, as on Windows.) The window's own handler of
    // that moment was connected first, so it runs before the loop stops.
    QEventLoop loop;
    QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock,
                     &loop, &QEventLoop::quit);
    QTimer::singleShot(10000, &loop,
                       &QEventLoop::quit);  // a refresh that never comes fails, not hangs
    loop.exec();
    EXPECT_EQ(Panel(0), "  idle.gxt");
    EXPECT_EQ(Panel(1), " GTA IV");
    EXPECT_EQ(Panel(2), " decoding : Yes");
}

TEST_F(Settings, StoredModeAndDecodingAreShown) {
    // The keys stand in another order than the program writes them, and CreateBak holds text that
    // is no number, which must read as off.
    ASSERT_TRUE(
        WriteFileBytes(IniPath(), "[CONFIG]\r\nGTASA=0\r\nUsedecoding=1\r\nCreateBak=abc\r\n"));
    Start();
    EXPECT_FALSE(W().Work().GTASA());
    EXPECT_TRUE(W().Work().Usedecoding());
    EXPECT_FALSE(W().Work().CreateBak());
    Idle();
    EXPECT_EQ(Panel(1), " GTA IV");
    EXPECT_EQ(Panel(2), " decoding : Yes");
}

TEST_F(Settings, AnyNonZeroIntegerIsOn) {
    // A negative number counts as on, and $10 must be read as an integer too, although it is not
    // plain decimal; were it rejected like the abc in the test before, Usedecoding would be off.
    ASSERT_TRUE(WriteFileBytes(IniPath(), "[CONFIG]\r\nCreateBak=-2\r\nUsedecoding=$10\r\n"));
    Start();
    EXPECT_TRUE(W().Work().CreateBak());
    EXPECT_TRUE(W().Work().Usedecoding());
}

TEST_F(Settings, RecentFilesKeepFileOrderAndAreRenumberedOnExit) {
    // The keys "a" and "7" show that key names play no part in the order: the lines are taken as
    // they stand in the file, and the menu numbers them from 0.
    ASSERT_TRUE(WriteFileBytes(
        IniPath(),
        "; "
        "kept\r\n[FILES]\r\na=C:\\games\\one.gxt\r\n7=C:\\games\\two.gxt\r\n[USER]\r\nmine=1\r\n"));
    Start();
    EXPECT_EQ(W().RecentFiles(), (QStringList{"C:\\games\\one.gxt", "C:\\games\\two.gxt"}));
    EXPECT_EQ(ReopenCaptions(W()),
              (QStringList{"opr0|&0: C:\\games\\one.gxt", "opr1|&1: C:\\games\\two.gxt"}));
    Finish();
    // The comment and the USER section survive, while FILES is replaced as a whole: the old keys
    // are gone and the new section follows CONFIG. Each path is also written under UTF8PATHS, with
    // a key made of the section and the number.
    EXPECT_EQ(
        ReadFileBytes(IniPath()),
        "; kept\r\n[USER]\r\nmine=1\r\n[CONFIG]\r\nUsedecoding=0\r\nCreateBak=0\r\nGTASA=1\r\n"
        "[FILES]\r\n0=C:\\games\\one.gxt\r\n1=C:\\games\\two.gxt\r\n"
        "[UTF8PATHS]\r\nFILES.0=C:\\games\\one.gxt\r\nFILES.1=C:\\games\\two.gxt\r\n");
}

TEST_F(Settings, CyrillicRecentPathsRoundTrip) {
    const QString path = QStringLiteral("C:\\Перевод\\american.gxt");
    // Only the Windows-1251 form is stored, with no UTF8PATHS section, so the path must be
    // recovered from FILES alone.
    ASSERT_TRUE(WriteFileBytes(IniPath(), "[FILES]\r\n0=" + ui::QStringToBytes(path) + "\r\n"));
    Start();
    EXPECT_EQ(W().RecentFiles(), QStringList{path});
    Finish();
    EXPECT_EQ(IniFile(IniPath()).ReadString("FILES", "0", ""), ui::QStringToBytes(path));
}

// "Café" has a letter Windows-1251 lacks: "FILES" cannot hold the path, its
// UTF-8 copy keeps it, in its place in the list, for the next run's Reopen.
TEST_F(Settings, ARecentPathOutsideWindows1251IsKeptAcrossARestart) {
    // The literal is split before "1.gxt" because a hex escape takes in every hex digit that
    // follows; joined, the 1 would become part of the last escape.
    const std::string name =
        "Caf\xC3\xA9 \xC2\xAB\xD0\x81\xC2\xBB \xE2\x84\x96"
        "1.gxt";
    // Named through UTF-8, never through the system's narrow code page.
    const auto outside = DataDir() / std::filesystem::path(std::u8string(name.begin(), name.end()));
    std::filesystem::rename(MakeSample("made.gxt"), outside);
    const auto plain = MakeSample("plain.gxt");
    Start();
    Open(plain);
    Open(outside);
    Finish();
    // The plain path is second in the list but gets key 0 here: the path that cannot be stored
    // leaves no gap in the numbers. Its place at the top must therefore come from the UTF-8 copy.
    EXPECT_EQ(IniFile(IniPath()).ReadSection("FILES"),
              (IniFile::KeyValues{{"0", ui::QStringToBytes(PathText(plain))}}));

    // The second window reads the settings file that the first one wrote on exit.
    Start();
    EXPECT_EQ(W().RecentFiles(), (QStringList{PathText(outside), PathText(plain)}));
    // Drops what was recorded so far, so the check after the trigger speaks for the reopening
    // alone.
    dialogs_.ClearShown();
    Reopen1()->actions().at(0)->trigger();
    EXPECT_TRUE(dialogs_.Shown().empty());
    EXPECT_EQ(W().Work().CurrentFile(), outside);
    Idle();
    EXPECT_EQ(Panel(0), "  " + QString::fromUtf8(name.c_str()));
}

class RecentList : public WindowTest {
  protected:
    // Starts with the recent list stored in the settings file.
    void StartWithRecent(const QStringList& files) {
        // The list is read when the window starts, so the file has to be written before Start.
        std::string ini = "[FILES]\r\n";
        for (int i = 0; i < files.size(); ++i)
            ini += std::to_string(i) + "=" + ui::QStringToBytes(files[i]) + "\r\n";
        ASSERT_TRUE(WriteFileBytes(IniPath(), ini));
        Start();
    }
    // Files f0..f(n-1) in the data folder, listed in that order.
    QStringList MakeFiles(int n) {
        QStringList paths;
        // The files really exist, so the tests can open them. The names depend only on the index,
        // so a second call in one test would give the same paths again.
        for (int i = 0; i < n; ++i) paths << PathText(MakeSample("f" + std::to_string(i) + ".gxt"));
        return paths;
    }
};

TEST_F(RecentList, OpeningTheThirdSwapsItWithTheFirst) {
    const QStringList files = MakeFiles(3);
    StartWithRecent(files);
    Open(ui::ToPath(files[2]));
    // The opened entry trades places with the top one instead of pushing the others down: f0, f1,
    // f2 becomes f2, f1, f0, where a move to the front would give f2, f0, f1.
    EXPECT_EQ(W().RecentFiles(), (QStringList{files[2], files[1], files[0]}));
    EXPECT_EQ(Reopen1()->actions().size(), 3);
    EXPECT_EQ(Reopen1()->actions()[0]->text(), "&0: " + files[2]);
}

TEST_F(RecentList, TheTopEntryStaysAndNewFilesGoOnTop) {
    const QStringList files = MakeFiles(3);
    StartWithRecent({files[0], files[1]});
    Open(ui::ToPath(files[0]));
    EXPECT_EQ(W().RecentFiles(), (QStringList{files[0], files[1]}));
    Open(ui::ToPath(files[2]));
    // A file not yet listed is inserted, unlike a listed one, which is swapped: f0, f1 becomes f2,
    // f0, f1.
    EXPECT_EQ(W().RecentFiles(), (QStringList{files[2], files[0], files[1]}));
}

TEST_F(RecentList, AnEleventhFileDropsTheTenth) {
    const QStringList files = MakeFiles(11);
    StartWithRecent(files.mid(0, 10));
    Open(ui::ToPath(files[10]));
    // The list was full with f0 to f9. Adding f10 on top makes eleven, so f9 falls off the end and
    // f0 to f8 follow the new entry.
    ASSERT_EQ(W().RecentFiles().size(), 10);
    EXPECT_EQ(W().RecentFiles()[0], files[10]);
    EXPECT_EQ(W().RecentFiles().mid(1), files.mid(0, 9));
    EXPECT_EQ(Reopen1()->actions().size(), 10);
}

TEST_F(RecentList, ALongerStoredListIsShortenedOnlyByAChange) {
    const QStringList files = MakeFiles(12);
    StartWithRecent(files);
    EXPECT_EQ(W().RecentFiles().size(), 12);
    Open(ui::ToPath(files[0]));  // the top entry: no change
    EXPECT_EQ(W().RecentFiles().size(), 12);
    Open(ui::ToPath(files[5]));
    // Entry 5 is already listed, so the swap adds nothing; the cut from 12 to 10 comes from the
    // limit being applied whenever the list changes.
    EXPECT_EQ(W().RecentFiles().size(), 10);
}

TEST_F(RecentList, LetterCaseDifferenceMovesTheExistingEntry) {
    const QString lower = PathText(MakeSample("case.gxt"));
    const QString upper = PathText(MakeSample("CASE.gxt"));
    const QString other = PathText(MakeSample("other.gxt"));
    StartWithRecent({other, lower});
    Open(ui::ToPath(upper));
    // CASE.gxt matches the stored case.gxt, so the two entries swap and no third is added. The
    // stored spelling stays, not the one just opened.
    EXPECT_EQ(W().RecentFiles(), (QStringList{lower, other}));
}

TEST_F(RecentList, ReopenOpensThePickedFile) {
    const QStringList files = MakeFiles(2);
    StartWithRecent(files);
    // This entry is already on top, so the order does not change and item 1 is still files[1].
    Open(ui::ToPath(files[0]));
    Reopen1()->actions()[1]->trigger();
    EXPECT_EQ(W().CurrentFile(), files[1]);
    EXPECT_EQ(W().RecentFiles(), (QStringList{files[1], files[0]}));
    EXPECT_EQ(ListBox1()->Count(), 2);
    EXPECT_TRUE(dialogs_.Texts(DialogKind::Message).isEmpty());
}

TEST_F(RecentList, ADeletedRecentFileIsRemovedWithAMessage) {
    const QStringList files = MakeFiles(4);
    StartWithRecent(files);
    Open(ui::ToPath(files[0]));
    // Deleted only after the window has started, so its menu item is still there to be picked.
    std::filesystem::remove(ui::ToPath(files[1]));
    Reopen1()->actions()[1]->trigger();

    EXPECT_EQ(dialogs_.Texts(DialogKind::Message), QStringList{"Couldn't find " + files[1] + "."});
    // The last entry fills the gap instead of the rest moving up: removing f1 from f0, f1, f2, f3
    // leaves f0, f3, f2.
    EXPECT_EQ(W().RecentFiles(), (QStringList{files[0], files[3], files[2]}));
    EXPECT_EQ(ReopenCaptions(W()), (QStringList{"opr0|&0: " + files[0], "opr1|&1: " + files[3],
                                                "opr2|&2: " + files[2]}));
    // The file open before, f0, is closed as well, although it still exists and stays in the list.
    EXPECT_TRUE(W().CurrentFile().isEmpty());
    EXPECT_EQ(ListBox1()->Count(), 0);
    EXPECT_FALSE(RichEdit1()->isEnabled());
}

TEST_F(RecentList, AFolderInPlaceOfARecentFileIsRemovedWithAMessage) {
    const QStringList files = MakeFiles(2);
    StartWithRecent(files);
    std::filesystem::remove(ui::ToPath(files[0]));
    // The path exists again, but as a folder. A bare test for existence would let it through, and
    // the failure would come up later as an error box instead of this message.
    std::filesystem::create_directory(ui::ToPath(files[0]));
    Reopen1()->actions()[0]->trigger();

    EXPECT_EQ(dialogs_.Texts(DialogKind::Message), QStringList{"Couldn't find " + files[0] + "."});
    EXPECT_TRUE(dialogs_.Texts(DialogKind::Error).isEmpty());
    EXPECT_EQ(W().RecentFiles(), QStringList{files[1]});
    EXPECT_TRUE(W().CurrentFile().isEmpty());
}

TEST_F(RecentList, ALongPathIsElidedInTheMiddleWithTheWholePathAsTooltip) {
    const QString longPath = "/home/translator/" + QString(300, 'x') + "/american.gxt";
    const QString withAmpersand = QStringLiteral("/games/Tom & Jerry.gxt");
    // Neither file is created, yet both must be listed: filling the menu does not drop missing
    // files.
    StartWithRecent({longPath, withAmpersand});
    const QList<QAction*> items = Reopen1()->actions();
    ASSERT_EQ(items.size(), 2);
    // QMenu shows no tooltips unless told to, and here the tooltip is the only place with the
    // whole path.
    EXPECT_TRUE(Reopen1()->toolTipsVisible());

    const QString caption = items[0]->text();
    EXPECT_TRUE(caption.startsWith("&0: /home/translator/")) << caption.toStdString();
    EXPECT_TRUE(caption.endsWith("/american.gxt")) << caption.toStdString();
    EXPECT_TRUE(caption.contains(QChar(0x2026))) << "an ellipsis stands for the middle";
    // The limit covers the whole caption in the menu's own font, the "&0: " prefix included.
    EXPECT_LT(Reopen1()->fontMetrics().horizontalAdvance(caption), 700);
    EXPECT_EQ(items[0]->toolTip(), longPath);

    EXPECT_EQ(items[1]->text(), "&1: /games/Tom && Jerry.gxt") << "a path's '&' is no mnemonic";
    // The ampersand is doubled only in the caption, where a single one would mark a shortcut
    // letter; the tooltip keeps the path as it is.
    EXPECT_EQ(items[1]->toolTip(), withAmpersand);
}

class ConfigItems : public WindowTest {};

TEST_F(ConfigItems, TogglingWithoutAFileChangesOnlyTheSetting) {
    Start();
    Action("CreateBak1")->trigger();
    Action("Usedecoding1")->trigger();
    Action("GTASA1")->trigger();
    // Each item starts from its default, so one trigger gives on, on and off; the menu mark and
    // the stored setting must agree.
    EXPECT_TRUE(Action("CreateBak1")->isChecked() && W().Work().CreateBak());
    EXPECT_TRUE(Action("Usedecoding1")->isChecked() && W().Work().Usedecoding());
    EXPECT_FALSE(Action("GTASA1")->isChecked() || W().Work().GTASA());
    EXPECT_TRUE(RichEdit1()->toPlainText().isEmpty());
    EXPECT_EQ(Label1()->text(), "Korvat_Editor by Ostrin ");
    EXPECT_FALSE(std::filesystem::exists(IniPath())) << "settings are written only on exit";
    Finish();
    EXPECT_EQ(IniFile(IniPath()).ReadString("CONFIG", "CreateBak", ""), "1");
    EXPECT_EQ(IniFile(IniPath()).ReadString("CONFIG", "GTASA", ""), "0");
}

TEST_F(ConfigItems, TogglingWithAFileShowsTheEntryAgain) {
    const std::string stored = "\x80\x95\xA0";
    const auto file = MakeGxt("t.gxt", {{"MAIN", {{1, "x"}, {2, stored}}}});
    Start();
    // GTA SA is the default, so this trigger switches it off before the file is opened.
    Action("GTASA1")->trigger();  // GTA IV: fixed tables
    Open(file);
    ClickEntry(1);
    // Decoding is still off, so the stored bytes are shown unchanged.
    EXPECT_EQ(TextBoxBytes(), stored);
    Action("Usedecoding1")->trigger();
    EXPECT_EQ(TextBoxBytes(), FixedDecode(stored));
    EXPECT_EQ(ListBox2()->ItemIndex(), 1);
    ShowKeyNames();
    ClickEntry(1);
    Action("GTASA1")->trigger();  // GTA SA with the default map
    EXPECT_FALSE(W().Work().KeyNamesActive());
    // Decoding is still on, so the change of mode alone moves the same bytes from the fixed tables
    // to the font map; it also ends the key name view.
    EXPECT_EQ(TextBoxBytes(), MapDecode(stored, W().Work().FontMap()));
}

TEST_F(ConfigItems, ClosingAGtaIvFileFreesTheItemAndTheSettingsFileKeepsTheUsersChoice) {
    const auto iv = MakeGxt("iv.gxt", {{"MAIN", {{5, "ab"}}}}, kGxtVersionIV);
    Start();
    Open(iv);
    Trigger("CloseFile1");
    // While open, a file of this version forces GTA IV mode. Closing it must bring back the user's
    // own setting, which is still the default, GTA SA.
    EXPECT_TRUE(Action("GTASA1")->isChecked() && Action("GTASA1")->isEnabled())
        << "no file forces the mode";
    // Opened again and left open on exit, so the forced mode is in effect while the settings are
    // written.
    Open(iv);
    Finish();
    EXPECT_EQ(IniFile(IniPath()).ReadString("CONFIG", "GTASA", ""), "1")
        << "exit with a 16-bit file open keeps the user's choice";
}

TEST_F(Settings, UnwritableSettingsFileIsReported) {
    std::filesystem::create_directories(IniPath());  // a folder where the file should be
    Start();
    Finish();
    const QStringList errors = dialogs_.Texts(DialogKind::Error);
    // Several settings are due to be written on exit; one error shows that the first failure ends
    // the writing instead of raising a box for each.
    ASSERT_EQ(errors.size(), 1) << "the remaining writes are skipped";
    EXPECT_TRUE(errors[0].contains("Korvat_Editor.ini")) << errors[0].toStdString();
}

TEST_F(Settings, UnreadableFontMapIsReportedAndStartUpGoesOn) {
    // A folder under the font map's name is there to be found but cannot be read as a file.
    std::filesystem::create_directories(ProgramDir() / "FONTS.fmp");
    Start();
    EXPECT_EQ(dialogs_.Texts(DialogKind::Error).size(), 1);
    EXPECT_EQ(Label1()->text(), "Korvat_Editor by Ostrin ");
    EXPECT_EQ(W().Work().FontMap().Slots(), FontMapTable().Slots())
        << "the default map is in place";
}

}  // namespace
}  // namespace korvat::testing
