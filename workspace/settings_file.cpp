// Set-up and tear-down of the workspace: the settings file Korvat_Editor.ini
// in the program folder, sections "CONFIG" (the three settings) and "FILES"
// (the recent list), and "EDITOR" for the editor's own additions, written
// only once one of them has been used so that a file that never needed it
// stays as it was; "ORIGINAL" holds the original's path while one is open.
// The file is read once when the workspace starts and written once, in one
// step, when it finishes.

#include <system_error>

#include "base/errors.h"
#include "transcoding/fixed_transcoding.h"
#include "workspace/ini_file.h"
#include "workspace/path_text.h"
#include "workspace/workspace.h"

namespace korvat {
namespace {

constexpr const char* kIniName = "Korvat_Editor.ini";
constexpr const char* kConfig = "CONFIG";
constexpr const char* kFiles = "FILES";
constexpr const char* kEditor = "EDITOR";
constexpr const char* kAskToSave = "AskToSave";
constexpr const char* kOriginal = "ORIGINAL";

}  // namespace

std::filesystem::path Workspace::SettingsReadPath() const {
    return places_.ReadFolder(kIniName) / kIniName;
}

Notices Workspace::Start() {
    current_file_.clear();
    ClearGxt(document_);
    find_resume_index_ = 0;
    key_names_active_ = false;
    recent_.Clear();
    last_gxt_folder_.clear();
    exchange_folder_.clear();
    original_.reset();
    InitFixedTables();
    const IniFile ini(SettingsReadPath());
    LoadSettings(ini);

    Notices shown;
    const std::string stored = ini.ReadString(kOriginal, "File", "");
    if (stored.empty()) return shown;
    const std::filesystem::path original = PathFromCp1251(stored);
    std::error_code error;
    if (std::filesystem::is_regular_file(original, error)) shown = OpenOriginal(original);
    return shown;
}

void Workspace::LoadSettings(const IniFile& ini) {
    usedecoding_ = ini.ReadInteger(kConfig, "Usedecoding", 0) != 0;
    create_bak_ = ini.ReadInteger(kConfig, "CreateBak", 0) != 0;
    gtasa_chosen_ = ini.ReadInteger(kConfig, "GTASA", 1) != 0;
    FollowChosenMode();

    std::vector<std::filesystem::path> recent;
    for (const auto& [key, value] : ini.ReadSection(kFiles))
        recent.push_back(PathFromCp1251(value));
    recent_.Assign(std::move(recent));
    if (recent_.Size() > 0) last_gxt_folder_ = recent_[0].parent_path();
    ask_to_save_ = ini.ReadInteger(kEditor, kAskToSave, 0) != 0;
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
        IniFile::KeyValues files;
        for (std::size_t i = 0; i < recent_.Size(); ++i) {
            // A path the settings file cannot hold (a character outside
            // Windows-1251, a line break) is left out rather than mangled.
            const auto stored = Cp1251OfPath(recent_[i]);
            if (stored) files.emplace_back(std::to_string(i), *stored);
        }
        ini.ReplaceSection(kFiles, files);
        if (ask_to_save_ || !ini.ReadString(kEditor, kAskToSave, "").empty())
            ini.WriteString(kEditor, kAskToSave, flag(ask_to_save_));
        const auto originalPath = original_ ? Cp1251OfPath(original_->File()) : std::nullopt;
        if (originalPath)
            ini.WriteString(kOriginal, "File", *originalPath);
        else if (!ini.ReadSectionKeys(kOriginal).empty())
            ini.EraseSection(kOriginal);
        ini.Save();
    } catch (const GxtError& error) {
        shown.push_back({Notice::Kind::Error, error.what()});
    }
    recent_.Clear();
    original_.reset();
    return shown;
}

}  // namespace korvat
