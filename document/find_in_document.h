#pragma once
// Find String, Find All and the Replace preview under the find options: the
// same walks as the plain commands of text_search.h, over whatever text the
// caller gives for each entry (the translation's or the original's, as the
// screen shows it) and only over the entries it gives one for.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "document/SA_GXT.h"
#include "document/text_matcher.h"
#include "document/text_search.h"
#include "transcoding/text_rule.h"

namespace korvat {

// The text searched for entry `key` of table `table` (valid until the next
// call), or nullopt to pass the entry by.
using SearchedTextOf =
    std::function<std::optional<std::string_view>(std::size_t table, std::size_t key)>;

struct MatchHit {
    StringHit Hit;
    TextSpan Span;  // the first match in the entry's searched text
};

// The first entry with a match from table `firstTable` at key `resumeIndex`
// on, tables in order and keys in key order; with `wrap`, then from the
// first table up to where the search started (the starting entry last).
std::optional<MatchHit> FindNextMatch(const GxtDocument& doc, int firstTable, int resumeIndex,
                                      TextMatcher& matcher, bool wrap,
                                      const SearchedTextOf& textOf);

struct FoundEntry {
    EntryRef Entry;
    std::string Text;  // the searched text
    std::vector<TextSpan> Spans;
};

// Every entry with a match, tables in order, keys in key order.
std::vector<FoundEntry> FindAllMatches(const GxtDocument& doc, TextMatcher& matcher,
                                       const SearchedTextOf& textOf);

// Which tables a replacement covers.
enum class ReplaceScope {
    ChosenTable,
    ToLastTable,  // from the chosen table to the last, as Replace All always did
    WholeFile,
};

struct ReplaceHit {
    EntryRef Entry;
    std::string Before;  // the text as shown
    std::string After;
    std::vector<TextSpan> Found;     // in Before
    std::vector<TextSpan> Replaced;  // in After
};

// Every entry of the scope, in table and key order, whose shown text the
// replacement changes (the translation's texts only).
std::vector<ReplaceHit> PlanReplace(const GxtDocument& doc, int chosenTable, ReplaceScope scope,
                                    TextMatcher& matcher, std::string_view replacement,
                                    const TextSettings& settings);

// A new text for an entry, as stored.
struct TextChange {
    EntryRef Entry;
    std::string Text;
    bool operator==(const TextChange&) const = default;
};

// The stored texts of the chosen hits.
std::vector<TextChange> ChangesOf(const std::vector<ReplaceHit>& hits,
                                  const std::vector<bool>& chosen, const TextSettings& settings);

}  // namespace korvat
