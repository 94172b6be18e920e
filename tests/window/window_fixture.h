#pragma once
// The frame of every main-window test: a temporary program folder and data
// folder, scripted dialogs, small GXT files built in code, and the real
// TmainF created on demand (so the settings file can be prepared first).

#include <gtest/gtest.h>

#include <QAction>
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QString>
#include <QTemporaryDir>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "document/SA_GXT.h"
#include "found_controls.h"
#include "gxt_samples.h"
#include "scripted_dialogs.h"
#include "window/controls.h"
#include "window/find_dialog.h"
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
    const TmainF& W() const { return *window_; }
    // A find dialog by its name; nullptr until its command first showed it.
    FindDialog* FindDialogNamed(const char* name) const {
        return window_->findChild<FindDialog*>(QString::fromLatin1(name));
    }
    // The application is minimized / restored, as the window manager does it.
    void Minimize() { window_->setWindowState(Qt::WindowMinimized); }
    void Restore() { window_->setWindowState(Qt::WindowNoState); }
    // The document the window shows.
    const GxtDocument& Doc() const { return window_->Work().Document(); }

    // The window's controls and actions, found by their object names.
    template <class T>
    T* Find(const char* name) const {
        return FindNamed<T>(*window_, name);
    }
    ui::TListBox* ListBox1() const { return Find<ui::TListBox>("ListBox1"); }
    ui::TListBox* ListBox2() const { return Find<ui::TListBox>("ListBox2"); }
    ui::TRichEdit* RichEdit1() const { return Find<ui::TRichEdit>("RichEdit1"); }
    QPlainTextEdit* RichEdit2() const { return Find<QPlainTextEdit>("RichEdit2"); }
    ui::TNameEdit* Edit1() const { return Find<ui::TNameEdit>("Edit1"); }
    QLabel* Label1() const { return Find<QLabel>("Label1"); }
    QLabel* Label2() const { return Find<QLabel>("Label2"); }
    QLabel* Image1() const { return Find<QLabel>("Image1"); }
    QLabel* ProgressPanel() const { return Find<QLabel>("ProgressPanel"); }
    QListWidget* ListBox3() const { return Find<QListWidget>("ListBox3"); }
    QStatusBar* StatusBar1() const { return Find<QStatusBar>("StatusBar1"); }
    QWidget* Client() const { return Find<QWidget>("Client"); }
    QFrame* Panel1() const { return Find<QFrame>("Panel1"); }
    QMenu* Reopen1() const { return Find<QMenu>("Reopen1"); }
    QAction* Action(const char* name) const { return Find<QAction>(name); }
    // Chooses a menu item as the user does.
    void Trigger(const char* name) const { TriggerNamed(*window_, name); }
    // The text box's text as bytes, lines joined by CR LF.
    std::string TextBoxBytes() const;
    // The event queue runs empty: the idle handler runs.
    static void Idle();
    // Chooses the menu item `action`, whose command shows the modal dialog
    // named `dialog`, and runs `inside` while the dialog is shown; a dialog
    // that `inside` leaves open is then closed, so a test never waits for a
    // person. False when the dialog was not shown.
    bool WithModal(const char* action, const char* dialog,
                   const std::function<void(QDialog&)>& inside);

    std::filesystem::path ProgramDir() const { return program_dir_; }
    std::filesystem::path IniPath() const { return program_dir_ / "Korvat_Editor.ini"; }
    std::filesystem::path DataDir() const { return data_dir_; }
    // The user's data folder of the program (earlier versions); made by the
    // program when it keeps something there.
    std::filesystem::path UserDataDir() const { return user_data_dir_; }
    // Where file dialogs start before anything was opened (never created).
    std::filesystem::path DocumentsDir() const { return data_dir_.parent_path() / "Documents"; }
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
    // Config > Add Key Name with a dictionary of no names (written when the
    // mode has none): the entries keep their names, the name box shows them.
    void ShowKeyNames();
    // Find String and Find Name through their dialogs: the text typed, then
    // the dialog's Find Next pressed.
    void FindString(const QString& text);
    void FindName(const QString& text);
    // Chooses row r of ListBox2 / ListBox1 with the mouse.
    void ClickEntry(int row);
    void ClickTable(int row);
    void Type(const QString& text);

    ScriptedDialogs dialogs_;

  private:
    QTemporaryDir temp_;
    std::filesystem::path program_dir_;
    std::filesystem::path data_dir_;
    std::filesystem::path user_data_dir_;
    std::unique_ptr<TmainF> window_;
};

}  // namespace korvat::testing
