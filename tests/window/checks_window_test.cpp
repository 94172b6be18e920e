// The checks in the window: the Problems panel, Config -> Checks, the text
// box's spelling underline with its menu, and the statistics.

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDockWidget>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QTreeWidget>

#include "transcoding/cp1251.h"
#include "window/spelling_menu.h"
#include "window/statistics_dialog.h"
#include "window_fixture.h"

namespace korvat::testing {
namespace {

// Windows-1251: привет, синхронизаtор (a Latin t), Сиджей (a name).
const std::string kHello = "\xEF\xF0\xE8\xE2\xE5\xF2";
// The escape \xE0 ends before the t because t is no hexadecimal digit. The word is 13 characters
// long and fails the spelling check on that one letter.
const std::string kMixed = "\xF1\xE8\xED\xF5\xF0\xEE\xED\xE8\xE7\xE0t\xEE\xF0";
const std::string kName = "\xD1\xE8\xE4\xE6\xE5\xE9";
// прeвет, with a typo a suggestion mends.
const std::string kTypo = "\xEF\xF0\xE5\xE2\xE5\xF2";

// Bytes go to UTF-8 and then to QString, so expected values written in Windows-1251 compare with
// what the widgets show.
QString Screen(const std::string& bytes) { return QString::fromUtf8(Cp1251ToUtf8(bytes)); }

class ChecksWindow : public WindowTest {
  protected:
    // Files and dictionary are in place before Start(), so the window finds them whenever it
    // looks. The translation is opened before its original, which the comparing checks need.
    void SetUp() override {
        original_ = MakeGxt(
            "american.gxt",
            {{"MAIN", {{0x1, "Hello."}, {0x2, "Sync"}, {0x3, "Say"}}}, {"AUD", {{0x9, "Bang"}}}});
        // Each entry feeds certain kinds: 1 ends in "!" where the original has ".", 2 holds a
        // misspelt word, 3 holds two spaces in a row and a name the dictionary lacks, and 9 equals
        // its original, so it counts as untranslated.
        translation_ =
            MakeGxt("russian.gxt",
                    {{"MAIN", {{0x1, kHello + "!"}, {0x2, kMixed}, {0x3, kHello + "  " + kName}}},
                     {"AUD", {{0x9, "Bang"}}}});
        // The dictionary beside the program, as the zip lays it out.
        const auto dictionaries = ProgramDir() / "dictionaries";
        // copy_file makes no missing folders, and without options it fails when the target exists,
        // so the program folder has to be fresh for each test.
        std::filesystem::create_directories(dictionaries);
        for (const char* file : {"ru_RU.aff", "ru_RU.dic"})
            std::filesystem::copy_file(
                std::filesystem::path(KORVAT_TEST_PROGRAM_DIR) / "dictionaries" / file,
                dictionaries / file);
        Start();
        Open(translation_);
        // The answer is queued first, because the command asks for the file while Trigger is still
        // running.
        dialogs_.AnswerOpenFile(original_);
        Trigger("OpenOriginal1");
        // Forgets the dialog of the setup, so that a test can expect Shown() to hold its own
        // dialogs.
        dialogs_.ClearShown();
    }
    QDockWidget* Dock() const { return Find<QDockWidget>("ProblemsDock"); }
    QTreeWidget* Tree() const { return Find<QTreeWidget>("ProblemsTree"); }
    // Captions carry their counts and keep the tree order, so one comparison checks kinds, counts
    // and order together.
    QStringList Groups() const {
        QStringList groups;
        for (int i = 0; i < Tree()->topLevelItemCount(); ++i)
            groups << Tree()->topLevelItem(i)->text(0);
        return groups;
    }
    // Matches by prefix, since the caption goes on with a count such as "Spelling (2)". Returns
    // null while there is no such group, which is what WaitForSpelling polls for.
    QTreeWidgetItem* Group(const QString& caption) const {
        for (int i = 0; i < Tree()->topLevelItemCount(); ++i)
            if (Tree()->topLevelItem(i)->text(0).startsWith(caption))
                return Tree()->topLevelItem(i);
        return nullptr;
    }
    // Runs events until the spelling of the panel is in (the worker runs on).
    void WaitForSpelling() {
        // A failed ASSERT leaves this helper but not the test that called it, so callers still
        // check the group for null before using it.
        ASSERT_TRUE(QTest::qWaitFor([&] { return Group("Spelling") != nullptr; }, 10000))
            << Find<QLabel>("ProblemsSummary")->text().toStdString();
    }
    // Takes a finding, not a group: a top-level item has no parent to expand. Expanding and
    // scrolling come first because an item out of view has no usable rectangle, and the events go
    // to the viewport, whose coordinates visualItemRect uses.
    void DoubleClick(QTreeWidgetItem* item) {
        item->parent()->setExpanded(true);
        Tree()->scrollToItem(item);
        const QRect rect = Tree()->visualItemRect(item);
        QTest::mouseClick(Tree()->viewport(), Qt::LeftButton, {}, rect.center());
        QTest::mouseDClick(Tree()->viewport(), Qt::LeftButton, {}, rect.center());
    }

    std::filesystem::path original_, translation_;
};

TEST_F(ChecksWindow, TheProblemsPanelListsTheFileByKindAndGoesToTheEntry) {
    EXPECT_FALSE(Dock()->isVisible());
    // Both heights are taken while the panel is closed. Opening it must make the window taller and
    // leave the client area as it was, and closing it must bring the first height back.
    const int height = W().height();
    const int clientHeight = Client()->height();
    W().show();
    Trigger("Problems1");
    EXPECT_TRUE(Action("Problems1")->isChecked());
    EXPECT_TRUE(Dock()->isVisible());
    EXPECT_EQ(W().dockWidgetArea(Dock()), Qt::BottomDockWidgetArea);
    EXPECT_GE(W().height(), height + TmainF::kProblemsHeight);  // room made below the lists
    EXPECT_EQ(Client()->height(), clientHeight);
    WaitForSpelling();
    EXPECT_EQ(Groups(), (QStringList{"Untranslated (1)", "Spaces (1)", "Ending punctuation (1)",
                                     "Spelling (2)"}));
    QTreeWidgetItem* spelling = Group("Spelling");
    ASSERT_NE(spelling, nullptr);
    // The key 0x2 shows as two hexadecimal digits, and the next column holds the misspelt word
    // itself.
    EXPECT_EQ(spelling->child(0)->text(1), "02");
    EXPECT_EQ(spelling->child(0)->text(2), Screen(kMixed));
    EXPECT_EQ(spelling->child(1)->text(2), Screen(kName));

    // The name stands in the third entry of MAIN, so the double click must select row 2 and load
    // that entry into the text box.
    DoubleClick(spelling->child(1));
    EXPECT_EQ(ListBox2()->ItemIndex(), 2);
    EXPECT_EQ(TextBoxBytes(), kHello + "  " + kName);

    // The panel follows a saved change.
    RichEdit1()->setPlainText(Screen(kHello + " " + kHello));
    // The new text has single spaces and no name, so the Spaces group goes away and Spelling falls
    // from 2 to 1, leaving the mixed word of entry 2.
    Trigger("Save1");
    WaitForSpelling();
    EXPECT_EQ(Groups(),
              (QStringList{"Untranslated (1)", "Ending punctuation (1)", "Spelling (1)"}));

    Trigger("Problems1");
    EXPECT_FALSE(Dock()->isVisible());
    EXPECT_EQ(W().height(), height);
}

TEST_F(ChecksWindow, ConfigChecksSwitchesKindsAndNamesTheRulesFileKeptInTheSettings) {
    const auto rules = Data("rules.txt");
    // A pattern, a tab and a limit. The texts of MAIN are 7, 13 and 14 characters long, so a limit
    // of 8 gives "Too long (2)".
    ASSERT_TRUE(WriteFileBytes(rules, "MAIN/*\t8\n"));
    W().show();
    Trigger("Problems1");
    Trigger("Checks1");
    auto* dialog = Find<QDialog>("ChecksDialog");
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(Find<QCheckBox>("CheckSpaces")->isChecked());
    Find<QCheckBox>("CheckSpaces")->setChecked(false);
    Find<QCheckBox>("CheckSpelling")->setChecked(false);
    Find<QLineEdit>("RulesEdit")->setText(PathText(rules));
    Find<QPushButton>("ChecksOk")->click();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_FALSE(W().Work().Checks().Enabled.On(FindingKind::Spaces));
    EXPECT_EQ(W().Work().LengthRules().size(), 1u);
    // Read without waiting: spelling is switched off, and the other kinds must be listed by the
    // time the click on OK returns.
    EXPECT_EQ(Groups(),
              (QStringList{"Untranslated (1)", "Ending punctuation (1)", "Too long (2)"}));
    EXPECT_TRUE(dialogs_.Shown().empty());

    // A rules file that cannot be read is reported.
    Trigger("Checks1");
    // Nothing has written none.txt, so reading it fails, and one error dialog is expected.
    Find<QLineEdit>("RulesEdit")->setText(PathText(Data("none.txt")));
    Find<QPushButton>("ChecksOk")->click();
    ASSERT_EQ(dialogs_.Shown().size(), 1u);
    EXPECT_EQ(dialogs_.Shown()[0].Kind, DialogKind::Error);

    // The settings are read from disk, so the window is finished first.
    Finish();
    const std::string ini = ReadFileBytes(IniPath());
    EXPECT_NE(ini.find("[CHECKS]"), std::string::npos);
    EXPECT_NE(ini.find("Spaces=0"), std::string::npos);
    EXPECT_NE(ini.find("Spelling=0"), std::string::npos);
}

// Marks are set while the entry is on show, and they must not count as a change: no save prompt,
// no altered caption and no question on closing.
TEST_F(ChecksWindow, UnderliningTheBoxIsNoTyping) {
    ClickEntry(2);  // привет  Сиджей
    // Windows-1251 has one byte for each character, so byte counts serve as text positions: 6
    // letters and 2 spaces put the name at 8.
    const int nameAt = static_cast<int>(kHello.size()) + 2;
    const auto underlined = [&] {
        const QTextBlock block = RichEdit1()->document()->firstBlock();
        // The marks are looked up in the formats of the block's layout, which lie apart from the
        // document's text. The entry has one line, so the first block is enough.
        for (const QTextLayout::FormatRange& range : block.layout()->formats())
            if (range.start == nameAt) return true;
        return false;
    };
    // The dictionary comes in while the entry is shown: the box is marked again.
    ASSERT_TRUE(QTest::qWaitFor(underlined, 10000));
    Idle();
    // The same label shows kSavePrompt after a real change, so an empty one means the box was not
    // taken as edited.
    EXPECT_TRUE(Label1()->text().isEmpty());
    EXPECT_EQ(W().windowTitle(), "russian.gxt - Korvat_Editor");
    Trigger("CloseFile1");  // a question here would fail the test: none was prepared
    EXPECT_TRUE(dialogs_.Texts(DialogKind::Question).isEmpty()) << "nothing typed, nothing changed";
    EXPECT_FALSE(W().Work().HasFile());
}

TEST_F(ChecksWindow, TheTextBoxUnderlinesMisspeltWordsAndOffersSuggestionsAndAddToDictionary) {
    ClickEntry(2);  // привет  Сиджей
    // Looks for a spelling underline that begins exactly at the given position, so a mark starting
    // inside a word does not pass.
    const auto underlined = [&](int start) {
        const QTextBlock block = RichEdit1()->document()->firstBlock();
        for (const QTextLayout::FormatRange& range : block.layout()->formats())
            if (range.start == start &&
                range.format.underlineStyle() == QTextCharFormat::SpellCheckUnderline)
                return true;
        return false;
    };
    const int nameAt = static_cast<int>(kHello.size()) + 2;
    ASSERT_TRUE(QTest::qWaitFor([&] { return underlined(nameAt); }, 10000));
    EXPECT_FALSE(underlined(0));

    auto* menu = W().findChild<SpellingMenu*>();
    ASSERT_NE(menu, nullptr);
    // Gives a point on the character that follows the position: cursorRect is the caret between
    // two letters, and two pixels to the right land on the next one.
    const auto pointAt = [&](int position) {
        QTextCursor cursor(RichEdit1()->document());
        cursor.setPosition(position);
        return RichEdit1()->cursorRect(cursor).center() + QPoint(2, 0);
    };
    // One past the start of the name lies inside the word. The caller owns the menu that MenuAt
    // returns.
    std::unique_ptr<QMenu> onName(menu->MenuAt(pointAt(nameAt + 1)));
    QAction* add = onName->findChild<QAction*>("AddToDictionary1");
    ASSERT_NE(add, nullptr);
    add->trigger();
    // No waiting here: the mark must be gone as soon as the action returns.
    EXPECT_FALSE(underlined(nameAt));
    const auto words = UserDataDir() / "words.txt";
    // The user's words are kept in UTF-8, one to a line, not in the bytes of the game file.
    EXPECT_EQ(ReadFileBytes(words), Cp1251ToUtf8(kName) + "\n");
    std::unique_ptr<QMenu> onKnown(menu->MenuAt(pointAt(1)));
    EXPECT_EQ(onKnown->findChild<QAction*>("AddToDictionary1"), nullptr);

    // A suggestion replaces the word as typing would.
    RichEdit1()->setPlainText(Screen("~g~" + kTypo + "!"));
    // "~g~" takes positions 0 to 2 and the typo starts at 3, so 5 is on its third letter.
    std::unique_ptr<QMenu> onTypo(menu->MenuAt(pointAt(5)));
    ASSERT_NE(onTypo->findChild<QAction*>("Suggestion0"), nullptr);
    QAction* mended = nullptr;
    // Suggestions are searched by their text, because their order is up to the dictionary.
    for (QAction* action : onTypo->actions())
        if (action->objectName().startsWith("Suggestion") && action->text() == Screen(kHello))
            mended = action;
    ASSERT_NE(mended, nullptr);
    mended->trigger();
    EXPECT_EQ(TextBoxBytes(), "~g~" + kHello + "!");
    EXPECT_EQ(Label1()->text(), kSavePrompt);
}

TEST_F(ChecksWindow, StatisticsListEachTableSortedAndCopied) {
    Trigger("Statistics1");
    auto* dialog = W().findChild<StatisticsDialog*>();
    ASSERT_NE(dialog, nullptr);
    auto* table = Find<QTableWidget>("StatisticsTable");
    // The total is part of the copied text but not a row of the table, so sorting cannot move it.
    ASSERT_EQ(table->rowCount(), 2);
    // WORDS and CHARACTERS count what is left to translate: MAIN has nothing left, and AUD has
    // "Bang", 1 word of 4 characters.
    const QString expected =
        "TABLE\tENTRIES\tTRANSLATED\tREVIEW\tUNTRANSLATED\tWORDS\tCHARACTERS\n"
        "MAIN\t3\t3\t0\t0\t0\t0\n"
        "AUD\t1\t0\t0\t1\t1\t4\n"
        "TOTAL\t4\t3\t0\t1\t1\t4\n";
    EXPECT_EQ(dialog->AsText(), expected);
    // Column 4 counts from zero. AUD has 1 there and MAIN 0, so descending order puts AUD first,
    // and the copy must follow the order on screen.
    table->sortItems(4, Qt::DescendingOrder);  // by the untranslated
    EXPECT_EQ(table->item(0, 0)->text(), "AUD");
    Find<QPushButton>("StatisticsCopy")->click();
    EXPECT_TRUE(QApplication::clipboard()->text().startsWith("TABLE\t"));
    EXPECT_NE(QApplication::clipboard()->text().indexOf("\nAUD\t1\t0\t0\t1\t1\t4\nMAIN"), -1);
}

}  // namespace
}  // namespace korvat::testing
