#pragma once
// A translation checked against its original: entries pair by table name and
// hash (interchange/original_pairing.h), texts compare as stored bytes.
//
// - untranslated: the translation's text is byte-equal to the original's,
//   holds at least one Latin letter, and the entry's state neither keeps it
//   as the original nor leaves it out of translation (document/entry_state.h);
//   IsUntranslated is the one definition of it;
// - unbalanced: the translation's text holds an odd number of "~";
// - tokens: the "~...~" tokens (a "~" up to the next "~") of the two texts
//   differ as multisets.
// An entry has at most one of them, in that order of precedence.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "document/SA_GXT.h"
#include "document/entry_state.h"

namespace korvat {

// The tokens of a text in the order they stand; a last "~" without a partner
// starts none.
std::vector<std::string_view> TextTokens(std::string_view text);

bool HasOddTildes(std::string_view text);
bool IsUntranslated(std::string_view translation, std::string_view original,
                    EntryState state = EntryState::None);
// Whether a translation's text, known to be byte-equal to its original's,
// is untranslated (it holds a Latin letter and the state does not exempt it).
bool IsUntranslatedUnchanged(std::string_view text, EntryState state = EntryState::None);
// Whether the state exempts an entry from being untranslated: kept as the
// original, or not for translation.
bool ExemptFromTranslation(EntryState state);

struct TokenDifference {
    std::vector<std::string> Missing;  // in the original only, sorted by bytes
    std::vector<std::string> Extra;    // in the translation only, sorted by bytes
    bool Empty() const { return Missing.empty() && Extra.empty(); }
};
TokenDifference CompareTokens(std::string_view original, std::string_view translation);

// An original's text as a GXT file stores it: the bytes at `Bytes` up to the
// first zero, of which `Room` are there (all of them when no zero comes).
struct StoredText {
    const char* Bytes = nullptr;
    std::size_t Room = 0;
};

// How a translation's text stands against the original's: different, or
// byte-equal and then untranslated or not (IsUntranslated). Decided in one
// pass over the translation's text, without finding where the stored text
// ends first.
enum class Likeness : std::uint8_t { Differs, Unchanged, Untranslated };
Likeness CompareWithStored(std::string_view translation, StoredText original);

enum class EntryCheck : std::uint8_t { Fine, Untranslated, Unbalanced, Tokens };
EntryCheck CheckEntry(std::string_view translation, std::string_view original,
                      EntryState state = EntryState::None);
// CheckEntry of a translation's text known to be byte-equal to its original's.
EntryCheck CheckUnchangedEntry(std::string_view text, EntryState state = EntryState::None);

// "missing ~r~ ~r~; extra ~g~", either half left out when empty.
std::string TokenDetail(const TokenDifference& difference);

enum class FindingKind {
    MissingTable,
    ExtraTable,
    Missing,
    Extra,
    Untranslated,
    Tokens,
    Unbalanced,
    // The kinds of quality_check.h, for entries in both files that are not
    // untranslated.
    Spaces,
    Ending,
    Length,
    Spelling,
    Glossary  // a glossary term of the original without its rendering
};

// The kind's name as the companion prints it (check_kinds.h).
const char* FindingKindName(FindingKind kind);

struct Finding {
    std::string Table;                  // the table's name as shown
    std::optional<std::uint32_t> Hash;  // none for the table kinds
    FindingKind Kind = FindingKind::Missing;
    std::string Detail;  // TokenDetail for Tokens, the added kinds' details, else empty
};

// Every finding, in the translation's table order, then the tables only the
// original has (in its order); within a table, entries by hash (ties in key
// order). A table on one side only gives its one table finding. Findings are
// given to `report` as they are found, so that none need be held; the
// Finding given lives only for the call.
using FindingSink = std::function<void(const Finding&)>;
void CheckTranslation(const GxtDocument& original, const GxtDocument& translation,
                      const FindingSink& report);
// The same, gathered.
std::vector<Finding> CheckTranslation(const GxtDocument& original, const GxtDocument& translation);
// The kinds `inputs` enable (quality_check.h), with its rules and dictionary;
// the two above enable every kind but length and spelling.
struct CheckInputs;
void CheckTranslation(const GxtDocument& original, const GxtDocument& translation,
                      const CheckInputs& inputs, const FindingSink& report);

}  // namespace korvat
