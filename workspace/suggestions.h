#pragma once
// Translation memory for the chosen entry: the translations the file already
// gives to the same English (100 %) and to similar English (at least 75 %),
// best first, at most five, each text once. An entry of the original whose
// translation is still its English text gives none; nor does the chosen
// entry itself.

#include <cstddef>
#include <string>
#include <vector>

#include "workspace/workspace.h"

namespace korvat {

inline constexpr std::size_t kMaxSuggestions = 5;

struct Suggestion {
    int Percent = 0;
    std::string Table;  // where the translation stands: its table's name
    std::string Key;    // and its entry's name, as shown
    std::string Text;   // the translation as the text box shows it
};

// Empty without an original, or when the original lacks the entry. Waits
// for the original's translation memory while it is being built (the window
// asks Workspace::MemoryReady first).
std::vector<Suggestion> SuggestionsFor(const Workspace& work, int tableRow, int entryRow);

}  // namespace korvat
