// Finding and reusing translations in the window: the filter over the entry
// list, the find options and Find All, the Replace preview, the suggestions
// and Fill Identical, each driven by name as the user reaches them.

#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <fstream>
#include <iterator>

#include "window/glossary_marks.h"
#include "window/results_panel.h"
#include "window_fixture.h"
#include "workspace/memory_builder.h"

namespace korvat::testing {
namespace {

// The sample texts are chosen for reuse. MAIN/01 and MAIN/02 are translated; MAIN/03 and ZERO4/02
// repeat the English of MAIN/01 untranslated, and MAIN/04 differs from MAIN/02 in one word. The
// tests count on these relations, so a changed text shifts their expected rows and counts.
class ReuseWindow : public WindowTest {
  protected:
    // Opens the translation alone, as some tests need the state without an original.
    void SetUp() override {
        original_ = MakeGxt("american.gxt", {{"MAIN",
                                              {{0x1, "See ya."},
                                               {0x2, "Go to the safe house"},
                                               {0x3, "See ya."},
                                               {0x4, "Go to the red house"},
                                               {0x5, "Stats"}}},
                                             {"ZERO4", {{0x1, "Bye"}, {0x2, "See ya."}}}});
        translation_ = MakeGxt("russian.gxt", {{"MAIN",
                                                {{0x1, "Poka."},
                                                 {0x2, "K domu"},
                                                 {0x3, "See ya."},
                                                 {0x4, "Go to the red house"},
                                                 {0x5, "Stats"}}},
                                               {"ZERO4", {{0x1, "Bye"}, {0x2, "See ya."}}}});
        Start();
        Open(translation_);
    }
    void OpenOriginal() {
        dialogs_.AnswerOpenFile(original_);
        Trigger("OpenOriginal1");
        dialogs_.ClearShown();
    }
    QLineEdit* FilterText() const { return Find<QLineEdit>("FilterText"); }
    QString Count() const { return Find<QLabel>("FilterCount")->text(); }
    // The filter hides rows and doesn't remove them, so a row number here is still the index of
    // the entry in its table.
    std::vector<int> ShownRows() const {
        std::vector<int> rows;
        for (int r = 0; r < ListBox2()->Count(); ++r)
            if (!ListBox2()->isRowHidden(r)) rows.push_back(r);
        return rows;
    }
    QTreeWidget* Results() const { return Find<QTreeWidget>("ResultsList"); }
    // Opens the dialog and fills in the text but starts no search, so that a test can set options
    // first.
    FindDialog* FindString(const QString& text) {
        Trigger("FindString1");
        FindDialog* dialog = FindDialogNamed("FindDialog2");
        dialog->SetFindText(text);
        return dialog;
    }
    void Check(QWidget& parent, const char* box) {
        FindNamed<QCheckBox>(parent, box)->setChecked(true);
    }
    // Both numbers are indexes from 0, not key values: TextOf(0, 2) is MAIN/03. It reads the
    // document and not the text box.
    std::string TextOf(int table, int key) const {
        return std::string(Doc().Tables[table].Key(key).Text());
    }

    // Returns the text of the last dialog of whatever kind, or an empty string if none was shown.
    QString LastMessage() const {
        return dialogs_.Shown().empty() ? QString() : dialogs_.Shown().back().Text;
    }

    std::filesystem::path original_, translation_;
};

TEST_F(ReuseWindow, TheFilterNarrowsTheListCountsAndClearingKeepsTheChoice) {
    EXPECT_EQ(Action("Filter1")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_L));
    Trigger("Filter1");
    // A window that is not active can't give a field the focus, as may happen without a window
    // manager, so the focus is required of an active window only.
    EXPECT_TRUE(FilterText()->hasFocus() || !W().isActiveWindow());
    ClickEntry(4);
    FilterText()->setText("SEE");  // letter case ignored
    // The translation's text is searched here: row 0 is "See ya." in the original, but "Poka." in
    // the translation, and stays hidden.
    EXPECT_EQ(ShownRows(), (std::vector<int>{2}));
    EXPECT_EQ(Count(), "1 of 5");
    // The chosen entry was filtered out: the first one left is chosen.
    EXPECT_EQ(ListBox2()->ItemIndex(), 2);
    EXPECT_EQ(TextBoxBytes(), "See ya.");
    Find<QComboBox>("FilterField")->setCurrentIndex(2);  // key name
    // The keys are shown as 01 to 05, so "4" leaves the fourth entry.
    FilterText()->setText("4");
    EXPECT_EQ(ShownRows(), (std::vector<int>{3}));
    FilterText()->clear();
    EXPECT_EQ(ShownRows(), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(ListBox2()->ItemIndex(), 3);  // the same entry stays chosen
    EXPECT_EQ(Count(), "");
}

TEST_F(ReuseWindow, TheStatesFilterAgainstTheOriginalAndAllTablesFillsTheResults) {
    OpenOriginal();
    Find<QComboBox>("FilterState")->setCurrentIndex(1);  // untranslated
    // An entry is untranslated while its text equals the original's. Rows 0 and 1 differ from it
    // and drop out.
    EXPECT_EQ(ShownRows(), (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(Count(), "3 of 5");
    // F4 stays within the filter: the next untranslated entry it shows.
    ClickEntry(2);
    Find<QComboBox>("FilterField")->setCurrentIndex(1);  // original
    // Row 1 has "house" in its English too, but it is translated, so row 3 alone is left. Row 4 is
    // untranslated as well and shows that the command respects the filter by not going there.
    FilterText()->setText("house");
    Trigger("FindNextUntranslated1");
    EXPECT_EQ(ListBox2()->ItemIndex(), 3);

    FilterText()->setText("see");
    FindNamed<QPushButton>(W(), "FilterAllTables")->click();
    // Three entries have "see" in their English, but MAIN/01 is translated, which leaves MAIN/03
    // and ZERO4/02.
    ASSERT_EQ(Results()->topLevelItemCount(), 2);
    EXPECT_EQ(Results()->topLevelItem(1)->text(0), "ZERO4");
    EXPECT_EQ(Results()->topLevelItem(1)->text(2), "See ya.");
    // Activating a result goes to its table and entry, here the second row of ZERO4.
    emit Results()->itemActivated(Results()->topLevelItem(1), 0);
    EXPECT_EQ(ListBox1()->ItemIndex(), 1);
    EXPECT_EQ(ListBox2()->ItemIndex(), 1);
    // Choosing another table keeps the filter.
    EXPECT_EQ(ShownRows(), (std::vector<int>{1}));
}

TEST_F(ReuseWindow, FindStringWithOptionsWrapsIgnoresCaseAndFindAllListsTheHits) {
    // Starts in the last table, while "Stats" is in the first, so the search must wrap to find it.
    ClickTable(1);
    // With every option off, Find String does not wrap: from ZERO4, "Stats" is not found.
    FindDialog* dialog = FindString("Stats");
    dialog->FindNextButton()->click();
    EXPECT_EQ(LastMessage(), "Ничего не найдено");
    // The lower-case text needs IgnoreCase and the place of the hit needs WrapAround, so one
    // search proves both options.
    dialog = FindString("stats");
    Check(*dialog, "IgnoreCase");
    Check(*dialog, "WrapAround");
    dialog->FindNextButton()->click();
    EXPECT_EQ(ListBox1()->ItemIndex(), 0);
    EXPECT_EQ(ListBox2()->ItemIndex(), 4);
    EXPECT_EQ(RichEdit1()->textCursor().selectedText(), "Stats");

    // IgnoreCase is not ticked again, yet "see" finds "See ya.": the option carries over from the
    // previous search.
    dialog = FindString("see");
    FindNamed<QPushButton>(*dialog, "FindAll")->click();
    ASSERT_EQ(Results()->topLevelItemCount(), 2);
    // The first hit is MAIN/03, since MAIN/01 reads "Poka." in the translation. Find All then
    // closes the dialog.
    EXPECT_EQ(Results()->topLevelItem(0)->text(1), "03");
    EXPECT_FALSE(dialog->isVisible());
}

TEST_F(ReuseWindow, ThePreviewAppliesOnlyTheCheckedHitsAndOneUndoTakesThemBack) {
    // A failed ASSERT leaves just the lambda it stands in, so this flag tells the test body
    // whether the preview was really gone through.
    bool previewed = false;
    WithModal("Replase1", "replasF", [&](QDialog& dialog) {
        FindNamed<QLineEdit>(dialog, "FindEdit")->setText("see");
        FindNamed<QLineEdit>(dialog, "RepEdit")->setText("Bye");
        Check(dialog, "IgnoreCase");
        FindNamed<QComboBox>(dialog, "ReplaceScope")->setCurrentIndex(2);  // the whole file
        // Queued before the click below, because the preview is modal and the click returns after
        // it has closed. The timer fires in the preview's own event loop and operates it from
        // there.
        QTimer::singleShot(0, [&] {
            auto* preview = FindNamed<QDialog>(dialog, "ReplacePreview");
            auto* list = FindNamed<QTreeWidget>(*preview, "PreviewList");
            ASSERT_EQ(list->topLevelItemCount(), 2);
            // Columns 2 and 3 show the text before and after, with the part concerned in brackets.
            EXPECT_EQ(list->topLevelItem(0)->text(2), "[See] ya.");
            EXPECT_EQ(list->topLevelItem(0)->text(3), "[Bye] ya.");
            // Unticks MAIN/03, so the replacement reaches ZERO4/02 alone.
            list->topLevelItem(0)->setCheckState(0, Qt::Unchecked);
            previewed = true;
            FindNamed<QPushButton>(*preview, "PreviewReplace")->click();
        });
        FindNamed<QPushButton>(dialog, "PreviewBTN")->click();
    });
    ASSERT_TRUE(previewed);
    EXPECT_EQ(TextOf(0, 2), "See ya.");
    EXPECT_EQ(TextOf(1, 1), "Bye ya.");
    EXPECT_EQ(LastMessage(), "Произведена замена в 1-ти строках 2-ти таблиц ");
    Idle();  // the Undo item is enabled when the window is idle
    Trigger("Undo1");
    EXPECT_EQ(TextOf(1, 1), "See ya.");
}

TEST_F(ReuseWindow, SuggestionsShowUnderThePaneAndCtrlNumberInsertsOne) {
    OpenOriginal();
    auto* suggestions = Find<QListWidget>("Suggestions");
    EXPECT_TRUE(suggestions->isVisibleTo(&W()));
    // The list must lie below the original's pane and not cover it.
    EXPECT_LE(RichEdit2()->geometry().bottom(), suggestions->y());
    ClickEntry(3);  // "Go to the red house", untranslated
    ASSERT_EQ(suggestions->count(), 1);
    // MAIN/02 is offered because its English, "Go to the safe house", differs from this one in a
    // single word. The line gives the rank, the likeness, the place and the translation.
    EXPECT_EQ(suggestions->item(0)->text(), "1. 80 %  MAIN/02:  K domu");
    // With all the text selected, the suggestion takes its place, and the box holds "K domu" and
    // nothing else.
    RichEdit1()->selectAll();
    Trigger("Suggestion1");
    EXPECT_EQ(TextBoxBytes(), "K domu");
    EXPECT_EQ(Label1()->text(), kSavePrompt);
    ClickEntry(2);  // "See ya." again: the same English, 100 %
    // ZERO4/02 has the same English too, but it is untranslated and has nothing to offer.
    ASSERT_EQ(suggestions->count(), 1);
    EXPECT_TRUE(suggestions->item(0)->text().startsWith("1. 100 %  MAIN/01"));
}

TEST_F(ReuseWindow, SuggestionsOfALargeOriginalComeOnceItsMemoryIsBuilt) {
    // Large enough for the memory to be built in the background.
    const auto entries = [](const std::string& first) {
        // The filler keys start at 0x100, clear of the two entries in front. Both files get the
        // same filler, so the first entry is the one that differs between them and the one
        // translation to suggest.
        std::vector<EntrySpec> made{{0x1, first}, {0x2, "Go to the red house"}};
        for (std::uint32_t i = 0; i < 4 * kMemoryBuiltAtOnceUpTo; ++i)
            made.push_back({0x100 + i, "Line " + std::to_string(i) + " of the long story"});
        return made;
    };
    const auto original =
        MakeGxt("large_american.gxt", {{"MAIN", entries("Go to the safe house")}});
    // Takes the place of the translation opened by SetUp.
    Open(MakeGxt("large_russian.gxt", {{"MAIN", entries("K domu")}}));
    dialogs_.AnswerOpenFile(original);
    Trigger("OpenOriginal1");
    dialogs_.ClearShown();
    ClickEntry(1);  // "Go to the red house", untranslated
    auto* suggestions = Find<QListWidget>("Suggestions");
    // Looks again every 20 ms for up to 30 seconds. qWait keeps the event loop running meanwhile,
    // so the window can take in the finished memory. If the time runs out, the count below fails
    // the test.
    QElapsedTimer waited;
    waited.start();
    while (suggestions->count() == 0 && waited.elapsed() < 30000) QTest::qWait(20);
    ASSERT_EQ(suggestions->count(), 1);
    EXPECT_EQ(suggestions->item(0)->text(), "1. 80 %  MAIN/01:  K domu");
    ClickEntry(0);  // its like is untranslated: nothing to offer
    EXPECT_EQ(suggestions->count(), 0);
    ClickEntry(1);  // the memory is there now: answered at once
    EXPECT_EQ(suggestions->count(), 1);
}

TEST_F(ReuseWindow, FillIdenticalFillsFromTheOriginalAndReports) {
    // The command needs an original to tell which entries have the same English.
    EXPECT_FALSE(Action("FillIdentical1")->isEnabled());
    OpenOriginal();
    // Chooses an entry that will be filled, to check further down that the text box follows the
    // document.
    ClickEntry(2);
    Trigger("FillIdentical1");
    // MAIN/03 and ZERO4/02 take "Poka." from MAIN/01. It is the one translation of "See ya." in
    // the file, so there is no choice to make between several.
    EXPECT_EQ(LastMessage(), "2 filled, 0 ambiguous");
    EXPECT_EQ(TextOf(0, 2), "Poka.");
    EXPECT_EQ(TextOf(1, 1), "Poka.");
    EXPECT_EQ(TextBoxBytes(), "Poka.");  // the chosen entry shows its new text
}

TEST_F(ReuseWindow, TheGlossaryUnderlinesTermsInTheOriginalAndIsKeptInTheSettings) {
    OpenOriginal();
    const auto csv = Data("glossary.csv");
    {
        // The block ends the stream's life, which flushes and closes the file before the command
        // reads it.
        std::ofstream out(csv, std::ios::binary);
        out << "english,russian,note\nsafe house,\xD1\x83\xD0\xB1\xD0\xB5\xD0\xB6\xD0\xB8\xD1\x89"
               "\xD0\xB5|hideout,a place\n";
    }
    dialogs_.AnswerOpenFile(csv);
    Trigger("Glossary1");
    // One term from two lines: the header line is not taken as a term.
    ASSERT_EQ(W().Work().GlossaryTerms().Terms().size(), 1u) << LastMessage().toStdString();
    ClickEntry(1);  // "Go to the safe house"
    auto* marks = RichEdit2()->findChild<GlossaryMarks*>("GlossaryMarks");
    ASSERT_NE(marks, nullptr);
    const auto selections = RichEdit2()->extraSelections();
    ASSERT_EQ(selections.size(), 1);
    EXPECT_EQ(selections[0].cursor.selectedText(), "safe house");
    EXPECT_EQ(selections[0].format.underlineStyle(), QTextCharFormat::DashUnderline);
    // "safe house" starts at position 10 of the text, after "Go to the ", so 12 lies within the
    // term and 2 outside it.
    EXPECT_EQ(marks->TipAt(12), QString::fromUtf8("safe house (убежище|hideout): a place"));
    EXPECT_TRUE(marks->TipAt(2).isEmpty());
    // "See ya." holds no term, so the underline of the previous entry must be gone.
    ClickEntry(0);
    EXPECT_TRUE(RichEdit2()->extraSelections().isEmpty());

    // The window is closed before the settings file is read, and then started anew to show that
    // the glossary is loaded again from what was kept.
    Finish();
    std::ifstream ini(IniPath());
    const std::string kept((std::istreambuf_iterator<char>(ini)), std::istreambuf_iterator<char>());
    EXPECT_NE(kept.find("Glossary="), std::string::npos);
    Start();
    EXPECT_EQ(W().Work().GlossaryTerms().Terms().size(), 1u);
    // Cancelling the file dialog offers to give the glossary up.
    dialogs_.AnswerOpenFile(std::nullopt);
    // Answers the question that follows the cancelled dialog; Yes drops the glossary.
    dialogs_.AnswerQuestion(true);
    Trigger("Glossary1");
    EXPECT_TRUE(W().Work().GlossaryTerms().Empty());
}

}  // namespace
}  // namespace korvat::testing
