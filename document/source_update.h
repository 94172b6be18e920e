#pragma once
// Bringing a translation up to date with a new original: the result holds
// exactly the new original's tables in its order, each with exactly its
// keys in its order; the translation's texts are kept where they are
// translations, and the entries whose English changed under them need review.
//
// For a key in both the translation and the new original:
// - the translation still holds English (its text is byte-equal to the new
//   original's, to the previous original's, or to the text whose hash the
//   project file recorded as the one it was translated against): it takes
//   the new original's text;
// - otherwise it keeps its text, and needs review (listed "changed") when the
//   previous original lacks the key or its text differs from the new one's,
//   when the states say it still needs review, or when the recorded original
//   hash differs from the new text's.
// Keys of the new original the translation lacks take its text ("new"); keys
// and whole tables the translation has and the new original lacks are
// dropped and kept, with their texts, as obsolete entries ("obsolete").
// Every entry of the result records the new original's text hash.
//
// Entries pair by table name, hash and which entry of that hash in the
// table they are (EntryAddress); texts compare as stored bytes.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "document/SA_GXT.h"
#include "document/entry_state.h"

namespace korvat {

enum class UpdateKind : std::uint8_t { New, Changed, Obsolete };

// "new", "changed", "obsolete".
const char* UpdateKindName(UpdateKind kind);

struct UpdateLine {
    EntryAddress Entry;
    UpdateKind Kind = UpdateKind::New;
};

struct UpdateCounts {
    std::size_t New = 0, Changed = 0, Obsolete = 0, Unchanged = 0;
};

struct SourceUpdate {
    GxtDocument Result;
    EntryStates States;
    // The result's tables in order, then the dropped tables in the
    // translation's order; within a table, by hash and occurrence.
    std::vector<UpdateLine> Lines;
    UpdateCounts Counts;
};

// `previous` is the original the translation was made against, or nullptr.
// The documents must be of one GXT version (the caller checks).
SourceUpdate UpdateTranslation(const GxtDocument& translation, const EntryStates& states,
                               const GxtDocument& newOriginal, const GxtDocument* previous);

// "N new, N changed, N obsolete, N unchanged".
std::string UpdateSummary(const UpdateCounts& counts);

}  // namespace korvat
