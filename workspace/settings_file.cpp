// Set-up and tear-down of the workspace: the settings file Korvat_Editor.ini
// in the program folder, sections "CONFIG" (the three settings) and "FILES"
// (the recent list), and "EDITOR" for the editor's own additions, written
// only once one of them has been used so that a file that never needed it
// stays as it was; "ORIGINAL" holds the original's path while one is open.
// Every path is kept also in UTF-8 (stored_paths.h).
// The file is read once when the workspace starts and written once, in one
// step, when it finishes.

#include <algorithm>
#include <string>
#include <system_error>

#include "base/errors.h"
#include "transcoding/fixed_transcoding.h"
#include "workspace/ini_file.h"
#include "workspace/stored_paths.h"
#include "workspace/workspace.h"

namespace korvat {
namespace {

constexpr const char* kIniName = "Korvat_Editor.ini";
constexpr const char* kConfig = "CONFIG";
constexpr const char* kFiles = "FILES";
constexpr const char* kEditor = "EDITOR";
constexpr const char* kAskToSave = "AskToSave";
constexpr const char* kOriginal = "ORIGINAL";
constexpr const char* kOriginalFolder = "OriginalFolder";
constexpr const char* kWindow = "WINDOW";

}  // namespace

std::filesystem::path Workspace::SettingsReadPath() const {
    return places_.ReadFolder(kIniName) / kIniName;
}

Notices Workspace::Start() {
    current_file_.clear();
    ClearGxt(document_);
    changes_.Clear();
    find_resume_index_ = 0;
    key_names_active_ = false;
    recent_.Clear();
    last_gxt_folder_.clear();
    exchange_folder_.clear();
    original_folder_.clear();
    original_.reset();
    InitFixedTables();
    const IniFile ini(SettingsReadPath());
    LoadSettings(ini);
    Notices shown = ChooseChecks(ReadCheckSettings(ini));
    const auto original = ReadStoredPath(ini, kOriginal, "File");
    if (!original) return shown;
    std::error_code error;
    if (std::filesystem::is_regular_file(*original, error)) {
        Append(shown, OpenOriginal(*original));
    }
    return shown;
}

void Workspace::LoadSettings(const IniFile& ini) {
    usedecoding_ = ini.ReadInteger(kConfig, "Usedecoding", 0) != 0;
    create_bak_ = ini.ReadInteger(kConfig, "CreateBak", 0) != 0;
    gtasa_chosen_ = ini.ReadInteger(kConfig, "GTASA", 1) != 0;
    FollowChosenMode();

    recent_.Assign(ReadStoredPathList(ini, kFiles));
    if (recent_.Size() > 0) last_gxt_folder_ = recent_[0].parent_path();
    ask_to_save_ = ini.ReadInteger(kEditor, kAskToSave, 0) != 0;
    resizable_ = ini.ReadInteger(kWindow, "Resizable", 0) != 0;
    window_size_ = {std::max(0, ini.ReadInteger(kWindow, "Width", 0)),
                    std::max(0, ini.ReadInteger(kWindow, "Height", 0))};
    if (const auto folder = ReadStoredPath(ini, kEditor, kOriginalFolder))
        original_folder_ = *folder;
}

Notices Workspace::Finish() {
    Notices shown;
    ClearGxt(document_);
    const auto flag = [](bool on) { return on ? "1" : "0"; };
    try {
        // Other sections and comments of a settings file beside the program
        // go with it into the user's folder.
        IniFile ini(places_.WriteFolder(kIniName, true) / kIniName);
        ini.WriteString(kConfig, "Usedecoding", flag(usedecoding_));
        ini.WriteString(kConfig, "CreateBak", flag(create_bak_));
        // The user's own choice: a 16-bit file open at the end forces nothing.
        ini.WriteString(kConfig, "GTASA", flag(gtasa_chosen_));
        // A path Windows-1251 cannot hold is left out of "FILES" rather than
        // mangled; its UTF-8 copy keeps it.
        WriteStoredPathList(ini, kFiles, recent_.Entries());
        if (ask_to_save_ || !ini.ReadString(kEditor, kAskToSave, "").empty())
            ini.WriteString(kEditor, kAskToSave, flag(ask_to_save_));
        if (resizable_ || !ini.ReadSectionKeys(kWindow).empty()) {
            ini.WriteString(kWindow, "Resizable", flag(resizable_));
            if (window_size_.Width > 0 && window_size_.Height > 0) {
                ini.WriteString(kWindow, "Width", std::to_string(window_size_.Width));
                ini.WriteString(kWindow, "Height", std::to_string(window_size_.Height));
            }
        }
        if (!original_folder_.empty())
            WriteStoredPath(ini, kEditor, kOriginalFolder, original_folder_);
        if (original_) {
            WriteStoredPath(ini, kOriginal, "File", original_->File());
            if (ini.ReadSectionKeys(kOriginal).empty()) ini.EraseSection(kOriginal);
        } else {
            if (!ini.ReadSectionKeys(kOriginal).empty()) ini.EraseSection(kOriginal);
            EraseStoredPath(ini, kOriginal, "File");
        }
        WriteCheckSettings(ini, checks_);
        ini.Save();
    } catch (const GxtError& error) {
        shown.push_back({Notice::Kind::Error, error.what()});
    }
    recent_.Clear();
    original_.reset();
    return shown;
}

}  // namespace korvat
