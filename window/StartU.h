#pragma once
// The splash window shown for about two seconds while the editor starts.

#include <QLabel>
#include <QTimer>
#include <QWidget>

namespace korvat {

class TStartF : public QWidget {
    Q_OBJECT
  public:
    explicit TStartF(QWidget* parent = nullptr);

    static constexpr int kWidth = 356;
    static constexpr int kHeight = 353;

    QLabel* Image1 = nullptr;
    QLabel* Label1 = nullptr;
    QTimer* Timer1 = nullptr;  // 2000 ms from creation; start-up waits for it

    void Timer1Timer();
};

// Shows the window growing out from its centre to its full rectangle over
// `milliseconds`; returns when the animation is over.
void AnimateGrowFromCentre(QWidget& window, int milliseconds);

// The start-up sequence up to the event loop: splash, wait, the main window
// and its dialogs, splash gone. The caller shows the main window and runs
// the loop.
class TmainF;
struct WindowEnvironment;
TmainF* StartEditor(const WindowEnvironment& environment);

}  // namespace korvat
