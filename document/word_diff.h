#pragma once
// Which words changed between two texts, for showing an earlier and a new
// original side by side: the words (runs of bytes other than blanks) of each
// text that the longest common run of words of the two leaves out.

#include <cstddef>
#include <string_view>
#include <vector>

namespace korvat {

struct WordSpan {
    std::size_t Start = 0;  // byte offset in its text
    std::size_t Length = 0;
    bool operator==(const WordSpan&) const = default;
};

struct WordChanges {
    std::vector<WordSpan> Before;  // words of the earlier text that went
    std::vector<WordSpan> After;   // words of the new text that came
};

// Texts of more words than the comparison is worth (their product above a
// few million) count as wholly changed.
WordChanges ChangedWords(std::string_view before, std::string_view after);

}  // namespace korvat
