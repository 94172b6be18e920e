// Entry states in the window: the Edit menu's state commands, the marks and
// counts they steer, the note under the original pane, the earlier English
// of an entry that needs review, and File > "Update to New Original...".

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include "interchange/project_file.h"
#include "window_fixture.h"

namespace korvat::testing {
namespace {

// Drives the state commands through the window's own actions and checks the result in the lists,
// panes and title, and in the project file after Save. The translation and the original share
// their keys: 0x1 and 0x2 have the same text in both, and only 0x3 differs, so one entry of three
// counts as translated at first. Most tests begin with OpenBoth; whatever has to be on disk
// beforehand is written before that call.
class StatesWindow : public WindowTest {
  protected:
    void SetUp() override {
        original_ =
            MakeGxt("american.gxt",
                    {{"MAIN", {{0x1, "Hello"}, {0x2, "Vice City"}, {0x3, "Press ~k~ now"}}}});
        translation_ = MakeGxt("russian.gxt",
                               {{"MAIN", {{0x1, "Hello"}, {0x2, "Vice City"}, {0x3, "Zhmi ~k~"}}}});
    }
    // The translation is opened first and the original is then put beside it. The answer to the
    // file dialog is queued before the command that shows it, and the record of dialogs is emptied
    // so that a test sees only its own.
    void OpenBoth() {
        Start();
        Open(translation_);
        dialogs_.AnswerOpenFile(original_);
        Trigger("OpenOriginal1");
        dialogs_.ClearShown();
    }
    // Idle() comes first so that work left for the event loop is done before the title is read.
    QString Title() {
        Idle();
        return W().windowTitle();
    }
    QLineEdit* Note() const { return Find<QLineEdit>("NoteEdit"); }
    QPlainTextEdit* Earlier() const { return Find<QPlainTextEdit>("EarlierEnglish"); }

    std::filesystem::path original_, translation_;
};

TEST_F(StatesWindow, KeepingAndLeavingOutReachTranslatedAll) {
    OpenBoth();
    EXPECT_EQ(ProgressPanel()->text(), " table: translated 1 of 3, file: translated 1 of 3");
    ClickEntry(1);
    Trigger("KeepasOriginal1");
    EXPECT_TRUE(Action("KeepasOriginal1")->isChecked());
    // The text still equals the English, yet the row carries no mark, since keeping it is now a
    // decision.
    EXPECT_EQ(ListBox2()->Mark(1), 0);
    EXPECT_EQ(Title(), "russian.gxt* - Korvat_Editor");
    ClickEntry(0);
    // The check mark follows the selected entry: row 0 is not kept, though row 1 is.
    EXPECT_FALSE(Action("KeepasOriginal1")->isChecked());
    Trigger("NotforTranslation1");
    EXPECT_TRUE(Action("NotforTranslation1")->isChecked());
    // An entry left out also leaves the total: 3 - 1 = 2, and both the kept entry and the
    // differing one count as translated.
    EXPECT_EQ(ProgressPanel()->text(), " table: translated 2 of 2, file: translated 2 of 2");

    Trigger("Undo1");
    // Only the last command is taken back. The total is 3 again, and the kept entry still counts.
    EXPECT_EQ(ProgressPanel()->text(), " table: translated 2 of 3, file: translated 2 of 3");
    // Puts the state back so that the save below writes both states.
    Trigger("Redo1");
    Trigger("Save1");
    EXPECT_EQ(Title(), "russian.gxt - Korvat_Editor");
    const EntryStates written = ReadProjectFile(translation_);
    EXPECT_EQ(written.StateOf({"MAIN", 0x1}), EntryState::NotForTranslation);
    EXPECT_EQ(written.StateOf({"MAIN", 0x2}), EntryState::KeepOriginal);
}

TEST_F(StatesWindow, TheNoteUnderThePaneIsAStepOfUndo) {
    OpenBoth();
    ASSERT_TRUE(Note()->isVisibleTo(&W()));
    EXPECT_GE(Note()->parentWidget()->y(), RichEdit2()->geometry().bottom());
    ClickEntry(2);
    Note()->setFocus();
    Note()->setText(QStringLiteral("Кнопка"));  // typed
    // Return ends the edit in a QLineEdit; the stored note is checked only after that.
    QTest::keyClick(Note(), Qt::Key_Return);
    Idle();
    // The document holds the note in Windows-1251, one byte for each of the six letters.
    EXPECT_EQ(W().Work().StatusOf(0, 2).Note, "\xCA\xED\xEE\xEF\xEA\xE0");
    EXPECT_EQ(Title(), "russian.gxt* - Korvat_Editor");
    // Leaving the entry and coming back shows that the field is filled from the document, not left
    // over from typing.
    ClickEntry(0);
    EXPECT_EQ(Note()->text(), "");
    ClickEntry(2);
    EXPECT_EQ(Note()->text(), QStringLiteral("Кнопка"));
    Trigger("Undo1");
    EXPECT_EQ(Note()->text(), "");
}

TEST_F(StatesWindow, AnEntryThatNeedsReviewShowsItsEarlierEnglishUntilSaved) {
    EntryStates states;
    EntryRecord record;
    record.State = EntryState::NeedsReview;
    record.EarlierOriginal = "Press ~k~ soon";
    states.Set({"MAIN", 0x3}, record);
    // Written before the translation is opened, so that the state is there to be read with it.
    WriteProjectFile(translation_, states);
    OpenBoth();
    EXPECT_EQ(ListBox2()->Mark(2), static_cast<int>(EntryMark::NeedsReview));
    EXPECT_EQ(ListBox2()->model()->index(2, 0).data(Qt::ToolTipRole).toString(), "needs review");
    // The first call stops at row 1, whose text equals the English, the second at row 2. Row 2
    // differs from the English but still counts as untranslated because it needs review.
    Trigger("FindNextUntranslated1");  // from the first row: the next untranslated
    Trigger("FindNextUntranslated1");
    EXPECT_EQ(ListBox2()->ItemIndex(), 2);
    ASSERT_TRUE(Earlier()->isVisibleTo(&W()));
    EXPECT_EQ(Earlier()->toPlainText(), "Press ~k~ soon");
    // Both panes mark only what differs between the earlier and the present English: "Press ~k~ "
    // is common, so "soon" and "now" remain.
    ASSERT_EQ(Earlier()->extraSelections().size(), 1);
    EXPECT_EQ(Earlier()->extraSelections()[0].cursor.selectedText(), "soon");
    ASSERT_EQ(RichEdit2()->extraSelections().size(), 1);
    EXPECT_EQ(RichEdit2()->extraSelections()[0].cursor.selectedText(), "now");
    EXPECT_TRUE(Action("MarkasReviewed1")->isEnabled());

    Trigger("Save1");  // saving the entry marks it reviewed
    EXPECT_EQ(ListBox2()->Mark(2), 0);
    EXPECT_FALSE(Earlier()->isVisibleTo(&W()));
    EXPECT_TRUE(RichEdit2()->extraSelections().isEmpty());
    EXPECT_EQ(ReadProjectFile(translation_).StateOf({"MAIN", 0x3}), EntryState::None);
}

TEST_F(StatesWindow, UpdateToNewOriginalOpensItBesideAndUndoTakesItBack) {
    Start();
    Open(translation_);
    // Against the translation, 0x4 and AUD 0x9 are new and 0x2 and 0x3 are gone. 0x1 counts as
    // unchanged despite "Hello!", as there is no previous English to compare with.
    const auto fresh = MakeGxt(
        "american-2.gxt", {{"MAIN", {{0x1, "Hello!"}, {0x4, "New"}}}, {"AUD", {{0x9, "Bang"}}}});
    dialogs_.AnswerOpenFile(fresh);
    Trigger("UpdatetoNewOriginal1");
    EXPECT_EQ(dialogs_.Texts(DialogKind::Message),
              QStringList{"2 new, 0 changed, 2 obsolete, 1 unchanged"});
    EXPECT_EQ(ListBox1()->Count(), 2);
    EXPECT_TRUE(RichEdit2()->isVisibleTo(&W()));
    EXPECT_EQ(RichEdit2()->toPlainText(), "Hello!");
    // Without a previous original the entry keeps its text.
    EXPECT_EQ(RichEdit1()->toPlainText(), "Hello");
    EXPECT_EQ(Title(), "russian.gxt* - Korvat_Editor");

    // The whole update is one step: a single Undo removes the added table, restores the three
    // entries and hides the original pane.
    Trigger("Undo1");
    EXPECT_EQ(ListBox1()->Count(), 1);
    EXPECT_EQ(ListBox2()->Count(), 3);
    EXPECT_FALSE(RichEdit2()->isVisibleTo(&W()));
    EXPECT_EQ(Title(), "russian.gxt - Korvat_Editor");
    Trigger("Redo1");
    Trigger("Save1");
    // The translation of an entry the new original lacks is not lost; Save keeps it in the project
    // file.
    EXPECT_EQ(ReadProjectFile(translation_).Obsolete().at({"MAIN", 0x3}), "Zhmi ~k~");
}

}  // namespace
}  // namespace korvat::testing
