#pragma once
// What check's options ask of the checks: the kinds left out, the length
// rules, the Russian dictionary with the user's words, and how the
// translation's texts are shown for the spelling check.

#include <memory>
#include <vector>

#include "cli/arguments.h"
#include "cli/commands.h"
#include "document/quality_check.h"
#include "spelling/speller.h"
#include "transcoding/font_map.h"
#include "workspace/spelling_judge.h"

namespace korvat::cli {

class CheckSetup {
  public:
    // Reads the rules file and opens the dictionary as the options ask;
    // throws Failure or GxtError when one cannot be read.
    // The entry states come from the translation's project file, if any.
    CheckSetup(const Arguments& args, const Context& context, const GxtDocument& translation,
               const std::filesystem::path& translationFile);
    CheckSetup(const CheckSetup&) = delete;
    CheckSetup& operator=(const CheckSetup&) = delete;
    const CheckInputs& Inputs() const { return inputs_; }

  private:
    std::vector<LengthRule> rules_;
    EntryStates states_;
    FontMapTable map_;
    std::unique_ptr<Speller> speller_;
    std::unique_ptr<SpellerJudge> judge_;
    std::unique_ptr<RememberingJudge> remembering_;
    Glossary glossary_;
    CheckInputs inputs_;
};

}  // namespace korvat::cli
