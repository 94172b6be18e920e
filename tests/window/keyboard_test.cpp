// The menus reached from the keyboard alone: Alt and a letter opens a menu,
// a letter in it runs an item, F10 goes to the menu bar.

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include "window_fixture.h"

namespace korvat::testing {
namespace {

// Each test begins with the window shown and active, because the menus are opened by key events
// that depend on the window having the focus.
class Keyboard : public WindowTest {
  protected:
    void SetUp() override {
        Start();
        W().show();
        W().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&W()));
    }
    // A menu left open by a failed check is closed here, so that it cannot catch the keys of the
    // next test.
    void TearDown() override {
        while (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    }
    // Null when no popup is open, and also when the open popup is not a menu.
    QMenu* OpenMenu() { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }
    QMenu* BarMenu(int i) { return W().menuBar()->actions().at(i)->menu(); }
};

TEST_F(Keyboard, AltAndALetterOpensEachMenu) {
    const struct {
        Qt::Key letter;
        int menu;
    } cases[] = {{Qt::Key_F, 0}, {Qt::Key_E, 1}, {Qt::Key_N, 2}, {Qt::Key_C, 3}, {Qt::Key_V, 4}};
    for (const auto& c : cases) {
        QTest::keyClick(&W(), c.letter, Qt::AltModifier);
        ASSERT_EQ(OpenMenu(), BarMenu(c.menu)) << c.menu;
        // Escape closes the menu; any popup still left is closed too, so the next letter starts
        // from the window itself.
        QTest::keyClick(OpenMenu(), Qt::Key_Escape);
        while (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    }
}

TEST_F(Keyboard, ALetterInAnOpenMenuRunsItsItem) {
    Open(MakeSample());
    dialogs_.ClearShown();
    QTest::keyClick(&W(), Qt::Key_F, Qt::AltModifier);
    ASSERT_EQ(OpenMenu(), BarMenu(0));
    // Save As asks for its file while the key is still being handled, so the cancelling answer
    // must be queued first.
    dialogs_.AnswerSaveFile(std::nullopt);
    QTest::keyClick(OpenMenu(), Qt::Key_A);  // Save As...
    ASSERT_EQ(dialogs_.Shown().size(), 1u);
    EXPECT_EQ(dialogs_.Shown()[0].Kind, DialogKind::SaveFile);
    EXPECT_EQ(OpenMenu(), nullptr);

    QTest::keyClick(&W(), Qt::Key_C, Qt::AltModifier);
    ASSERT_EQ(OpenMenu(), BarMenu(3));
    QTest::keyClick(OpenMenu(), Qt::Key_B);  // Create .bak
    // The mark on the item and the setting behind it are checked separately, since either could
    // change without the other.
    EXPECT_TRUE(Action("CreateBak1")->isChecked());
    EXPECT_TRUE(W().Work().CreateBak());
}

TEST_F(Keyboard, F10GoesToTheMenuBarFromTheTextBox) {
    Open(MakeSample());
    RichEdit1()->setFocus();
    QTest::keyClick(RichEdit1(), Qt::Key_F10);
    ASSERT_EQ(OpenMenu(), BarMenu(0));
    EXPECT_EQ(W().menuBar()->activeAction(), W().menuBar()->actions().at(0));
    // The key goes to the open File menu, not to the bar; the menu hands it on and Edit opens in
    // its place.
    QTest::keyClick(OpenMenu(), Qt::Key_Right);
    EXPECT_EQ(OpenMenu(), BarMenu(1)) << "arrows move along the bar";
    EXPECT_EQ(RichEdit1()->toPlainText(), "first") << "F10 types nothing";
}

}  // namespace
}  // namespace korvat::testing
