/*
 * Turns check's options into the CheckInputs the checks read, loading fonts, glossary and
 * dictionary only when an enabled kind needs them. The inputs point into this object's own
 * members, so it has to outlive every use of them.
 */
#include "cli/check_inputs.h"

#include "cli/document_access.h"
#include "cli/program_folder.h"
#include "cli/table_files.h"
#include "interchange/glossary_file.h"
#include "interchange/length_rules.h"
#include "interchange/project_file.h"

namespace korvat::cli {

CheckSetup::CheckSetup(const Arguments& args, const Context& context,
                       const GxtDocument& translation, const std::filesystem::path& translationFile)
    : states_(ReadProjectFile(translationFile)) {
    inputs_.States = &states_;
    // The lookup is not tested for null: argument parsing has already rejected unknown kinds.
    for (const std::string& name : args.Disabled)
        inputs_.Enabled.Set(CheckKindNamed(name)->Kind, false);
    if (args.RulesPath) {
        rules_ = ReadLengthRules(PathFromUtf8(*args.RulesPath));
        inputs_.Rules = rules_;
    } else {
        // Without rules there is nothing to measure against, so the kind is switched off.
        inputs_.Enabled.Set(FindingKind::Length, false);
    }
    if (args.WordsPath && !args.Spelling) throw Failure("--words needs --spelling");
    // Disabling the kind wins over --spelling, and the dictionary is then not opened.
    const bool spelling = args.Spelling && inputs_.Enabled.On(FindingKind::Spelling);
    const bool glossary = args.GlossaryPath && inputs_.Enabled.On(FindingKind::Glossary);
    if (!spelling && !glossary) return;
    // Both read the translation as shown.
    const bool gtasa = ChooseGtaSa(args, translation);
    LoadFontMapFor(args, context, gtasa, map_);
    inputs_.Shown = MakeTextSettings(args, gtasa, map_);
    if (glossary) {
        glossary_ = ReadGlossaryFile(PathFromUtf8(*args.GlossaryPath));
        inputs_.Terms = &glossary_;
    }
    if (!spelling) return;
    speller_ = OpenRussianSpeller(
        ProgramFolder(), args.WordsPath ? PathFromUtf8(*args.WordsPath) : std::filesystem::path());
    // Each judge is built on the object before it, so this order matters.
    judge_ = std::make_unique<SpellerJudge>(*speller_);
    remembering_ = std::make_unique<RememberingJudge>(*judge_);
    inputs_.Spelling = remembering_.get();
}

}  // namespace korvat::cli
