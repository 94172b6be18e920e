// The splash window and the windows created at start-up.

#include <QDialog>
#include <QEvent>
#include <QLabel>
#include <QTimer>
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "window/AddNameU.h"
#include "window/StartU.h"
#include "window/alfabet.h"
#include "window/replasU.h"
#include "window_fixture.h"

namespace korvat::testing {
namespace {

// Checks the splash form by itself, then the dialogs that exist once the main window has started.
// The two splash tests build a TStartF directly, with no main window, and call its timer handler
// by hand. An event filter collects the rectangles the form takes while it grows, and the test
// judges the list once the animation has returned. The last test starts the whole window and looks
// at its child dialogs.
TEST(Splash, PictureVersionAndTimer) {
    TStartF splash;
    EXPECT_TRUE(splash.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(splash.geometry(), QRect(545, 220, 356, 353));
    EXPECT_EQ(splash.Image1->geometry(), QRect(0, 0, 356, 353));
    EXPECT_EQ(splash.Image1->pixmap().size(), QSize(356, 353)) << "the artwork is built in";
    EXPECT_EQ(splash.Label1->text(), "v 1.1.0.4");
    EXPECT_EQ(splash.Label1->pos(), QPoint(24, 312));
    EXPECT_TRUE(splash.Label1->font().bold());
    EXPECT_EQ(splash.Label1->font().pointSize(), 8);
    EXPECT_EQ(splash.Label1->palette().color(QPalette::WindowText), QColor(0x80, 0, 0));
    EXPECT_TRUE(splash.Timer1->isActive()) << "the timer runs from creation";
    EXPECT_EQ(splash.Timer1->interval(), 2000);
    // Called directly, so the test need not wait out the 2000 ms. The handler stops its own timer,
    // so it runs once.
    splash.Timer1Timer();
    EXPECT_FALSE(splash.Timer1->isActive());
}

// Every rectangle a window takes while it is on screen.
class GeometryRecorder final : public QObject {
  public:
    // The window is held by reference and has to outlive the recorder; declaring the recorder
    // after it ensures that.
    explicit GeometryRecorder(QWidget& window) : window_(window) {
        window.installEventFilter(this);
    }
    std::vector<QRect> Shown;

  protected:
    // A step that both moves and resizes can send two events for one final rectangle; comparing
    // with the last entry keeps it once. Returning false lets the window handle the event as
    // usual.
    bool eventFilter(QObject*, QEvent* event) override {
        if ((event->type() == QEvent::Resize || event->type() == QEvent::Move) &&
            window_.isVisible() && (Shown.empty() || Shown.back() != window_.geometry()))
            Shown.push_back(window_.geometry());
        return false;
    }

  private:
    QWidget& window_;
};

TEST(Splash, GrowsFromItsCentreToItsFullRectangle) {
    TStartF splash;
    splash.Timer1Timer();
    // Taken before the animation, while the form still has its full size.
    const QRect full = splash.geometry();
    GeometryRecorder recorder(splash);
    AnimateGrowFromCentre(splash, 300);
    EXPECT_TRUE(splash.isVisible());
    EXPECT_EQ(splash.geometry(), QRect(545, 220, 356, 353));
    EXPECT_EQ(splash.minimumSize(), QSize(356, 353)) << "fixed again afterwards";
    EXPECT_EQ(splash.maximumSize(), QSize(356, 353));

    const std::vector<QRect>& shown = recorder.Shown;
    ASSERT_GE(shown.size(), 4u) << "it grows in steps, not in one jump";
    EXPECT_LT(shown.front().width(), full.width() / 8) << "it starts small";
    EXPECT_LT(shown.front().height(), full.height() / 8);
    EXPECT_EQ(shown.back(), full);
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const QRect& rect = shown[i];
        // QRect::center() rounds to whole pixels, so a centre may be off by one. The full
        // rectangle spans x 545 to 900, which gives 722.
        EXPECT_LE(std::abs(rect.center().x() - full.center().x()), 1) << i;
        EXPECT_LE(std::abs(rect.center().y() - full.center().y()), 1) << i;
        // The first rectangle has no predecessor to compare with.
        if (i == 0) continue;
        EXPECT_GE(rect.width(), shown[i - 1].width()) << i;
        EXPECT_GE(rect.height(), shown[i - 1].height()) << i;
    }
    const auto halfway = std::find_if(shown.begin(), shown.end(), [&](const QRect& rect) {
        // For a width of 356 this accepts 90 to 266.
        return rect.width() > full.width() / 4 && rect.width() < full.width() * 3 / 4;
    });
    EXPECT_NE(halfway, shown.end()) << "sizes between the smallest and the full one";
}

using StartUp = WindowTest;

TEST_F(StartUp, DialogsAreCreatedHiddenAndHandedToTheMainWindow) {
    Start();
    // In start-up order, each a dialog of the main window.
    const auto dialogs = W().findChildren<QDialog*>(QString(), Qt::FindDirectChildrenOnly);
    // Fatal, because the lines below index the list up to 2.
    ASSERT_EQ(dialogs.size(), 3);
    EXPECT_NE(qobject_cast<TFonts*>(dialogs[0]), nullptr);
    EXPECT_NE(qobject_cast<TreplasF*>(dialogs[1]), nullptr);
    EXPECT_NE(qobject_cast<TAddNameF*>(dialogs[2]), nullptr);
    EXPECT_EQ(dialogs[0]->objectName(), "Fonts");
    EXPECT_EQ(dialogs[1]->objectName(), "replasF");
    EXPECT_EQ(dialogs[2]->objectName(), "AddNameF");
    for (const QDialog* dialog : dialogs)
        EXPECT_FALSE(dialog->isVisible()) << dialog->objectName().toStdString();
    EXPECT_FALSE(W().isVisible()) << "shown only when the event loop starts";
    EXPECT_EQ(Image1()->pixmap().size(), QSize(32, 32));
    EXPECT_FALSE(W().windowIcon().isNull());
}

}  // namespace
}  // namespace korvat::testing
