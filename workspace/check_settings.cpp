#include "workspace/check_settings.h"

#include <string>

#include "workspace/ini_file.h"
#include "workspace/path_text.h"

namespace korvat {
namespace {

constexpr const char* kChecks = "CHECKS";
constexpr const char* kRules = "Rules";
constexpr const char* kGlossary = "Glossary";

}  // namespace

CheckSettings ReadCheckSettings(const IniFile& ini) {
    CheckSettings settings;
    for (const CheckKindInfo& kind : CheckKinds())
        settings.Enabled.Set(kind.Kind, ini.ReadInteger(kChecks, kind.SettingKey, 1) != 0);
    const std::string rules = ini.ReadString(kChecks, kRules, "");
    if (!rules.empty()) settings.RulesFile = PathFromCp1251(rules);
    const std::string glossary = ini.ReadString(kChecks, kGlossary, "");
    if (!glossary.empty()) settings.GlossaryFile = PathFromCp1251(glossary);
    return settings;
}

void WriteCheckSettings(IniFile& ini, const CheckSettings& settings) {
    if (settings == CheckSettings{} && ini.ReadSectionKeys(kChecks).empty()) return;
    for (const CheckKindInfo& kind : CheckKinds())
        ini.WriteString(kChecks, kind.SettingKey, settings.Enabled.On(kind.Kind) ? "1" : "0");
    // A path the settings file cannot hold is left out rather than mangled.
    const auto rules = Cp1251OfPath(settings.RulesFile);
    ini.WriteString(kChecks, kRules, rules ? *rules : std::string());
    // Written only once chosen, so that a section without it stays as it was.
    if (!settings.GlossaryFile.empty() || !ini.ReadString(kChecks, kGlossary, "").empty()) {
        const auto glossary = Cp1251OfPath(settings.GlossaryFile);
        ini.WriteString(kChecks, kGlossary, glossary ? *glossary : std::string());
    }
}

}  // namespace korvat
