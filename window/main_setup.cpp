// Set-up and tear-down of the main window, the settings file and the Config
// menu's check items.

#include <QAbstractEventDispatcher>
#include <QCoreApplication>

#include "document/SA_GXT.h"
#include "filesystem/errors.h"
#include "transcoding/fixed_transcoding.h"
#include "transcoding/font_map.h"
#include "window/mainU.h"
#include "window/platform/cp1251_text.h"
#include "window/platform/ini_file.h"
#include "window/platform/paths.h"

namespace korvat {
namespace {

constexpr const char* kIniName = "Korvat_Editor.ini";
constexpr const char* kConfig = "CONFIG";
constexpr const char* kFiles = "FILES";

QString Edit1Hint() {
    return QStringLiteral("mouse double-clicks\nCopy Name to Clipboard\n\"Add Key Name\" must be selected");
}

}  // namespace

void TmainF::FormCreate() {
    CurrentFile.clear();
    Edit1->clear();
    Edit1->setToolTip(Edit1Hint());

    ClearGxt(TheDocument());
    FindResumeIndex = 0;

    RecentFiles.clear();
    LoadSettings();
    BuildReopenMenu();

    ClearControls();
    SetLabel1(QStringLiteral("Korvat_Editor by Ostrin "));

    CreateBak = CreateBak1->isChecked();
    Usedecoding = Usedecoding1->isChecked();
    GTASA = GTASA1->isChecked();
    KeyNamesActive = false;

    // Minimize and restore reach AppMinimize / AppRestore through changeEvent.
    FindNameOpen = false;
    FindNameHidden = false;
    Busy = false;

    try {
        LoadFontMapOrDefault(ProgramDir());
    } catch (const GxtError& error) {
        Dialogs().Error(this, QString::fromUtf8(error.what()));
    }
    InitFixedTables();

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
    ClearGxt(TheDocument());
    SaveSettings();
}

void TmainF::LoadSettings() {
    const IniFile ini(ProgramDir() / kIniName);
    Usedecoding1->setChecked(ini.ReadInteger(kConfig, "Usedecoding", 0) != 0);
    CreateBak1->setChecked(ini.ReadInteger(kConfig, "CreateBak", 0) != 0);
    GTASA1->setChecked(ini.ReadInteger(kConfig, "GTASA", 1) != 0);

    for (const auto& key : ini.ReadSectionKeys(kFiles))
        RecentFiles << ui::BytesToQString(ini.ReadString(kFiles, key, ""));
    if (!RecentFiles.isEmpty()) LastGxtFolder = ui::ToPath(RecentFiles[0]).parent_path();
}

void TmainF::SaveSettings() {
    IniFile ini(ProgramDir() / kIniName);
    const auto flag = [](const QAction* item) { return item->isChecked() ? "1" : "0"; };
    try {
        ini.WriteString(kConfig, "Usedecoding", flag(Usedecoding1));
        ini.WriteString(kConfig, "CreateBak", flag(CreateBak1));
        ini.WriteString(kConfig, "GTASA", flag(GTASA1));
        ini.EraseSection(kFiles);
        for (qsizetype i = 0; i < RecentFiles.size(); ++i) {
            // A path the settings file cannot hold (a character outside
            // Windows-1251, a line break) is left out rather than mangled.
            if (!ui::FitsCp1251(RecentFiles[i])) continue;
            ini.WriteString(kFiles, std::to_string(i), ui::QStringToBytes(RecentFiles[i]));
        }
    } catch (const GxtError& error) {
        Dialogs().Error(this, QString::fromUtf8(error.what()));
    }
    RecentFiles.clear();
    BuildReopenMenu();
}

void TmainF::CreateBak1Click() {
    CreateBak1->setChecked(!CreateBak1->isChecked());
    CreateBak = CreateBak1->isChecked();
}

void TmainF::Usedecoding1Click() {
    Usedecoding1->setChecked(!Usedecoding1->isChecked());
    Usedecoding = Usedecoding1->isChecked();
    if (!CurrentFile.isEmpty()) ListBox2Click();
}

void TmainF::GTASA1Click() {
    GTASA1->setChecked(!GTASA1->isChecked());
    GTASA = GTASA1->isChecked();
    KeyNamesActive = false;
    if (!CurrentFile.isEmpty()) ListBox2Click();
}

}  // namespace korvat
