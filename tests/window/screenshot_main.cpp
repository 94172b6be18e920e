// Draws the main window with a sample file open, a table and an entry
// chosen, and saves it as a PNG; with MENU.png, also the screen's corner
// with the Config menu open over the window; with --original instead, the
// sample is a translation shown beside its English original (the pane, the
// marked list and a token difference); with --update, that translation
// brought up to a new original that rewords one entry, which needs review
// (its earlier English under the pane, a note):
//   window_screenshot OUT.png WORK_FOLDER [MENU.png | --original | --update]
// Run by scripts/screenshot.sh under Xvfb, so the real platform draws it.

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QScreen>
#include <filesystem>
#include <iostream>
#include <string_view>

#include "document/SA_GXT.h"
#include "found_controls.h"
#include "gxt_samples.h"
#include "window/mainU.h"
#include "window/platform/cp1251_text.h"
#include "window/platform/paths.h"
#include "window/platform/qt_dialogs.h"

namespace {

using korvat::testing::TableSpec;

std::vector<TableSpec> SampleTables() {
    const auto text = [](const char16_t* utf16) {
        return korvat::ui::QStringToBytes(QString::fromUtf16(utf16));
    };
    return {
        {"MAIN", {{0x0A1B2C3D, text(u"Миссия выполнена!")}, {0x00C0FFEE, text(u"~r~Потрачено")}}},
        {"INTRO1",
         {{0x1F2E3D4C, text(u"Лос-Сантос, 1992 год.")},
          {0x5A6B7C8D, text(u"Карл, ты вернулся домой.\r\n~n~Семья ждёт тебя на Гроув-стрит.")},
          {0x9EAFB0C1, text(u"Садись в машину.")},
          {0x00000D0E, text(u"~g~Езжай~s~ к дому.")}}},
        {"SWEET", {{0x12345678, text(u"Держись рядом.")}}},
        {"RYDER", {{0x23456789, text(u"Эй, братишка!")}}},
    };
}

// The English original of the sample's tables, by the same hashes.
std::vector<TableSpec> OriginalTables() {
    return {
        {"MAIN", {{0x0A1B2C3D, "Mission passed!"}, {0x00C0FFEE, "~r~Wasted"}}},
        {"INTRO1",
         {{0x1F2E3D4C, "Los Santos, 1992."},
          {0x5A6B7C8D, "Carl, you came back home.\r\n~n~The family waits for you on Grove Street."},
          {0x9EAFB0C1, "Get in the car."},
          {0x00000D0E, "~g~Drive~s~ to the house."},
          {0x00000A0B, "Follow ~y~Sweet~s~."}}},
        {"SWEET", {{0x12345678, "Stay close."}}},
        {"RYDER", {{0x23456789, "Hey, homie!"}}},
    };
}

// The translation beside it: one entry left in English, one that lost a
// token, one the original lacks.
std::vector<TableSpec> TranslationTables() {
    std::vector<TableSpec> tables = SampleTables();
    const auto text = [](const char16_t* utf16) {
        return korvat::ui::QStringToBytes(QString::fromUtf16(utf16));
    };
    tables[1].Entries[3].Text = text(u"~g~Езжай к дому.");
    tables[1].Entries.push_back({0x00000A0B, "Follow ~y~Sweet~s~."});
    tables[1].Entries.push_back({0x0000F00D, text(u"Новая строка")});
    return tables;
}

// The Config menu open, as Alt+C opens it: the window's corner and the menu,
// taken from the screen, since the menu is a window of its own.
bool SaveConfigMenu(korvat::TmainF& window, const QString& file) {
    QMenuBar* bar = window.menuBar();
    QAction* config = bar->actions().value(3);
    if (config == nullptr || config->menu() == nullptr) return false;
    bar->setActiveAction(config);
    for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();
    const QRect menu = config->menu()->geometry();
    const QRect area = QRect(window.geometry().topLeft(), menu.bottomRight() + QPoint(40, 24))
                           .intersected(window.geometry());
    const QPixmap shot =
        window.screen()->grabWindow(0, area.x(), area.y(), area.width(), area.height());
    config->menu()->close();
    return shot.save(file, "PNG");
}

}  // namespace

// Qt's own boxes, but the open dialog answers with the file chosen last.
class ChosenFiles final : public korvat::ui::Dialogs {
  public:
    explicit ChosenFiles(korvat::ui::Dialogs& shown) : shown_(shown) {}
    void Choose(std::filesystem::path path) { chosen_ = std::move(path); }

    // Messages are not shown (an update's summary, say), and the question
    // on leaving the changed file is answered No: nobody is there to answer.
    void Quiet() { quiet_ = true; }

    void Message(QWidget* parent, const QString& text) override {
        if (!quiet_) shown_.Message(parent, text);
    }
    void Warning(QWidget* parent, const QString& text) override { shown_.Warning(parent, text); }
    void Error(QWidget* parent, const QString& text) override { shown_.Error(parent, text); }
    bool AskYesNo(QWidget* parent, const QString& text) override {
        return shown_.AskYesNo(parent, text);
    }
    korvat::ui::Answer AskYesNoCancel(QWidget* parent, const QString& text) override {
        if (quiet_) return korvat::ui::Answer::No;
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
        return chosen_;
    }
    std::optional<std::filesystem::path> SaveFile(
        QWidget* parent, const korvat::ui::FileDialogRequest& dialog) override {
        return shown_.SaveFile(parent, dialog);
    }

  private:
    korvat::ui::Dialogs& shown_;
    std::optional<std::filesystem::path> chosen_;
    bool quiet_ = false;
};

namespace {

// A new original that rewords one entry of the sample's: after the update
// it needs review, and the window shows its earlier English.
std::vector<TableSpec> NewOriginalTables() {
    std::vector<TableSpec> tables = OriginalTables();
    tables[1].Entries[2].Text = "Get in the car, CJ.";
    return tables;
}

// File > "Update to New Original...", then the reworded entry chosen and
// given a note.
bool ShowUpdate(korvat::TmainF& window, ChosenFiles& dialogs, const std::filesystem::path& work) {
    const auto fresh = work / "american-new.gxt";
    if (!korvat::testing::WriteFileBytes(fresh, korvat::testing::GxtBytes(NewOriginalTables())))
        return false;
    dialogs.Quiet();
    dialogs.Choose(fresh);
    korvat::testing::TriggerNamed(window, "UpdatetoNewOriginal1");
    using korvat::testing::FindNamed;
    korvat::testing::ClickRow(*FindNamed<QListView>(window, "ListBox1"), 1);
    korvat::testing::ClickRow(*FindNamed<QListView>(window, "ListBox2"), 2);
    auto* note = FindNamed<QLineEdit>(window, "NoteEdit");
    note->setText(QString::fromUtf8("Си-Джей: обращение по имени"));
    emit note->editingFinished();
    return true;
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Korvat_Editor"));
    const bool withUpdate = argc == 4 && std::string_view(argv[3]) == "--update";
    const bool withOriginal =
        withUpdate || (argc == 4 && std::string_view(argv[3]) == "--original");
    if (argc != 3 && argc != 4) {
        std::cerr
            << "usage: window_screenshot OUT.png WORK_FOLDER [MENU.png | --original | --update]\n";
        return 2;
    }
    const std::filesystem::path out = korvat::ui::ToPath(QString::fromLocal8Bit(argv[1]));
    const std::filesystem::path work = korvat::ui::ToPath(QString::fromLocal8Bit(argv[2]));
    std::filesystem::create_directories(work);
    const auto sample = work / (withOriginal ? "russian.gxt" : "american.gxt");
    const auto original = work / "american-original.gxt";
    if (!korvat::testing::WriteFileBytes(
            sample,
            korvat::testing::GxtBytes(withOriginal ? TranslationTables() : SampleTables())) ||
        !korvat::testing::WriteFileBytes(original, korvat::testing::GxtBytes(OriginalTables()))) {
        std::cerr << "cannot write the sample file\n";
        return 1;
    }

    korvat::ui::QtDialogs shownDialogs;
    ChosenFiles dialogs(shownDialogs);
    korvat::WindowEnvironment environment{work, work, &dialogs};
    korvat::TmainF window(environment);
    window.CreateDialogs();
    window.show();
    using korvat::testing::FindNamed;
    dialogs.Choose(sample);
    korvat::testing::TriggerNamed(window, "OpenGXT1");
    if (withOriginal) {
        dialogs.Choose(original);
        korvat::testing::TriggerNamed(window, "OpenOriginal1");
    }
    korvat::testing::ClickRow(*FindNamed<QListView>(window, "ListBox1"), 1);
    korvat::testing::ClickRow(*FindNamed<QListView>(window, "ListBox2"), withOriginal ? 3 : 1);
    if (withUpdate && !ShowUpdate(window, dialogs, work)) {
        std::cerr << "cannot write the new original\n";
        return 1;
    }
    for (int i = 0; i < 10; ++i) QCoreApplication::processEvents();
    if (auto* dispatcher = QAbstractEventDispatcher::instance()) emit dispatcher->aboutToBlock();
    QCoreApplication::processEvents();

    if (!window.grab().save(korvat::ui::FromPath(out), "PNG")) {
        std::cerr << "cannot write " << out << "\n";
        return 1;
    }
    if (argc == 4 && !withOriginal && !SaveConfigMenu(window, QString::fromLocal8Bit(argv[3]))) {
        std::cerr << "cannot write " << argv[3] << "\n";
        return 1;
    }
    window.close();
    return 0;
}
