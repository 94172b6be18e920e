// Draws the Problems panel below the lists, with a translation beside its
// English original and a misspelt word underlined in the text box:
// checks_screenshot OUT.png WORK_FOLDER. Meant for Xvfb, so the real
// platform draws the window.

#include <QApplication>
#include <QDockWidget>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QTest>
#include <QTreeWidget>
#include <filesystem>
#include <iostream>

#include "found_controls.h"
#include "gxt_samples.h"
#include "scripted_dialogs.h"
#include "transcoding/cp1251.h"
#include "window/mainU.h"
#include "window/platform/paths.h"

namespace {

using namespace korvat;

std::string Cp(const char* utf8) { return Utf8ToCp1251(utf8); }

}  // namespace

// Builds two sample files, opens the translation with its original beside it, waits for the
// spelling results and then takes the picture. Returns 0 when the picture is written, 2 for a
// wrong number of arguments, and 1 when the samples or the picture cannot be written or the
// spelling does not come in time.
int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Korvat_Editor"));
    if (argc != 3) {
        std::cerr << "usage: checks_screenshot OUT.png WORK_FOLDER\n";
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    const auto work = ui::ToPath(QString::fromLocal8Bit(argv[2]));
    std::filesystem::create_directories(work);
    std::filesystem::copy(std::filesystem::path(KORVAT_TEST_PROGRAM_DIR) / "dictionaries",
                          work / "dictionaries", std::filesystem::copy_options::skip_existing);

    const std::vector<testing::TableSpec> english{{"MAIN",
                                                   {{0x01, "Hello."},
                                                    {0x02, "~g~PRIZE $~1~"},
                                                    {0x03, "Get in the ~r~car~s~."},
                                                    {0x04, "Synchronizer offline"},
                                                    {0x05, "Press ~k~~PED_FIREWEAPON~ to shoot."},
                                                    {0x06, "Mission passed!"},
                                                    {0x07, "Respect +"},
                                                    {0x08, "Welcome to the city"}}},
                                                  {"AUD", {{0x10, "Bang"}}}};
    // Uses the same keys as the English table, so each text has its counterpart, and differs from
    // it in ways worth showing: 0x02 swaps the dollar sign and ~1~, 0x03 lacks the closing ~s~,
    // 0x04 has a Latin t inside a Cyrillic word, 0x05 has a double space and no full stop, and
    // 0x08 misspells its last word.
    const std::vector<testing::TableSpec> russian{
        {"MAIN",
         {{0x01, Cp("Привет!")},
          {0x02, Cp("~g~ПРИЗ ~1~$")},
          {0x03, Cp("Садись в ~r~машину.")},
          {0x04, Cp("Синхронизаtор отключен")},
          {0x05, Cp("Нажмите  ~k~~PED_FIREWEAPON~, чтобы стрелять")},
          {0x06, Cp("Миссия выполнена!")},
          {0x07, "Respect +"},
          {0x08, Cp("Добро пожаловать в горад")}}},
        {"AUD", {{0x10, Cp("Бах")}}}};
    const auto original = work / "american.gxt";
    const auto translation = work / "russian.gxt";
    if (!testing::WriteFileBytes(original, testing::GxtBytes(english)) ||
        !testing::WriteFileBytes(translation, testing::GxtBytes(russian))) {
        std::cerr << "cannot write the sample files\n";
        return 1;
    }

    // Declared before the window, which is given a pointer to it, and so destroyed after it.
    testing::ScriptedDialogs dialogs;
    WindowEnvironment environment{work, work, &dialogs};
    TmainF window(environment);
    window.CreateDialogs();
    window.show();
    // The list has the shape of a command line: the program's name first, then the file to open.
    window.OpenAtStart({QStringLiteral("Korvat_Editor"), ui::FromPath(translation)});
    // Set before the trigger, because the file dialog is answered while the command runs and
    // nobody is there to choose.
    dialogs.AnswerOpenFile(original);
    testing::TriggerNamed(window, "OpenOriginal1");
    testing::TriggerNamed(window, "Problems1");

    auto* tree = testing::FindNamed<QTreeWidget>(window, "ProblemsTree");
    // Matches the start of the group's title, so whatever follows the word does not matter.
    const auto spellingIn = [&] {
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            if (tree->topLevelItem(i)->text(0).startsWith(QStringLiteral("Spelling"))) return true;
        return false;
    };
    // Keeps the event loop running while it checks again and again, for up to 20 seconds; a plain
    // sleep would hold up the events that fill the tree.
    if (!QTest::qWaitFor(spellingIn, 20000)) {
        std::cerr << "the spelling never came in\n";
        return 1;
    }
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem* group = tree->topLevelItem(i);
        const bool open = group->text(0).startsWith(QStringLiteral("Spelling")) ||
                          group->text(0).startsWith(QStringLiteral("Tokens"));
        // Closes the other groups, so that these two have the room in the picture.
        group->setExpanded(open);
    }
    // The misspelt entry in the text box, chosen as a double-click chooses it.
    auto* entries = testing::FindNamed<QListView>(window, "ListBox2");
    // Rows count from zero, so row 3 is the entry with key 0x04.
    testing::ClickRow(*entries, 3);
    auto* box = testing::FindNamed<QPlainTextEdit>(window, "RichEdit1");
    box->moveCursor(QTextCursor::End);
    QTest::qWait(300);  // the underline and the tree laid out
    // A failed save must reach the exit code, or a script would take a missing picture for
    // success.
    const bool saved = window.grab().save(out, "PNG");
    if (!saved) std::cerr << "cannot write " << out.toStdString() << "\n";
    return saved ? 0 : 1;
}
