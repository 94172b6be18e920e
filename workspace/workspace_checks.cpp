// Config -> Checks: the kinds shown and the length rules, read when chosen.
#include "interchange/glossary_file.h"
#include "interchange/length_rules.h"
#include "workspace/attempt.h"
#include "workspace/workspace.h"

namespace korvat {

Notices Workspace::ChooseChecks(CheckSettings settings) {
    Notices shown;
    checks_ = std::move(settings);
    length_rules_.clear();
    if (!checks_.RulesFile.empty())
        Attempt(shown, [&] { length_rules_ = ReadLengthRules(checks_.RulesFile); });
    glossary_ = Glossary();
    if (!checks_.GlossaryFile.empty())
        Attempt(shown, [&] { glossary_ = ReadGlossaryFile(checks_.GlossaryFile); });
    ++generation_;
    return shown;
}

}  // namespace korvat
