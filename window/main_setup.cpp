// Set-up and tear-down of the main window and the Config menu's check items.
// The settings themselves, and the settings file, are the workspace's.

#include <QAbstractEventDispatcher>
#include <QCoreApplication>

#include "window/mainU.h"

namespace korvat {
namespace {

QString Edit1Hint() {
    return QStringLiteral(
        "mouse double-clicks\nCopy Name to Clipboard\n\"Add Key Name\" must be selected");
}

}  // namespace

void TmainF::FormCreate() {
    Edit1->clear();
    Edit1->setToolTip(Edit1Hint());

    const Notices started = work_.Start();
    ShowSettings();
    if (work_.Resizable()) {
        ApplyWindowSizing();
        CentreOnScreen();
    }
    BuildReopenMenu();
    ListBox2->SetMarkStyles({{QColor(0xE0, 0x80, 0x00), QStringLiteral("untranslated")},
                             {QColor(0xD0, 0x00, 0x00), QStringLiteral("tokens differ")},
                             {QColor(0x90, 0x90, 0x90), QStringLiteral("not in the original")},
                             {QColor(0x20, 0x60, 0xD0), QStringLiteral("needs review")}});

    ClearControls();
    SetLabel1(QStringLiteral("Korvat_Editor by Ostrin "));

    // Minimize and restore reach AppMinimize / AppRestore through changeEvent.
    FindNameOpen = false;
    FindNameHidden = false;
    Busy = false;

    Show(work_.ReloadFontMap());
    Show(started);
    if (work_.HasOriginal()) ShowOriginalLayout();
    EnableOriginalCommands();

    if (auto* dispatcher = QAbstractEventDispatcher::instance(thread()))
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, &TmainF::StatusBar);
    StatusBar();

    ListBox3->hide();
    HoverIndex = -1;
    // Palette hints reach PaletteShowHint through eventFilter.
}

void TmainF::FormDestroy() {
    if (destroyed_) return;
    destroyed_ = true;
    KeepWindowSize();
    Show(work_.Finish());
    BuildReopenMenu();
}

void TmainF::ShowSettings() {
    CreateBak1->setChecked(work_.CreateBak());
    Usedecoding1->setChecked(work_.Usedecoding());
    GTASA1->setChecked(work_.GTASA());
    DecodeOriginal1->setChecked(work_.DecodeOriginal());
    AskToSave1->setChecked(work_.AskToSave());
    ResizableWindow1->setChecked(work_.Resizable());
}

void TmainF::AskToSave1Click() {
    work_.ChooseAskToSave(!work_.AskToSave());
    ShowSettings();
}

void TmainF::CreateBak1Click() {
    work_.ChooseCreateBak(!work_.CreateBak());
    ShowSettings();
}

// The two settings that change how the entry is shown leave the typed text.
void TmainF::Usedecoding1Click() {
    if (!ConfirmLeavingTypedText()) return;
    work_.ChooseUsedecoding(!work_.Usedecoding());
    ShowSettings();
    if (work_.HasFile()) ListBox2Click();
}

void TmainF::GTASA1Click() {
    if (!ConfirmLeavingTypedText()) return;
    work_.ChooseGTASA(!work_.GTASA());
    ShowSettings();
    if (work_.HasFile()) ListBox2Click();
}

}  // namespace korvat
