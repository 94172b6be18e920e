#pragma once
// What the window shows of an entry's state and what an update to a new
// original reports (workspace/workspace_states.cpp makes them).

#include <optional>
#include <string>

#include "document/entry_state.h"
#include "document/source_update.h"
#include "document/word_diff.h"
#include "workspace/notice.h"

namespace korvat {

struct EntryStatus {
    bool Found = false;  // an entry is at the row
    EntryState State = EntryState::None;
    std::string Note;  // screen bytes (Windows-1251), empty: none
    // While the entry needs review: the English it was translated against
    // (screen bytes, nullopt when not known) and the words that changed
    // between it and the original's text now (WordSpans of the texts as
    // shown: Before in Earlier, After in the original pane's text).
    std::optional<std::string> Earlier;
    WordChanges Changed;
};

struct UpdateResult {
    bool Updated = false;
    UpdateCounts Counts;
    Notices Shown;  // why nothing changed, or the summary
};

}  // namespace korvat
