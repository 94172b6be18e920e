#include "window_fixture.h"

#include <QLabel>
#include <QTextCursor>

#include "window/platform/paths.h"
#include "window/program_windows.h"

namespace korvat::testing {

WindowTest::WindowTest() {
    program_dir_ = ui::ToPath(temp_.path()) / "program";
    data_dir_ = ui::ToPath(temp_.path()) / "data";
    std::filesystem::create_directories(program_dir_);
    std::filesystem::create_directories(data_dir_);
}

WindowTest::~WindowTest() { Finish(); }

TmainF& WindowTest::Start() {
    WindowEnvironment environment;
    environment.ProgramDir = program_dir_;
    environment.WorkingDir = data_dir_;
    environment.Dialogs = &dialogs_;
    window_ = std::make_unique<TmainF>(environment);
    CreateProgramDialogs(*window_);
    return *window_;
}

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
    dialogs_.AnswerOpenFile(path);
    W().OpenGXT1Click();
}

QString WindowTest::PathText(const std::filesystem::path& path) const { return ui::FromPath(path); }

QString WindowTest::Panel(int i) const { return window_->StatusPanels[i]->text(); }

void WindowTest::ClickEntry(int row) {
    W().ListBox2->SetItemIndex(row);
    W().ListBox2Click();
}

void WindowTest::ClickTable(int row) {
    W().ListBox1->SetItemIndex(row);
    W().ListBox1Click();
}

void WindowTest::Type(const QString& text) {
    QTextCursor cursor = W().RichEdit1->textCursor();
    cursor.movePosition(QTextCursor::End);
    W().RichEdit1->setTextCursor(cursor);
    W().RichEdit1->insertPlainText(text);
}

}  // namespace korvat::testing
