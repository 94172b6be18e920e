// Draws two pictures for the README under Xvfb, so the real platform draws
// them:
//   LONG.png     a translation beside its original, a 457-character text
//                wrapping at word boundaries in the text box and the pane;
//   RUSSIAN.png  Qt's own buttons in Russian (the question before closing a
//                file with unsaved typing), for a user whose language is Russian.
//   fitting_screenshots LONG.png RUSSIAN.png WORK_FOLDER

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QListView>
#include <QMessageBox>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTimer>
#include <filesystem>
#include <iostream>

#include "found_controls.h"
#include "gxt_samples.h"
#include "window/mainU.h"
#include "window/platform/cp1251_text.h"
#include "window/platform/paths.h"
#include "window/platform/qt_dialogs.h"
#include "window/qt_translations.h"

namespace {

using korvat::testing::TableSpec;

// Reads up to the closing zero and turns each character into the single byte GXT text is stored
// in. Plain ASCII text needs no such step, which is why the English samples are passed as they
// are.
std::string Cp1251(const char16_t* utf16) {
    return korvat::ui::QStringToBytes(QString::fromUtf16(utf16));
}

const char* const kLongEnglish =
    "Listen, CJ, the whole neighbourhood is going to hell. The Ballas are selling on every "
    "corner, Big Smoke keeps telling me to lay low, and Ryder just wants to get high and drive "
    "around in that old car of his. Our mother is gone, the house is empty and the family is "
    "falling apart. If you are staying, you are staying for real this time. Get in the car, "
    "we are going to take back Grove Street, one block at a time, before it is too late.";

const char16_t* const kLongRussian =
    u"Слушай, Си-Джей, весь район катится к чертям. Балласы торгуют на каждом углу, Биг Смоук "
    u"велит мне не высовываться, а Райдер только и хочет, что накуриться и кататься на своей "
    u"старой машине. Мамы больше нет, дом опустел, и семья разваливается. Если ты остаёшься, "
    u"то на этот раз по-настоящему. Садись в машину, мы вернём себе Гроув-стрит, квартал за "
    u"кварталом, пока не стало слишком поздно.";

// Uses the same table name and the same three hashes as Translation, so each entry of one file has
// its counterpart in the other. A hash changed here has to be changed there too.
std::vector<TableSpec> Original() {
    return {{"INTRO1",
             {{0x1F2E3D4C, "Los Santos, 1992."},
              {0x5A6B7C8D, kLongEnglish},
              {0x9EAFB0C1, "Get in the car."}}}};
}

std::vector<TableSpec> Translation() {
    return {{"INTRO1",
             {{0x1F2E3D4C, Cp1251(u"Лос-Сантос, 1992 год.")},
              {0x5A6B7C8D, Cp1251(kLongRussian)},
              {0x9EAFB0C1, Cp1251(u"Садись в машину.")}}}};
}

// Qt's own dialogs, the open dialog answered with the file to open.
class Answered final : public korvat::ui::Dialogs {
  public:
    // Has to be set before each command that opens a file, since OpenFile hands it back at once
    // and shows nothing. It is not cleared by use.
    std::optional<std::filesystem::path> Next;

    // The boxes are passed on to the real Qt dialogs because the second picture needs one on the
    // screen, and the timer in main looks for a QMessageBox.
    void Message(QWidget* parent, const QString& text) override { shown_.Message(parent, text); }
    void Warning(QWidget* parent, const QString& text) override { shown_.Warning(parent, text); }
    void Error(QWidget* parent, const QString& text) override { shown_.Error(parent, text); }
    bool AskYesNo(QWidget* parent, const QString& text) override {
        return shown_.AskYesNo(parent, text);
    }
    korvat::ui::Answer AskYesNoCancel(QWidget* parent, const QString& text) override {
        return shown_.AskYesNoCancel(parent, text);
    }
    int Choose(QWidget* parent, const QString& text, const QStringList& buttons,
               int safe) override {
        return shown_.Choose(parent, text, buttons, safe);
    }
    void Report(QWidget* parent, const QString& text, const QStringList& lines) override {
        shown_.Report(parent, text, lines);
    }
    std::optional<std::filesystem::path> OpenFile(QWidget*,
                                                  const korvat::ui::FileDialogRequest&) override {
        return Next;
    }
    std::optional<std::filesystem::path> SaveFile(QWidget*,
                                                  const korvat::ui::FileDialogRequest&) override {
        // No path means the same as a cancelled dialog, so nothing is saved.
        return std::nullopt;
    }

  private:
    korvat::ui::QtDialogs shown_;
};

// Lets pending layout and painting finish before a picture is taken. These processEvents calls
// don't wait for events, so the dispatcher would not announce by itself that it is about to block;
// the signal is sent by hand for whatever runs at that point, and the last call handles what that
// queued.
void Settle() {
    for (int i = 0; i < 10; ++i) QCoreApplication::processEvents();
    if (auto* dispatcher = QAbstractEventDispatcher::instance()) emit dispatcher->aboutToBlock();
    QCoreApplication::processEvents();
}

// The screen around the window and whatever is shown over it.
bool SaveScreenAround(const QWidget& window, const QString& out) {
    // Widens the frame by 10 pixels on each side: a window at 100,100 of 800 by 600 is taken from
    // 90,90 as 820 by 620. The picture comes from the screen because a message box is a window of
    // its own, which a grab of the main window would leave out.
    const QRect area = window.frameGeometry().adjusted(-10, -10, 10, 10);
    return QGuiApplication::primaryScreen()
        ->grabWindow(0, area.x(), area.y(), area.width(), area.height())
        .save(out, "PNG");
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Korvat_Editor"));
    if (argc != 4) {
        std::cerr << "usage: fitting_screenshots LONG.png RUSSIAN.png WORK_FOLDER\n";
        return 2;
    }
    // Russian is passed explicitly, so the picture does not depend on the language of the machine.
    // It is installed before any window or button exists.
    korvat::ui::InstallQtTranslations(app, QLocale(QLocale::Russian, QLocale::Russia));
    const QString longShot = QString::fromLocal8Bit(argv[1]);
    const QString russianShot = QString::fromLocal8Bit(argv[2]);
    const auto work = korvat::ui::ToPath(QString::fromLocal8Bit(argv[3]));
    std::filesystem::create_directories(work);
    const auto translation = work / "russian.gxt";
    const auto original = work / "american.gxt";
    // The files are written before the window is created, as it gets this work folder through its
    // environment. The first write that fails skips the others and ends the run.
    if (!korvat::testing::WriteFileBytes(translation, korvat::testing::GxtBytes(Translation())) ||
        !korvat::testing::WriteFileBytes(original, korvat::testing::GxtBytes(Original())) ||
        !korvat::testing::WriteFileBytes(work / "Korvat_Editor.ini",
                                         "[EDITOR]\r\nAskToSave=1\r\n")) {
        std::cerr << "cannot write the sample files\n";
        return 1;
    }

    // Declared before the window, which is given its address; locals are destroyed in reverse
    // order, so it outlives the window.
    Answered dialogs;
    korvat::WindowEnvironment environment{work, work, &dialogs};
    korvat::TmainF window(environment);
    window.CreateDialogs();
    window.show();
    using korvat::testing::FindNamed;
    // The translation is opened as the edited file, and the original afterwards for the pane
    // beside it.
    dialogs.Next = translation;
    korvat::testing::TriggerNamed(window, "OpenGXT1");
    dialogs.Next = original;
    korvat::testing::TriggerNamed(window, "OpenOriginal1");
    // Row 1 is the entry with the long text, the one that has to wrap.
    korvat::testing::ClickRow(*FindNamed<QListView>(window, "ListBox2"), 1);
    Settle();
    if (!window.grab().save(longShot, "PNG")) {
        std::cerr << "cannot write " << argv[1] << "\n";
        return 1;
    }

    // Typing, then Close File: the question, with Qt's buttons, in Russian.
    FindNamed<QPlainTextEdit>(window, "RichEdit1")->appendPlainText(QStringLiteral("!"));
    Settle();
    // Stays false both when the picture can't be written and when the question never appears, so
    // either ends in the error below.
    bool saved = false;
    QTimer poll;
    poll.setInterval(200);
    // CloseFile1 does not return while its modal question is open, so the picture has to be taken
    // from inside that question's event loop. Each tick looks for the box and, if it is not there
    // yet, leaves the work to the next one 200 ms later.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) return;
        // Stopped before Settle, which handles events itself and could otherwise run this handler
        // again inside itself.
        poll.stop();
        Settle();
        saved = SaveScreenAround(window, russianShot);
        // Closes the question, so its loop ends and TriggerNamed below can return.
        box->reject();
    });
    // Has to start before the command, as the next line blocks until the box is closed.
    poll.start();
    korvat::testing::TriggerNamed(window, "CloseFile1");
    if (!saved) {
        std::cerr << "cannot write " << argv[2] << "\n";
        return 1;
    }
    // The window goes without closing: closing would ask about the typing again.
    return 0;
}
