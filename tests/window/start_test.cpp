// The splash window and the windows created at start-up.

#include <QLabel>
#include <QTimer>

#include "window/AddNameU.h"
#include "window/StartU.h"
#include "window/alfabet.h"
#include "window/replasU.h"
#include "window_fixture.h"

namespace korvat::testing {
namespace {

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
    splash.Timer1Timer();
    EXPECT_FALSE(splash.Timer1->isActive());
}

TEST(Splash, GrowsFromItsCentreToItsFullRectangle) {
    TStartF splash;
    splash.Timer1Timer();
    AnimateGrowFromCentre(splash, 30);
    EXPECT_TRUE(splash.isVisible());
    EXPECT_EQ(splash.geometry(), QRect(545, 220, 356, 353));
}

using StartUp = WindowTest;

TEST_F(StartUp, DialogsAreCreatedHiddenAndHandedToTheMainWindow) {
    Start();
    ASSERT_NE(W().Fonts, nullptr);
    ASSERT_NE(W().replasF, nullptr);
    ASSERT_NE(W().AddNameF, nullptr);
    EXPECT_FALSE(W().Fonts->isVisible());
    EXPECT_FALSE(W().replasF->isVisible());
    EXPECT_FALSE(W().AddNameF->isVisible());
    EXPECT_FALSE(W().isVisible()) << "shown only when the event loop starts";
    EXPECT_EQ(W().Image1->pixmap().size(), QSize(32, 32));
    EXPECT_FALSE(W().windowIcon().isNull());
}

}  // namespace
}  // namespace korvat::testing
