// Set-up and tear-down of the workspace: the settings file Korvat_Editor.ini
// in the program folder, sections "CONFIG" (the three settings) and "FILES"
// (the recent list).

#include "filesystem/errors.h"
#include "workspace/ini_file.h"
#include "workspace/path_text.h"
#include "workspace/workspace.h"

namespace korvat {
namespace {

constexpr const char* kIniName = "Korvat_Editor.ini";
constexpr const char* kConfig = "CONFIG";
constexpr const char* kFiles = "FILES";

}  // namespace

std::filesystem::path Workspace::SettingsPath() const { return folders_.ProgramDir / kIniName; }

void Workspace::Start() {
    current_file_.clear();
    ClearGxt(document_);
    find_resume_index_ = 0;
    key_names_active_ = false;
    recent_.Clear();
    LoadSettings();
}

void Workspace::LoadSettings() {
    const IniFile ini(SettingsPath());
    usedecoding_ = ini.ReadInteger(kConfig, "Usedecoding", 0) != 0;
    create_bak_ = ini.ReadInteger(kConfig, "CreateBak", 0) != 0;
    gtasa_ = ini.ReadInteger(kConfig, "GTASA", 1) != 0;

    std::vector<std::filesystem::path> recent;
    for (const auto& key : ini.ReadSectionKeys(kFiles))
        recent.push_back(PathFromCp1251(ini.ReadString(kFiles, key, "")));
    recent_.Assign(std::move(recent));
}

Notices Workspace::Finish() {
    Notices shown;
    ClearGxt(document_);
    IniFile ini(SettingsPath());
    const auto flag = [](bool on) { return on ? "1" : "0"; };
    try {
        ini.WriteString(kConfig, "Usedecoding", flag(usedecoding_));
        ini.WriteString(kConfig, "CreateBak", flag(create_bak_));
        ini.WriteString(kConfig, "GTASA", flag(gtasa_));
        ini.EraseSection(kFiles);
        for (std::size_t i = 0; i < recent_.Size(); ++i) {
            // A path the settings file cannot hold (a character outside
            // Windows-1251, a line break) is left out rather than mangled.
            const auto stored = Cp1251OfPath(recent_[i]);
            if (!stored) continue;
            ini.WriteString(kFiles, std::to_string(i), *stored);
        }
    } catch (const GxtError& error) {
        shown.push_back({Notice::Kind::Error, error.what()});
    }
    recent_.Clear();
    return shown;
}

}  // namespace korvat
