// The window's size: the fixed border and figures of the main window unless
// "Resizable window" is on, the pane of the original added to the width, and
// the window kept on the screen it is on.

#include <QAction>
#include <QGuiApplication>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScreen>
#include <algorithm>

#include "window/mainU.h"

namespace korvat {

void TmainF::ResizableWindow1Click() {
    work_.ChooseResizable(!work_.Resizable());
    ShowSettings();
    ApplyWindowSizing();
}

int TmainF::PaneWidthFor(int room) const {
    // The text box's width of the design, beside the pane's.
    constexpr int kTextWidth = kClientWidth - 136 - 10;
    const int shared = room - 6;
    if (shared >= kTextWidth + kPaneWidth)
        return kPaneWidth + (shared - kTextWidth - kPaneWidth) / 2;
    return std::max(0, std::min(kPaneWidth, shared / 2));
}

int TmainF::PaneRoom() const { return RichEdit2->isVisibleTo(this) ? kPaneWidth + 6 : 0; }

void TmainF::ApplyWindowSizing() {
    const int pane = PaneRoom();
    if (!work_.Resizable()) {
        SetClientSize(kClientWidth + pane, kClientHeight);
    } else {
        // The width without the pane is the user's; the pane is added to it.
        const Workspace::ClientSize kept = work_.WindowSize();
        int width = std::max(kClientWidth, Client->width() - pane_room_shown_);
        int height = std::max(kClientHeight, Client->height());
        if (!sized_by_user_ && kept.Width > 0 && kept.Height > 0) {
            width = std::max(kClientWidth, kept.Width);
            height = std::max(kClientHeight, kept.Height);
        }
        sized_by_user_ = true;
        ResizeClient(width + pane, height);
    }
    pane_room_shown_ = pane;
    KeepOnScreen();
}

void TmainF::ResizeClient(int width, int height) {
    const int menuHeight = menuBar()->sizeHint().height();
    setMinimumSize(std::min(width, kClientWidth), kClientHeight + menuHeight + ProblemsRoom());
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    resize(width, height + menuHeight + ProblemsRoom());
    Client->setGeometry(0, menuHeight, width, height);
    FormResize();
}

void TmainF::KeepWindowSize() {
    if (work_.Resizable()) work_.KeepWindowSize({Client->width() - PaneRoom(), Client->height()});
}

void TmainF::KeepOnScreen() {
    const QScreen* screen = QGuiApplication::screenAt(frameGeometry().center());
    if (screen == nullptr) screen = this->screen();
    if (screen == nullptr) return;
    const QRect room = screen->availableGeometry();
    const int border = frameGeometry().width() - width();
    if (frameGeometry().width() > room.width()) {
        // Narrowed within the screen: the text box and the pane share the width.
        const int narrower = std::max(1, room.width() - border);
        if (work_.Resizable())
            ResizeClient(narrower, Client->height());
        else
            SetClientSize(narrower, Client->height());
    }
    const QRect frame = frameGeometry();
    const int x = std::max(room.left(), std::min(frame.x(), room.right() + 1 - frame.width()));
    const int y = std::max(room.top(), std::min(frame.y(), room.bottom() + 1 - frame.height()));
    if (x != frame.x() || y != frame.y()) move(x, y);
}

}  // namespace korvat
