// The original beside the translation in the window: the pane, the marks,
// the token line, the progress and Find Next Untranslated.

#include <QAction>
#include <QLabel>
#include <QPlainTextEdit>

#include "window_fixture.h"

namespace korvat::testing {
namespace {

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
        boxWidthAlone_ = W().RichEdit1->width();
        dialogs_.AnswerOpenFile(original_);
        W().OpenOriginal1Click();
        dialogs_.ClearShown();
    }
    QString Pane() { return W().RichEdit2->toPlainText(); }

    std::filesystem::path original_, translation_;
    int boxWidthAlone_ = 0;
};

TEST_F(OriginalWindow, ThePaneShowsTheChosenEntrysOriginalAndTheWindowGrows) {
    EXPECT_TRUE(W().RichEdit2->isVisibleTo(&W()));
    EXPECT_TRUE(W().RichEdit2->isReadOnly());
    EXPECT_EQ(W().Client->width(), TmainF::kClientWidth + TmainF::kPaneWidth + 6);
    EXPECT_LE(W().RichEdit1->geometry().right(), W().RichEdit2->x());
    EXPECT_EQ(Pane(), "Hello");
    ClickEntry(1);
    EXPECT_EQ(Pane(), "~r~Run");
    EXPECT_EQ(W().Label2->text(), "Tokens: missing ~r~, extra ~g~");
    ClickEntry(3);
    EXPECT_EQ(Pane(), "Not in the original");
    EXPECT_TRUE(W().Label2->text().isEmpty());

    W().CloseOriginal1Click();
    EXPECT_FALSE(W().RichEdit2->isVisibleTo(&W()));
    EXPECT_EQ(W().Client->width(), TmainF::kClientWidth);
    EXPECT_EQ(W().RichEdit1->width(), boxWidthAlone_);
    EXPECT_EQ(W().ListBox2->Mark(0), 0);
}

TEST_F(OriginalWindow, MarksAreDrawnBesideTheNamesNotAddedToThem) {
    const std::vector<int> marks{W().ListBox2->Mark(0), W().ListBox2->Mark(1),
                                 W().ListBox2->Mark(2), W().ListBox2->Mark(3)};
    EXPECT_EQ(marks, (std::vector<int>{static_cast<int>(EntryMark::Untranslated),
                                       static_cast<int>(EntryMark::Tokens), 0,
                                       static_cast<int>(EntryMark::NotInOriginal)}));
    EXPECT_EQ(W().ListBox2->Row(0), "01");
    EXPECT_EQ(W().ListBox2->Row(3), "04");
    EXPECT_EQ(W().ListBox2->model()->index(0, 0).data(Qt::ToolTipRole).toString(), "untranslated");

    // Saving a translated text takes the mark away.
    W().RichEdit1->setPlainText("Privet");
    W().Save1Click();
    EXPECT_EQ(W().ListBox2->Mark(0), 0);
}

TEST_F(OriginalWindow, TheStatusBarCountsWhatIsTranslated) {
    EXPECT_TRUE(W().ProgressPanel->isVisibleTo(&W()));
    EXPECT_EQ(W().ProgressPanel->text(), " table: translated 3 of 4, file: translated 3 of 5");
    ClickTable(1);
    EXPECT_EQ(W().ProgressPanel->text(), " table: translated 0 of 1, file: translated 3 of 5");
}

TEST_F(OriginalWindow, FindNextUntranslatedWalksThroughTheTablesAndSaysWhenThereIsNone) {
    EXPECT_EQ(W().FindNextUntranslated1->shortcut(), QKeySequence(Qt::Key_F4));
    W().FindNextUntranslated1Click();
    EXPECT_EQ(W().ListBox1->ItemIndex(), 1);
    EXPECT_EQ(W().ListBox2->ItemIndex(), 0);
    EXPECT_EQ(Pane(), "Bang");
    W().FindNextUntranslated1Click();  // wraps to MAIN's first entry
    EXPECT_EQ(W().ListBox1->ItemIndex(), 0);
    EXPECT_EQ(W().ListBox2->ItemIndex(), 0);
    EXPECT_TRUE(dialogs_.Shown().empty());

    W().RichEdit1->setPlainText("Privet");
    W().Save1Click();
    ClickTable(1);
    W().RichEdit1->setPlainText("Bah");
    W().Save1Click();
    W().FindNextUntranslated1Click();
    EXPECT_EQ(dialogs_.Texts(DialogKind::Message), QStringList{"No untranslated entries."});
}

TEST_F(OriginalWindow, DecodeOriginalIsACheckItemOfItsOwn) {
    EXPECT_FALSE(W().DecodeOriginal1->isChecked());
    W().DecodeOriginal1->trigger();
    EXPECT_TRUE(W().DecodeOriginal1->isChecked());
    EXPECT_TRUE(W().Work().DecodeOriginal());
    EXPECT_FALSE(W().Work().Usedecoding());
}

TEST_F(OriginalWindow, TheOriginalIsReopenedAtTheNextStart) {
    Finish();
    Start();
    EXPECT_TRUE(W().Work().HasOriginal());
    EXPECT_TRUE(W().RichEdit2->isVisibleTo(&W()));
    EXPECT_TRUE(W().CloseOriginal1->isEnabled());
}

}  // namespace
}  // namespace korvat::testing
