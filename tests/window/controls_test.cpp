// The list box reports the user's choices, never the program's; the text
// box lets the window see typed characters first.

#include "window/controls.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>

#include "window_fixture.h"

namespace korvat::ui {
namespace {

// sendEvent returns after the widget has handled the key, so results can be checked at once. A key
// that types something needs its text passed too; the arrow keys do without.
void Press(QWidget* target, int key, const QString& text = QString()) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(target, &press);
}

// Press and release go to the viewport, where an item view takes its mouse events and whose
// coordinates visualRect gives.
void ClickRow(TListBox& list, int row) {
    const QPoint at = list.visualRect(list.model()->index(row, 0)).center();
    QMouseEvent press(QEvent::MouseButtonPress, at, list.viewport()->mapToGlobal(at),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, list.viewport()->mapToGlobal(at),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(list.viewport(), &press);
    QCoreApplication::sendEvent(list.viewport(), &release);
}

TEST(ListBox, ReportsUserChoicesOnly) {
    TListBox list;
    // The list gets a size and is shown so that its rows have rectangles for ClickRow to aim at.
    list.resize(129, 200);
    list.show();
    int clicks = 0;
    QObject::connect(&list, &TListBox::Clicked, [&] { ++clicks; });

    list.SetRows({"A", "B", "C"});
    EXPECT_EQ(list.Count(), 3);
    EXPECT_EQ(list.ItemIndex(), -1);
    list.SetItemIndex(0);
    EXPECT_EQ(clicks, 0) << "selecting from the program is not a click";

    Press(&list, Qt::Key_Down);
    EXPECT_EQ(list.ItemIndex(), 1);
    EXPECT_EQ(clicks, 1);
    Press(&list, Qt::Key_Up);
    Press(&list, Qt::Key_Up);  // already at the top: no change, no click
    EXPECT_EQ(list.ItemIndex(), 0);
    EXPECT_EQ(clicks, 2);

    ClickRow(list, 2);
    EXPECT_EQ(list.ItemIndex(), 2);
    EXPECT_EQ(clicks, 3);
    ClickRow(list, 2);  // clicking the selected row again still reports it
    EXPECT_EQ(clicks, 4);

    // An index past the end clears the selection, the row there reads as an empty string, and none
    // of this, nor Clear(), counts as a click.
    list.SetItemIndex(7);
    EXPECT_EQ(list.ItemIndex(), -1);
    EXPECT_EQ(list.Row(7), QString());
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(clicks, 4);
}

TEST(RichEdit, KeyPressSeesCharactersFirst) {
    TRichEdit box;
    // The handler gets the character by reference before it is inserted. A null character drops it
    // and an untouched one goes in, so a, ~, b leaves "ab".
    box.OnKeyPress = [](QChar& key) {
        if (key == QLatin1Char('~')) key = QChar();  // swallowed
    };
    Press(&box, Qt::Key_A, "a");
    Press(&box, Qt::Key_AsciiTilde, "~");
    Press(&box, Qt::Key_B, "b");
    EXPECT_EQ(box.toPlainText(), "ab");
}

}  // namespace
}  // namespace korvat::ui
