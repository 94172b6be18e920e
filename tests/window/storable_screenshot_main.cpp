// Draws the question Save asks before storing characters that storing would
// alter, over the sample beside the editor (its font map has no slot for
// « » — … “ ”): storable_screenshot OUT.png WORK_FOLDER. Meant for Xvfb, so
// the real platform draws the windows; the box is drawn over the window as
// it stands, so no window manager is needed.

#include <QApplication>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QTimer>
#include <filesystem>
#include <iostream>

#include "found_controls.h"
#include "tools/sample_gxt.h"
#include "window/mainU.h"
#include "window/platform/paths.h"
#include "window/platform/qt_dialogs.h"

namespace {

using namespace korvat;

// The window with the box over it where the box stands on the screen.
QPixmap WindowWithBox(QWidget& window, QWidget& box) {
    QPixmap shot = window.grab();
    QPainter painter(&shot);
    const QPoint at = box.mapToGlobal(QPoint(0, 0)) - window.mapToGlobal(QPoint(0, 0));
    painter.drawPixmap(at, box.grab());
    painter.setPen(QColor(90, 90, 90));
    painter.drawRect(QRect(at, box.size()).adjusted(-1, -1, 0, 0));
    return shot;
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Korvat_Editor"));
    if (argc != 3) {
        std::cerr << "usage: storable_screenshot OUT.png WORK_FOLDER\n";
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    const auto work = ui::ToPath(QString::fromLocal8Bit(argv[2]));
    std::filesystem::create_directories(work);
    sample::WriteSampleFiles(work);

    ui::QtDialogs dialogs;
    WindowEnvironment environment{work, work, &dialogs};
    TmainF window(environment);
    window.CreateDialogs();
    window.show();
    window.OpenAtStart(
        {QStringLiteral("Korvat_Editor"), ui::FromPath(work / sample::kSampleGxtName)});
    if (!window.Work().Usedecoding()) testing::TriggerNamed(window, "Usedecoding1");

    auto* box = testing::FindNamed<QPlainTextEdit>(window, "RichEdit1");
    box->setPlainText(QStringLiteral("«Мост Кинкейд» — мост… “да” №5"));
    box->moveCursor(QTextCursor::End);
    box->setFocus();

    bool saved = false;
    QTimer whenAsked;
    whenAsked.setInterval(20);
    QObject::connect(&whenAsked, &QTimer::timeout, [&] {
        auto* question = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (question == nullptr || !question->isVisible()) return;
        whenAsked.stop();
        QApplication::processEvents();
        saved = WindowWithBox(window, *question).save(out, "PNG");
        for (QAbstractButton* button : question->buttons()) {
            if (button->text() == QStringLiteral("Back to Text")) button->click();
        }
    });
    whenAsked.start();
    QTimer::singleShot(5000, &app, [&] {
        if (auto* open = QApplication::activeModalWidget()) open->close();
    });
    testing::TriggerNamed(window, "Save1");
    if (!saved) std::cerr << "cannot write " << out.toStdString() << "\n";
    return saved ? 0 : 1;
}
