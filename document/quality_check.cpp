/*
 * Runs the checks on one entry and appends what they find to the caller's list, which is not
 * cleared first. CheckPairedEntry takes the comparison verdict and, unless that is untranslated,
 * goes on to CheckAddedKinds, which runs the remaining kinds and passes the decoded translation to
 * CheckSpelling. A finding is recorded only when its kind is enabled.
 */
#include "document/quality_check.h"

namespace korvat {

void CheckSpelling(std::string_view shown, const CheckInputs& inputs,
                   std::vector<EntryFinding>& out) {
    if (inputs.Spelling == nullptr || !inputs.Enabled.On(FindingKind::Spelling)) return;
    for (std::string& word : MisspeltWords(shown, inputs.Shown.Usedecoding, *inputs.Spelling))
        out.push_back({FindingKind::Spelling, std::move(word)});
}

void CheckPairedEntry(std::string_view tableName, std::uint32_t hash, std::string_view original,
                      std::string_view translation, const CheckInputs& inputs,
                      std::vector<EntryFinding>& out, EntryState state) {
    const auto add = [&](FindingKind kind, std::string detail) {
        if (inputs.Enabled.On(kind)) out.push_back({kind, std::move(detail)});
    };
    switch (CheckEntry(translation, original, state)) {
        case EntryCheck::Untranslated:
            // The return holds even when this kind is disabled and add records nothing, so the
            // remaining checks still skip an untranslated entry.
            add(FindingKind::Untranslated, {});
            return;
        case EntryCheck::Unbalanced:
            add(FindingKind::Unbalanced, {});
            break;
        case EntryCheck::Tokens:
            add(FindingKind::Tokens, TokenDetail(CompareTokens(original, translation)));
            break;
        case EntryCheck::Fine:
            break;
    }
    CheckAddedKinds(tableName, hash, original, translation, inputs, out);
}

void CheckAddedKinds(std::string_view tableName, std::uint32_t hash, std::string_view original,
                     std::string_view translation, const CheckInputs& inputs,
                     std::vector<EntryFinding>& out) {
    // Unlike the add in CheckPairedEntry, this one does not test Enabled; each call sits inside a
    // test of its own kind.
    const auto add = [&](FindingKind kind, std::string detail) {
        out.push_back({kind, std::move(detail)});
    };
    if (inputs.Enabled.On(FindingKind::Spaces)) {
        if (std::string detail = SpacesDetail(original, translation); !detail.empty())
            add(FindingKind::Spaces, std::move(detail));
    }
    if (inputs.Enabled.On(FindingKind::Ending)) {
        if (std::string detail = EndingDetail(original, translation); !detail.empty())
            add(FindingKind::Ending, std::move(detail));
    }
    if (inputs.Enabled.On(FindingKind::Length)) {
        if (const LengthRule* rule = RuleFor(inputs.Rules, tableName, hash)) {
            if (std::string detail = LengthDetail(translation, *rule); !detail.empty())
                add(FindingKind::Length, std::move(detail));
        }
    }
    // CheckSpelling repeats this test for those who call it directly; testing here first saves
    // decoding the text when there is nothing to check.
    if (inputs.Spelling != nullptr && inputs.Enabled.On(FindingKind::Spelling))
        CheckSpelling(DecodeForDisplay(translation, inputs.Shown), inputs, out);
    if (inputs.Terms != nullptr && inputs.Enabled.On(FindingKind::Glossary)) {
        const std::vector<std::size_t> missing =
            inputs.Terms->MissingTerms(original, DecodeForDisplay(translation, inputs.Shown));
        // One finding for each missing term, so an entry can have several of this kind.
        for (const std::size_t term : missing)
            add(FindingKind::Glossary, inputs.Terms->Terms()[term].English);
    }
}

}  // namespace korvat
