// The original beside the translation in the window: the pane, the marks,
// the token line, the progress and Find Next Untranslated.

#include <QAction>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScreen>
#include <algorithm>

#include "window_fixture.h"

namespace korvat::testing {
namespace {

// Opens a translation with its original beside it before each test. MAIN has one entry of each
// kind: 1 equal to the original, 2 with other tokens, 3 translated, 4 missing in the original; AUD
// adds another equal one. The marks, counts and searches below follow from these five.
class OriginalWindow : public WindowTest {
  protected:
    void SetUp() override {
        original_ = MakeGxt(
            "american.gxt",
            {{"MAIN", {{0x1, "Hello"}, {0x2, "~r~Run"}, {0x3, "Stop"}}}, {"AUD", {{0x9, "Bang"}}}});
        translation_ =
            MakeGxt("russian.gxt",
                    {{"MAIN", {{0x1, "Hello"}, {0x2, "~g~Beg"}, {0x3, "Stoj"}, {0x4, "New"}}},
                     {"AUD", {{0x9, "Bang"}}}});
        Start();
        Open(translation_);
        // Measured between the two opens, while the pane is still closed; the first test compares
        // it with the width after Close Original.
        boxWidthAlone_ = RichEdit1()->width();
        dialogs_.AnswerOpenFile(original_);
        Trigger("OpenOriginal1");
        // Drops the dialogs of the set-up, so a test sees only its own.
        dialogs_.ClearShown();
    }
    QString Pane() { return RichEdit2()->toPlainText(); }

    std::filesystem::path original_, translation_;
    int boxWidthAlone_ = 0;
};

TEST_F(OriginalWindow, ThePaneShowsTheChosenEntrysOriginalAndTheWindowGrows) {
    EXPECT_TRUE(RichEdit2()->isVisibleTo(&W()));
    EXPECT_TRUE(RichEdit2()->isReadOnly());
    // Grown by the pane, within the screen (the test platform's is 800 wide).
    const int room = W().screen()->availableGeometry().width();
    EXPECT_EQ(Client()->width(), std::min(TmainF::kClientWidth + TmainF::kPaneWidth + 6, room));
    EXPECT_LE(RichEdit1()->geometry().right(), RichEdit2()->x());
    EXPECT_EQ(Pane(), "Hello");
    ClickEntry(1);
    EXPECT_EQ(Pane(), "~r~Run");
    // "~r~" is only in the original and "~g~" only in the translation, so one counts as missing
    // and the other as extra.
    EXPECT_EQ(Label2()->text(), "Tokens: missing ~r~, extra ~g~");
    ClickEntry(3);
    EXPECT_EQ(Pane(), "Not in the original");
    EXPECT_TRUE(Label2()->text().isEmpty());

    Trigger("CloseOriginal1");
    EXPECT_FALSE(RichEdit2()->isVisibleTo(&W()));
    EXPECT_EQ(Client()->width(), TmainF::kClientWidth);
    EXPECT_EQ(RichEdit1()->width(), boxWidthAlone_);
    // Without an original there is nothing to compare, so even the equal entry loses its mark.
    EXPECT_EQ(ListBox2()->Mark(0), 0);
}

TEST_F(OriginalWindow, MarksAreDrawnBesideTheNamesNotAddedToThem) {
    const std::vector<int> marks{ListBox2()->Mark(0), ListBox2()->Mark(1), ListBox2()->Mark(2),
                                 ListBox2()->Mark(3)};
    // 0 is no mark: "Stop" and "Stoj" differ and neither holds a token.
    EXPECT_EQ(marks, (std::vector<int>{static_cast<int>(EntryMark::Untranslated),
                                       static_cast<int>(EntryMark::Tokens), 0,
                                       static_cast<int>(EntryMark::NotInOriginal)}));
    // The rows stay bare keys, padded to two digits: 0x1 is "01".
    EXPECT_EQ(ListBox2()->Row(0), "01");
    EXPECT_EQ(ListBox2()->Row(3), "04");
    EXPECT_EQ(ListBox2()->model()->index(0, 0).data(Qt::ToolTipRole).toString(), "untranslated");

    // Saving a translated text takes the mark away.
    RichEdit1()->setPlainText("Privet");
    Trigger("Save1");
    EXPECT_EQ(ListBox2()->Mark(0), 0);
}

TEST_F(OriginalWindow, TheStatusBarCountsWhatIsTranslated) {
    EXPECT_TRUE(ProgressPanel()->isVisibleTo(&W()));
    // "Hello" equals its original and does not count; the other three do, "New" included although
    // the original lacks it. That gives 3 of 4 in MAIN, 0 of 1 in AUD and 3 of 5 for the file.
    EXPECT_EQ(ProgressPanel()->text(), " table: translated 3 of 4, file: translated 3 of 5");
    ClickTable(1);
    EXPECT_EQ(ProgressPanel()->text(), " table: translated 0 of 1, file: translated 3 of 5");
}

TEST_F(OriginalWindow, FindNextUntranslatedWalksThroughTheTablesAndSaysWhenThereIsNone) {
    EXPECT_EQ(Action("FindNextUntranslated1")->shortcut(), QKeySequence(Qt::Key_F4));
    // The search starts after the chosen entry: from MAIN's first it passes 02, 03 and 04, which
    // count as translated, and stops at AUD's only one.
    Trigger("FindNextUntranslated1");
    EXPECT_EQ(ListBox1()->ItemIndex(), 1);
    EXPECT_EQ(ListBox2()->ItemIndex(), 0);
    EXPECT_EQ(Pane(), "Bang");
    Trigger("FindNextUntranslated1");  // wraps to MAIN's first entry
    EXPECT_EQ(ListBox1()->ItemIndex(), 0);
    EXPECT_EQ(ListBox2()->ItemIndex(), 0);
    EXPECT_TRUE(dialogs_.Shown().empty());

    // The wrap left MAIN's first entry chosen, so this translates that one; AUD's follows. With
    // both saved no candidate remains and the message appears.
    RichEdit1()->setPlainText("Privet");
    Trigger("Save1");
    ClickTable(1);
    RichEdit1()->setPlainText("Bah");
    Trigger("Save1");
    Trigger("FindNextUntranslated1");
    EXPECT_EQ(dialogs_.Texts(DialogKind::Message), QStringList{"No untranslated entries."});
}

// Moving to another table lists that table's entries, with their marks, as
// choosing the table does; coming back lists the first table's again.
TEST_F(OriginalWindow, FindNextUntranslatedListsTheTableItMovesTo) {
    const auto rows = [this] {
        QStringList shown;
        for (int r = 0; r < ListBox2()->Count(); ++r) shown << ListBox2()->Row(r);
        return shown;
    };
    ClickEntry(3);  // MAIN's last untranslated entry: the next is in AUD
    Trigger("FindNextUntranslated1");
    ASSERT_EQ(ListBox1()->ItemIndex(), 1);
    EXPECT_EQ(rows(), QStringList{"09"});
    EXPECT_EQ(ListBox2()->Mark(0), static_cast<int>(EntryMark::Untranslated));
    EXPECT_EQ(RichEdit1()->toPlainText(), "Bang");
    EXPECT_EQ(Pane(), "Bang");

    Trigger("FindNextUntranslated1");  // wraps to MAIN's first entry
    ASSERT_EQ(ListBox1()->ItemIndex(), 0);
    EXPECT_EQ(rows(), (QStringList{"01", "02", "03", "04"}));
    EXPECT_EQ(RichEdit1()->toPlainText(), "Hello");
}

TEST_F(OriginalWindow, DecodeOriginalIsACheckItemOfItsOwn) {
    EXPECT_FALSE(Action("DecodeOriginal1")->isChecked());
    Action("DecodeOriginal1")->trigger();
    EXPECT_TRUE(Action("DecodeOriginal1")->isChecked());
    EXPECT_TRUE(W().Work().DecodeOriginal());
    EXPECT_FALSE(W().Work().Usedecoding());
}

TEST_F(OriginalWindow, TheOriginalIsReopenedAtTheNextStart) {
    Finish();
    Start();
    // No file is opened here by hand: the original comes back from what the previous run
    // remembered.
    EXPECT_TRUE(W().Work().HasOriginal());
    EXPECT_TRUE(RichEdit2()->isVisibleTo(&W()));
    EXPECT_TRUE(Action("CloseOriginal1")->isEnabled());
}

}  // namespace
}  // namespace korvat::testing
