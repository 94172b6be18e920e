#pragma once
// The frame of every main-window test: a temporary program folder and data
// folder, scripted dialogs, small GXT files built in code, and the real
// TmainF created on demand (so the settings file can be prepared first).

#include <gtest/gtest.h>

#include <QString>
#include <QTemporaryDir>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "document/SA_GXT.h"
#include "gxt_samples.h"
#include "scripted_dialogs.h"
#include "window/mainU.h"

// Readable QStrings in test failure messages.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace korvat::testing {

class WindowTest : public ::testing::Test {
  protected:
    WindowTest();
    ~WindowTest() override;

    // Creates the main window (FormCreate runs) and its dialogs.
    TmainF& Start();
    // Destroys the window (FormDestroy runs, the settings file is written).
    void Finish();
    TmainF& W() { return *window_; }
    // The window's document.
    GxtDocument& Doc() { return window_->Work().Document(); }

    std::filesystem::path ProgramDir() const { return program_dir_; }
    std::filesystem::path IniPath() const { return program_dir_ / "Korvat_Editor.ini"; }
    std::filesystem::path DataDir() const { return data_dir_; }
    // A path in the data folder.
    std::filesystem::path Data(const std::string& name) const { return data_dir_ / name; }
    // Writes a GXT file into the data folder and returns its path.
    std::filesystem::path MakeGxt(const std::string& name, const std::vector<TableSpec>& tables,
                                  std::uint32_t version = kGxtVersionSA);
    // Two tables: MAIN with three entries, SECOND with one.
    std::filesystem::path MakeSample(const std::string& name = "sample.gxt");

    // Opens through "Open GXT" with the scripted open dialog.
    void Open(const std::filesystem::path& path);
    QString PathText(const std::filesystem::path& path) const;
    QString Panel(int i) const;
    // Selects row r of ListBox2 as a click would.
    void ClickEntry(int row);
    void ClickTable(int row);
    void Type(const QString& text);

    ScriptedDialogs dialogs_;

  private:
    QTemporaryDir temp_;
    std::filesystem::path program_dir_;
    std::filesystem::path data_dir_;
    std::unique_ptr<TmainF> window_;
};

}  // namespace korvat::testing
