/*
 * Shows the splash window, then builds the main window behind it. StartEditor runs the steps in
 * order: grow the splash, wait for its timer, create the main window and its dialogs, remove the
 * splash. Events are processed during the animation and the wait, so the call blocks without
 * freezing the splash.
 */
#include "window/StartU.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QPropertyAnimation>

#include "window/mainU.h"
#include "window/program_resources.h"

namespace korvat {

TStartF::TStartF(QWidget* parent) : QWidget(parent, Qt::FramelessWindowHint | Qt::SplashScreen) {
    InitProgramResources();
    setObjectName(QStringLiteral("StartF"));
    setGeometry(545, 220, kWidth, kHeight);
    setFixedSize(kWidth, kHeight);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(0, 0, kWidth, kHeight);
    Image1->setPixmap(SplashPicture());

    Label1 = new QLabel(QStringLiteral("v 1.1.0.4"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont font(QStringLiteral("MS Sans Serif"), 8);
    font.setBold(true);
    Label1->setFont(font);
    QPalette palette = Label1->palette();
    palette.setColor(QPalette::WindowText, QColor(0x80, 0x00, 0x00));
    Label1->setPalette(palette);
    Label1->move(24, 312);
    // Comes after the font is set, since the size follows from the text in that font.
    Label1->adjustSize();

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setSingleShot(true);
    Timer1->setInterval(2000);
    connect(Timer1, &QTimer::timeout, this, &TStartF::Timer1Timer);
    // Runs from construction, so the 1000 ms of growing count towards the 2000 ms, leaving about
    // one second at full size.
    Timer1->start();
}

void TStartF::Timer1Timer() { Timer1->stop(); }

void AnimateGrowFromCentre(QWidget& window, int milliseconds) {
    const QRect full = window.geometry();
    const QSize fixedMin = window.minimumSize();
    const QSize fixedMax = window.maximumSize();
    // A fixed-size window would refuse the small sizes of the animation, so the limits are
    // loosened here and restored at the end.
    window.setMinimumSize(1, 1);
    window.setMaximumSize(full.size());
    QPropertyAnimation animation(&window, "geometry");
    animation.setDuration(milliseconds);
    animation.setStartValue(QRect(full.center(), QSize(1, 1)));
    animation.setEndValue(full);
    // Shrunk before show(), so the window does not flash up at full size first.
    window.setGeometry(QRect(full.center(), QSize(1, 1)));
    window.show();
    QEventLoop loop;
    QObject::connect(&animation, &QPropertyAnimation::finished, &loop, &QEventLoop::quit);
    animation.start();
    // Blocks until the animation has finished, which keeps the local `animation` alive while it
    // runs.
    loop.exec();
    window.setGeometry(full);
    window.setMinimumSize(fixedMin);
    window.setMaximumSize(fixedMax);
}

TmainF* StartEditor(const WindowEnvironment& environment) {
    auto* splash = new TStartF;
    AnimateGrowFromCentre(*splash, 1000);
    splash->show();
    splash->repaint();
    while (splash->Timer1->isActive())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);

    auto* window = new TmainF(environment);
    window->CreateDialogs();
    // The splash stays up until the main window and its dialogs exist.
    splash->hide();
    delete splash;
    return window;
}

}  // namespace korvat
