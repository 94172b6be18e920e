// Draws the main window with a translation beside its original, the entry
// list filtered to the untranslated entries whose English mentions a word,
// and the suggestions for the chosen entry under the original's pane:
//   reuse_screenshot OUT.png WORK_FOLDER
// Run by scripts/screenshot.sh under Xvfb, so the real platform draws it.

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <filesystem>
#include <iostream>

#include "found_controls.h"
#include "gxt_samples.h"
#include "scripted_dialogs.h"
#include "window/mainU.h"
#include "window/platform/cp1251_text.h"
#include "window/platform/paths.h"

namespace {

using korvat::testing::TableSpec;

// Lets the samples be written as readable Russian literals and converts them to the byte strings
// that the table entries hold.
std::string Text(const char16_t* utf16) {
    return korvat::ui::QStringToBytes(QString::fromUtf16(utf16));
}

// "Get in the car." stands in three tables and the line about the safe house in two, so that
// translations made in one table can be suggested in another.
std::vector<TableSpec> OriginalTables() {
    return {
        {"MAIN", {{0x0A1B2C3D, "Mission passed!"}, {0x00C0FFEE, "~r~Wasted"}}},
        {"INTRO1",
         {{0x1F2E3D4C, "Get in the car."},
          {0x5A6B7C8D, "~s~Go to the ~y~safe house~s~."},
          {0x9EAFB0C1, "Follow ~y~Sweet~s~."},
          {0x00000D0E, "Get back in the car."}}},
        {"SWEET",
         {{0x12345678, "Get in the car."},
          {0x12345679, "~s~Go to the ~y~gym~s~."},
          {0x1234567A, "Stay close."}}},
        {"RYDER",
         {{0x23456789, "Get in the car."},
          {0x2345678A, "Hey, homie!"},
          {0x2345678B, "~s~Go to the ~y~safe house~s~ now."}}},
    };
}

// Some of it translated; "Get in the car." already twice the same way.
std::vector<TableSpec> TranslationTables() {
    // Starts from a copy of the English, so whatever is not overwritten below equals the original
    // and counts as untranslated. RYDER is left so entirely. The indexes follow the order in
    // OriginalTables, and the two must be changed together.
    std::vector<TableSpec> tables = OriginalTables();
    tables[0].Entries[0].Text = Text(u"Миссия выполнена!");
    tables[1].Entries[0].Text = Text(u"Садись в машину.");
    tables[1].Entries[1].Text = Text(u"~s~Езжай к ~y~убежищу~s~.");
    tables[1].Entries[2].Text = Text(u"Следуй за ~y~Свитом~s~.");
    tables[2].Entries[0].Text = Text(u"Садись в машину.");
    tables[2].Entries[2].Text = Text(u"Держись рядом.");
    return tables;
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Korvat_Editor"));
    // QApplication has already removed the options meant for Qt from argc, so 3 stands for the
    // program and its two arguments.
    if (argc != 3) {
        std::cerr << "usage: reuse_screenshot OUT.png WORK_FOLDER\n";
        return 2;
    }
    const std::filesystem::path out = korvat::ui::ToPath(QString::fromLocal8Bit(argv[1]));
    const std::filesystem::path work = korvat::ui::ToPath(QString::fromLocal8Bit(argv[2]));
    // An existing folder is no error, so the program can be run again on the same one.
    std::filesystem::create_directories(work);
    const auto translation = work / "russian.gxt";
    const auto original = work / "american.gxt";
    if (!korvat::testing::WriteFileBytes(translation,
                                         korvat::testing::GxtBytes(TranslationTables())) ||
        !korvat::testing::WriteFileBytes(original, korvat::testing::GxtBytes(OriginalTables()))) {
        std::cerr << "cannot write the sample files\n";
        return 1;
    }

    // Declared before the window, which is given its address, and therefore destroyed after it.
    korvat::testing::ScriptedDialogs dialogs;  // answers the two open dialogs
    korvat::WindowEnvironment environment{work, work, &dialogs};
    korvat::TmainF window(environment);
    window.CreateDialogs();
    window.show();
    using korvat::testing::FindNamed;
    // Each answer has to be set before the command that asks for it is triggered.
    dialogs.AnswerOpenFile(translation);
    korvat::testing::TriggerNamed(window, "OpenGXT1");
    dialogs.AnswerOpenFile(original);
    korvat::testing::TriggerNamed(window, "OpenOriginal1");
    // Row 3 is RYDER, the table with no translations yet.
    korvat::testing::ClickRow(*FindNamed<QListView>(window, "ListBox1"), 3);
    FindNamed<QComboBox>(window, "FilterField")->setCurrentIndex(1);  // the original's text
    FindNamed<QComboBox>(window, "FilterState")->setCurrentIndex(1);  // untranslated
    // Leaves rows 0 and 2 of RYDER visible, as "Hey, homie!" has no "the" in it.
    FindNamed<QLineEdit>(window, "FilterText")->setText(QStringLiteral("the"));
    // Row 2 is nearly the safe house line of INTRO1, which is translated, so there is something to
    // suggest for it.
    korvat::testing::ClickRow(*FindNamed<QListView>(window, "ListBox2"), 2);
    // The program doesn't enter app.exec(), so queued events are handled here. Handling some may
    // post others, hence several rounds.
    for (int i = 0; i < 10; ++i) QCoreApplication::processEvents();
    // Sends by hand the signal that an event loop gives before it waits, so that work left for
    // idle time is done before the picture is taken. The round after it handles what that work
    // posts.
    if (auto* dispatcher = QAbstractEventDispatcher::instance()) emit dispatcher->aboutToBlock();
    QCoreApplication::processEvents();

    // The format is named, so the picture is a PNG whatever the suffix of the output name.
    if (!window.grab().save(korvat::ui::FromPath(out), "PNG")) {
        std::cerr << "cannot write " << out << "\n";
        return 1;
    }
    window.close();
    return 0;
}
