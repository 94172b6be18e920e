/*
 * Splits both texts into words, fills a table of longest common subsequences from the ends
 * backwards, then walks it from the front, collecting the words that have no partner. The common
 * words keep their order but need not be adjacent. Spans are offsets into the caller's texts, so
 * those are needed to read the result.
 */
#include "document/word_diff.h"

#include <algorithm>
#include <cstdint>

#include "transcoding/blanks.h"

namespace korvat {

namespace {

// At four bytes a cell this limits the table to about 16 MB.
constexpr std::size_t kMostCells = 4'000'000;

std::vector<WordSpan> Words(std::string_view text) {
    std::vector<WordSpan> words;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && IsBlankByte(text[i])) ++i;
        const std::size_t start = i;
        while (i < text.size() && !IsBlankByte(text[i])) ++i;
        // Blanks at the end of the text leave i equal to start, and no word is added.
        if (i > start) words.push_back({start, i - start});
    }
    return words;
}

}  // namespace

WordChanges ChangedWords(std::string_view before, std::string_view after) {
    const std::vector<WordSpan> a = Words(before);
    const std::vector<WordSpan> b = Words(after);
    if (a.size() * b.size() > kMostCells) return {a, b};
    const auto word = [](std::string_view text, const WordSpan& span) {
        return text.substr(span.Start, span.Length);
    };
    // common[i][j]: the longest common run of words of a[i..] and b[j..].
    const std::size_t columns = b.size() + 1;
    // The extra row and column stay zero and stand for a text that has ended.
    std::vector<std::uint32_t> common((a.size() + 1) * columns, 0);
    for (std::size_t i = a.size(); i-- > 0;)
        for (std::size_t j = b.size(); j-- > 0;)
            common[i * columns + j] =
                word(before, a[i]) == word(after, b[j])
                    ? common[(i + 1) * columns + j + 1] + 1
                    : std::max(common[(i + 1) * columns + j], common[i * columns + j + 1]);
    WordChanges changes;
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.size() && j < b.size()) {
        if (word(before, a[i]) == word(after, b[j])) {
            ++i;
            // From "red big car" to "red car", at "big" against "car", dropping "big" keeps 1
            // common word and skipping "car" keeps 0, so "big" goes to Before. A tie also drops
            // the earlier word first.
            ++j;
        } else if (common[(i + 1) * columns + j] >= common[i * columns + j + 1]) {
            changes.Before.push_back(a[i++]);
        } else {
            changes.After.push_back(b[j++]);
        }
    }
    // At least one text is used up here, so what remains of the other has no partner.
    changes.Before.insert(changes.Before.end(), a.begin() + static_cast<std::ptrdiff_t>(i),
                          a.end());
    changes.After.insert(changes.After.end(), b.begin() + static_cast<std::ptrdiff_t>(j), b.end());
    return changes;
}

}  // namespace korvat
