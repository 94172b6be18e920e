/*
 * Tests the list of tokens that "~" opens over the text box in GTA SA mode, with its hints, and
 * the copying of an entry's name by double-click. The fixture opens one table of two named entries
 * and gives the text box the focus. The tests then send key and mouse events and read back the
 * text, caret, focus and position. Expected positions are worked out from the caret, which is
 * measured before the palette opens.
 */
#include <QClipboard>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QTest>
#include <QToolTip>

#include "exchange_window_fixture.h"
#include "window/palette_tokens.h"
#include "window/platform/cp1251_text.h"

namespace korvat::testing {
namespace {

class PaletteTest : public ExchangeWindowTest {
  protected:
    void SetUp() override {
        ExchangeWindowTest::SetUp();
        OpenTables({{"MAIN", {Named("TITLE", "Hello world"), Named("INTRO", "Intro")}}});
        // Keys and focus belong to the active window; the tests below check hasFocus() and depend
        // on this.
        W().activateWindow();
        RichEdit1()->setFocus();
    }
    QListWidget& Palette() { return *ListBox3(); }
    void TypeTilde() { QTest::keyClick(RichEdit1(), '~'); }
    void SetCaret(int position) {
        QTextCursor cursor = RichEdit1()->textCursor();
        cursor.setPosition(position);
        RichEdit1()->setTextCursor(cursor);
    }
    // Where the palette opens without clamping or lifting.
    QPoint BelowCaret() {
        // The caret rectangle is relative to the text box, so the box's own corner is added to get
        // coordinates of the parent: a box at (100, 50), a caret at (4, 4) and a font 16 high give
        // (104, 70). Call it before the palette opens.
        const QRect caret = RichEdit1()->cursorRect();
        const int h = QFontMetrics(RichEdit1()->font()).height();
        return RichEdit1()->geometry().topLeft() + QPoint(caret.x(), caret.y() + h);
    }
    // Acts as a resting pointer: a move to the row's centre, then the request for a tooltip. The
    // row must be scrolled into view first. The result is empty when no tip is visible, but an
    // older tip still on screen would be returned.
    QString HintOfRow(int row) {
        const QRect item = Palette().visualItemRect(Palette().item(row));
        QMouseEvent move(QEvent::MouseMove, item.center(),
                         Palette().viewport()->mapToGlobal(item.center()), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(Palette().viewport(), &move);
        QHelpEvent event(QEvent::ToolTip, item.center(),
                         Palette().viewport()->mapToGlobal(item.center()));
        QApplication::sendEvent(Palette().viewport(), &event);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    }
};

TEST_F(PaletteTest, TildeOpensThePaletteOnlyInGtaSaMode) {
    Trigger("GTASA1");
    ASSERT_FALSE(W().Work().GTASA());
    TypeTilde();
    EXPECT_TRUE(Palette().isHidden());
    EXPECT_EQ(RichEdit1()->toPlainText(), QStringLiteral("~Hello world"));

    Trigger("GTASA1");  // shows the entry again: the typed "~" is gone
    ASSERT_TRUE(W().Work().GTASA());
    ASSERT_EQ(RichEdit1()->toPlainText(), QStringLiteral("Hello world"));
    TypeTilde();
    ASSERT_TRUE(Palette().isVisible());
    EXPECT_EQ(RichEdit1()->toPlainText(), QStringLiteral("Hello world")) << "the key was used";
    ASSERT_EQ(Palette().count(), kPaletteSize);
    for (int i = 0; i < kPaletteSize; ++i)
        EXPECT_EQ(Palette().item(i)->text().toStdString(),
                  PaletteTokens[static_cast<std::size_t>(i)]);
    EXPECT_EQ(Palette().currentRow(), 0);
    EXPECT_TRUE(Palette().hasFocus());
}

TEST_F(PaletteTest, ChosenTokenReplacesTheSelectionAsTyping) {
    QTextCursor cursor = RichEdit1()->textCursor();
    // "Hello " is 6 characters; the anchor stays there and the caret moves to 11, the end of the
    // text.
    cursor.setPosition(6);
    cursor.setPosition(11, QTextCursor::KeepAnchor);  // "world"
    RichEdit1()->setTextCursor(cursor);
    TypeTilde();
    ASSERT_TRUE(Palette().isVisible());
    for (int i = 0; i < 22; ++i) QTest::keyClick(&Palette(), Qt::Key_Down);
    QTest::keyClick(&Palette(), Qt::Key_Return);

    EXPECT_TRUE(Palette().isHidden());
    EXPECT_EQ(RichEdit1()->toPlainText(), QStringLiteral("Hello ~k~~PED_FIREWEAPON~"));
    // The token is 19 characters long, "~k~" 3 and "~PED_FIREWEAPON~" 16, so the caret ends right
    // behind it at 25.
    EXPECT_EQ(RichEdit1()->textCursor().position(), 6 + 19);
    EXPECT_EQ(Label(), QStringLiteral("SAVE Ctrl+S "));
    EXPECT_TRUE(RichEdit1()->hasFocus());
}

TEST_F(PaletteTest, SpaceAndDoubleClickInsertToo) {
    SetCaret(0);
    TypeTilde();
    QTest::keyClick(&Palette(), Qt::Key_Space);
    EXPECT_TRUE(Palette().isHidden());
    EXPECT_EQ(RichEdit1()->toPlainText(), QStringLiteral("~1~Hello world"));

    TypeTilde();
    // The caret is behind the first insertion, so row 8's "~n~" lands after "~1~" and before
    // "Hello".
    Palette().setCurrentRow(8);
    const QPoint item = Palette().visualItemRect(Palette().item(8)).center();
    QTest::mouseDClick(Palette().viewport(), Qt::LeftButton, {}, item);
    EXPECT_TRUE(Palette().isHidden());
    EXPECT_EQ(RichEdit1()->toPlainText(), QStringLiteral("~1~~n~Hello world"));
}

TEST_F(PaletteTest, EscapeClosesWithoutTilde) {
    TypeTilde();
    QTest::keyClick(&Palette(), Qt::Key_Escape);
    EXPECT_TRUE(Palette().isHidden());
    EXPECT_EQ(RichEdit1()->toPlainText(), QStringLiteral("Hello world"));
    EXPECT_TRUE(RichEdit1()->hasFocus()) << "typing goes on where it stopped";

    // A palette left open: "~" in the text box is typed, Esc there closes it.
    TypeTilde();
    RichEdit1()->setFocus();
    TypeTilde();
    EXPECT_EQ(RichEdit1()->toPlainText(), QStringLiteral("~Hello world"));
    QTest::keyClick(RichEdit1(), Qt::Key_Escape);
    EXPECT_TRUE(Palette().isHidden());
}

TEST_F(PaletteTest, OpensBelowTheCaretInsideTheTextBox) {
    SetCaret(0);
    const QPoint expected = BelowCaret();
    TypeTilde();
    EXPECT_EQ(Palette().pos(), expected);
}

TEST_F(PaletteTest, StopsAtTheRightEdgeOfTheTextBox) {
    // One line that the box does not wrap, its end near enough to the right
    // edge that the palette would stick out; how many letters that takes
    // depends on the font the system gives.
    QString line;
    const int firstLine = RichEdit1()->cursorRect().y();
    // Adds letters until the palette no longer fits to the right of the caret. setPlainText() puts
    // the caret back at the start, so it is set again each time; the limit of 1000 ends the loop
    // if the edge is never reached.
    while (RichEdit1()->cursorRect().x() + Palette().width() <= RichEdit1()->width() &&
           line.size() < 1000) {
        line += QLatin1Char('x');
        RichEdit1()->setPlainText(line);
        SetCaret(static_cast<int>(line.size()));
    }
    ASSERT_GT(RichEdit1()->cursorRect().x() + Palette().width(), RichEdit1()->width())
        << "caret at " << RichEdit1()->cursorRect().x() << ", palette " << Palette().width()
        << " wide";
    ASSERT_EQ(RichEdit1()->cursorRect().y(), firstLine) << "the line wrapped";
    const int top = BelowCaret().y();
    TypeTilde();
    const QRect box = RichEdit1()->geometry();
    // The right edges meet and the top stays below the caret: a box from 100 to 500 and a palette
    // 180 wide give x = 320.
    EXPECT_EQ(Palette().x() + Palette().width(), box.x() + box.width());
    EXPECT_EQ(Palette().y(), top);
}

TEST_F(PaletteTest, LiftsInTheLowerPartOfTheTextBox) {
    std::string lines;
    for (int i = 0; i < 40; ++i) lines += "line\r\n";
    ui::SetTextBoxBytes(*RichEdit1(), lines);
    QTextCursor cursor = RichEdit1()->textCursor();
    cursor.movePosition(QTextCursor::End);
    RichEdit1()->setTextCursor(cursor);
    // cursorRect() follows the scrolling, so the last line must be in view before its position is
    // measured.
    RichEdit1()->ensureCursorVisible();
    const QPoint below = BelowCaret();
    ASSERT_GE(below.y(), RichEdit1()->height() - 55);
    TypeTilde();
    EXPECT_EQ(Palette().pos(), below - QPoint(0, 110));
}

TEST_F(PaletteTest, HintsComeFromTheHintTable) {
    TypeTilde();
    EXPECT_EQ(HintOfRow(0), QStringLiteral("~1~:- number within a text"));
    const QRect item = Palette().visualItemRect(Palette().item(0));
    // The tip's expected corner: 150 pixels left of the row's right edge and 3 above its top, in
    // screen coordinates.
    const QPoint corner =
        Palette().viewport()->mapToGlobal(QPoint(item.x() + item.width() - 150, item.y() - 3));
    // QToolTip gives no access to its widget, so it is looked for among the top-level windows by
    // Qt's internal class name.
    QWidget* tip = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->inherits("QTipLabel") && widget->isVisible()) tip = widget;
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->pos(), corner);

    Palette().scrollToItem(Palette().item(58));
    EXPECT_EQ(HintOfRow(58), QStringLiteral("\t 00E1: player 0 pressed_key 13"));
    Palette().scrollToItem(Palette().item(67));
    EXPECT_EQ(HintOfRow(67), QStringLiteral("~k~~TAKE_SCREEN_SHOT~"));
    EXPECT_EQ(W().HoveredPaletteRow(), 67);

    // Without GTA SA mode no new hint comes up.
    Trigger("GTASA1");
    ASSERT_FALSE(W().Work().GTASA());
    Palette().scrollToItem(Palette().item(68));
    // Compared as "not this hint" because the tip of an earlier row may still be showing.
    EXPECT_NE(HintOfRow(68).toStdString(), PaletteHints[68]);
    EXPECT_TRUE(W().HoveredPaletteHint().isEmpty());
}

TEST_F(PaletteTest, NameCopiesOnlyOnceKeyNamesAreApplied) {
    QGuiApplication::clipboard()->setText(QStringLiteral("keep me"));
    QTest::mouseDClick(Edit1(), Qt::LeftButton);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("keep me"));

    ApplyNames({"TITLE", "INTRO"});
    ClickEntry(1);  // sorted by name: INTRO, TITLE
    QTest::mouseDClick(Edit1(), Qt::LeftButton);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("TITLE"));
    EXPECT_EQ(Edit1()->selectedText(), QStringLiteral("TITLE"));
}

}  // namespace
}  // namespace korvat::testing
