#include "workspace/check_settings.h"

#include <string>

#include "workspace/ini_file.h"
#include "workspace/path_text.h"

namespace korvat {
namespace {

constexpr const char* kChecks = "CHECKS";
constexpr const char* kRules = "Rules";

}  // namespace

CheckSettings ReadCheckSettings(const IniFile& ini) {
    CheckSettings settings;
    for (const CheckKindInfo& kind : CheckKinds())
        settings.Enabled.Set(kind.Kind, ini.ReadInteger(kChecks, kind.SettingKey, 1) != 0);
    const std::string rules = ini.ReadString(kChecks, kRules, "");
    if (!rules.empty()) settings.RulesFile = PathFromCp1251(rules);
    return settings;
}

void WriteCheckSettings(IniFile& ini, const CheckSettings& settings) {
    if (settings == CheckSettings{} && ini.ReadSectionKeys(kChecks).empty()) return;
    for (const CheckKindInfo& kind : CheckKinds())
        ini.WriteString(kChecks, kind.SettingKey, settings.Enabled.On(kind.Kind) ? "1" : "0");
    // A path the settings file cannot hold is left out rather than mangled.
    const auto rules = Cp1251OfPath(settings.RulesFile);
    ini.WriteString(kChecks, kRules, rules ? *rules : std::string());
}

}  // namespace korvat
