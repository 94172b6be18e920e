#pragma once
// Config -> Checks: which kinds of finding the Problems list and the text
// box's underline show, and the rules file of the length check. Kept in the
// settings file's "CHECKS" section, one key per kind ("1" on, "0" off) and
// "Rules" for the file; the section is written only once a setting differs
// from the default (every kind on, no rules file) or it was there before.

#include <filesystem>

#include "document/check_kinds.h"
#include "document/text_quality.h"

namespace korvat {

class IniFile;

struct CheckSettings {
    CheckKindSet Enabled;
    std::filesystem::path RulesFile;  // empty: no length check
    // The glossary (CSV, interchange/glossary_file.h), kept as "Glossary";
    // empty: none.
    std::filesystem::path GlossaryFile;
    bool operator==(const CheckSettings&) const = default;
};

CheckSettings ReadCheckSettings(const IniFile& ini);
void WriteCheckSettings(IniFile& ini, const CheckSettings& settings);

}  // namespace korvat
