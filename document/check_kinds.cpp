/*
 * Answers lookups in one constant table of finding kinds: the whole table as a span, a row by its
 * kind, or a row by its printed name. Both searches walk the rows from the front, and the results
 * point into static storage, so callers may keep them.
 */
#include "document/check_kinds.h"

#include <algorithm>

namespace korvat {
namespace {

// The array's size comes from the last kind's number, so a surplus row fails to compile, while a
// forgotten one leaves a blank row at the end.
constexpr std::array<CheckKindInfo, CheckKindSet::kCount> kKinds{{
    {FindingKind::MissingTable, "missing-table", "MissingTable", "Tables missing"},
    {FindingKind::ExtraTable, "extra-table", "ExtraTable", "Tables not in the original"},
    {FindingKind::Missing, "missing", "Missing", "Entries missing"},
    {FindingKind::Extra, "extra", "Extra", "Entries not in the original"},
    {FindingKind::Untranslated, "untranslated", "Untranslated", "Untranslated"},
    {FindingKind::Tokens, "tokens", "Tokens", "Tokens differ"},
    {FindingKind::Unbalanced, "unbalanced", "Unbalanced", "Unbalanced ~"},
    {FindingKind::Spaces, "spaces", "Spaces", "Spaces"},
    {FindingKind::Ending, "ending", "Ending", "Ending punctuation"},
    {FindingKind::Length, "length", "Length", "Too long"},
    {FindingKind::Spelling, "spelling", "Spelling", "Spelling"},
    {FindingKind::Glossary, "glossary", "Glossary", "Glossary terms"},
}};

}  // namespace

std::span<const CheckKindInfo> CheckKinds() { return kKinds; }

const CheckKindInfo& CheckKindOf(FindingKind kind) {
    // The kind must have a row in the table: the result is dereferenced as it comes.
    const auto* found = std::find_if(kKinds.begin(), kKinds.end(),
                                     [&](const CheckKindInfo& info) { return info.Kind == kind; });
    return *found;
}

const CheckKindInfo* CheckKindNamed(std::string_view name) {
    const auto* found = std::find_if(kKinds.begin(), kKinds.end(),
                                     [&](const CheckKindInfo& info) { return info.Name == name; });
    return found == kKinds.end() ? nullptr : found;
}

}  // namespace korvat
