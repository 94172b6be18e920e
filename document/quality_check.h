#pragma once
// Every check of one entry that both files hold, in the order its findings
// print: the comparison of translation_check.h (untranslated, unbalanced or
// tokens), then, unless the entry is untranslated, spaces, ending, length
// (with rules) and spelling (with a judge). All but spelling look at the
// stored bytes; spelling reads the translation as shown.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "document/check_kinds.h"
#include "document/entry_state.h"
#include "document/glossary.h"
#include "document/spelling_words.h"
#include "document/text_quality.h"
#include "transcoding/text_rule.h"

namespace korvat {

struct CheckInputs {
    CheckKindSet Enabled;
    // The length rules; no length check when there are none.
    std::span<const LengthRule> Rules;
    // The spelling check's dictionary, nullptr for none; Shown says how the
    // translation's texts are shown (look-alikes fold with decoding on).
    const WordJudge* Spelling = nullptr;
    TextSettings Shown;
    // The translation's entry states, nullptr for none: an entry kept as the
    // original or not for translation is never untranslated.
    const EntryStates* States = nullptr;
    // The glossary, nullptr for none: a term of the original (stored bytes)
    // whose renderings the translation as shown lacks; DETAIL the term.
    const Glossary* Terms = nullptr;
};

struct EntryFinding {
    FindingKind Kind = FindingKind::Untranslated;
    std::string Detail;  // the kind's detail, empty when it has none
    bool operator==(const EntryFinding&) const = default;
};

// Appends the enabled added kinds' findings (spaces to spelling) of an
// entry that is not untranslated.
void CheckAddedKinds(std::string_view tableName, std::uint32_t hash, std::string_view original,
                     std::string_view translation, const CheckInputs& inputs,
                     std::vector<EntryFinding>& out);

// Appends the enabled kinds' findings of the entry, from untranslated on.
void CheckPairedEntry(std::string_view tableName, std::uint32_t hash, std::string_view original,
                      std::string_view translation, const CheckInputs& inputs,
                      std::vector<EntryFinding>& out, EntryState state = EntryState::None);

// The spelling findings alone, for a translation's text as shown.
void CheckSpelling(std::string_view shown, const CheckInputs& inputs,
                   std::vector<EntryFinding>& out);

}  // namespace korvat
