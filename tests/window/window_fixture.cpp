/*
 * Drives the real main window from tests by way of its menu actions, list rows and text box, with
 * file dialogs answered by a script. A test prepares files in the temporary folders, calls Start,
 * then acts through helpers that look controls up by object name in the window. Those helpers
 * dereference the window, so they need Start first and must not run after Finish.
 */
#include "window_fixture.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTextCursor>
#include <QTimer>

#include "document/key_names.h"
#include "window/platform/cp1251_text.h"
#include "window/platform/paths.h"

namespace korvat::testing {

// The user data folder is only named here, not created, so a test can tell whether the program
// made it.
WindowTest::WindowTest() {
    program_dir_ = ui::ToPath(temp_.path()) / "program";
    data_dir_ = ui::ToPath(temp_.path()) / "data";
    user_data_dir_ = ui::ToPath(temp_.path()) / "user-data";
    std::filesystem::create_directories(program_dir_);
    std::filesystem::create_directories(data_dir_);
}

WindowTest::~WindowTest() { Finish(); }

TmainF& WindowTest::Start() {
    WindowEnvironment environment;
    environment.ProgramDir = program_dir_;
    environment.WorkingDir = data_dir_;
    environment.DataDir = user_data_dir_;
    environment.DocumentsDir = DocumentsDir();
    environment.Dialogs = &dialogs_;
    window_ = std::make_unique<TmainF>(environment);
    window_->CreateDialogs();
    return *window_;
}

// Resetting an empty pointer does nothing, so a test may call this itself before the destructor
// does.
void WindowTest::Finish() { window_.reset(); }

std::filesystem::path WindowTest::MakeGxt(const std::string& name,
                                          const std::vector<TableSpec>& tables,
                                          std::uint32_t version) {
    const auto path = Data(name);
    EXPECT_TRUE(WriteFileBytes(path, GxtBytes(tables, version))) << path;
    return path;
}

std::filesystem::path WindowTest::MakeSample(const std::string& name) {
    return MakeGxt(name, {{"MAIN", {{0x10, "first"}, {0x2A3, "second"}, {0xFFFF0001, "third"}}},
                          {"SECOND", {{0x77, "only"}}}});
}

void WindowTest::Open(const std::filesystem::path& path) {
    // The answer is set before the command is triggered, because the command asks for it while it
    // runs.
    dialogs_.AnswerOpenFile(path);
    Trigger("OpenGXT1");
}

QString WindowTest::PathText(const std::filesystem::path& path) const { return ui::FromPath(path); }

QString WindowTest::Panel(int i) const {
    return Find<QLabel>(QStringLiteral("StatusPanel%1").arg(i).toLatin1().constData())->text();
}

void WindowTest::ClickEntry(int row) { ClickRow(*ListBox2(), row); }

void WindowTest::ClickTable(int row) { ClickRow(*ListBox1(), row); }

void WindowTest::Type(const QString& text) {
    QTextCursor cursor = RichEdit1()->textCursor();
    // Moving to the end drops any selection, so the text is appended and replaces nothing.
    cursor.movePosition(QTextCursor::End);
    RichEdit1()->setTextCursor(cursor);
    RichEdit1()->insertPlainText(text);
}

void WindowTest::ShowKeyNames() {
    const auto dictionary = program_dir_ / DictionaryFile(W().Work().GTASA());
    if (!std::filesystem::exists(dictionary)) {
        // The explicit length 8 keeps the zero bytes; without it the string would end after its
        // first byte.
        EXPECT_TRUE(WriteFileBytes(dictionary, std::string("\x04\0\0\0\0\0\0\0", 8)));
    }
    Trigger("AddKeyName1");
    EXPECT_TRUE(W().Work().KeyNamesActive());
}

namespace {

void FindThrough(TmainF& window, const char* command, const char* dialog, const QString& text) {
    TriggerNamed(window, command);
    auto* found = window.findChild<QDialog*>(QString::fromLatin1(dialog));
    if (found == nullptr) return;  // no file open: the command showed nothing
    FindNamed<QLineEdit>(*found, "FindText")->setText(text);
    FindNamed<QPushButton>(*found, "FindNext")->click();
}

}  // namespace

void WindowTest::FindString(const QString& text) {
    FindThrough(W(), "FindString1", "FindDialog2", text);
}

void WindowTest::FindName(const QString& text) { FindThrough(W(), "Find1", "FindDialog1", text); }

std::string WindowTest::TextBoxBytes() const { return ui::TextBoxBytes(*RichEdit1()); }

void WindowTest::Idle() {
    // Emitting the dispatcher's signal directly runs the connected handlers at once, with no event
    // loop needed.
    if (auto* dispatcher = QAbstractEventDispatcher::instance()) emit dispatcher->aboutToBlock();
}

bool WindowTest::WithModal(const char* action, const char* dialog,
                           const std::function<void(QDialog&)>& inside) {
    auto* shown = Find<QDialog>(dialog);
    bool ran = false;
    // A modal command blocks inside Trigger, so the timer is started first and fires from the
    // dialog's own event loop.
    QTimer inLoop;
    inLoop.setSingleShot(true);
    inLoop.setInterval(0);
    QObject::connect(&inLoop, &QTimer::timeout, [&] {
        // If the timer fires while the dialog is not up, `inside` is skipped and the result stays
        // false.
        if (!shown->isVisible() || !shown->isModal()) return;
        ran = true;
        inside(*shown);
        if (shown->isVisible()) shown->reject();
    });
    inLoop.start();
    Trigger(action);
    inLoop.stop();
    return ran;
}

}  // namespace korvat::testing
