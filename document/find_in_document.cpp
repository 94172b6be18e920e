/*
 * Walks a document's entries in table and key order, runs a matcher over the text given for each,
 * and returns hits that carry their own copies or positions. The two searches ask a callback for
 * the text, while the replacement plan reads the translation through SearchedText. Replacing takes
 * two steps: PlanReplace lists before and after texts without touching the document, then
 * ChangesOf turns the accepted ones into stored form. An invalid matcher gives an empty result.
 */
#include "document/find_in_document.h"

#include <algorithm>

namespace korvat {

namespace {

std::optional<MatchHit> MatchAt(const SearchedTextOf& textOf, TextMatcher& matcher,
                                std::size_t table, std::size_t key) {
    const std::optional<std::string_view> text = textOf(table, key);
    if (!text) return std::nullopt;
    const std::optional<TextSpan> span = matcher.Find(*text);
    if (!span) return std::nullopt;
    const int k = static_cast<int>(key);
    // The last number of the hit is where to resume, one past the match: a hit at key 4 gives 5,
    // so passing it back goes on with the next entry.
    return MatchHit{{{static_cast<int>(table), k}, k + 1}, *span};
}

}  // namespace

std::optional<MatchHit> FindNextMatch(const GxtDocument& doc, int firstTable, int resumeIndex,
                                      TextMatcher& matcher, bool wrap,
                                      const SearchedTextOf& textOf) {
    const auto tables = doc.Tables.size();
    if (!matcher.Valid() || firstTable < 0 || static_cast<std::size_t>(firstTable) >= tables)
        return std::nullopt;
    const auto first = static_cast<std::size_t>(firstTable);
    const auto resume = static_cast<std::size_t>(std::max(resumeIndex, 0));
    // The resume index counts in the starting table only; later tables are walked from key 0. An
    // index past the table's end just moves on to the next table.
    for (std::size_t t = first, from = resume; t < tables; ++t, from = 0)
        for (std::size_t k = from; k < doc.Tables[t].Keys().size(); ++k)
            if (auto hit = MatchAt(textOf, matcher, t, k)) return hit;
    if (!wrap) return std::nullopt;
    // Starting from table 2 at key 5, this part covers tables 0 and 1, then keys 0 to 4 of table
    // 2, so no entry is tried twice.
    for (std::size_t t = 0; t <= first; ++t) {
        // The resume index may be larger than the table, so it is capped at the key count.
        const std::size_t end = t == first ? std::min(resume, doc.Tables[t].Keys().size())
                                           : doc.Tables[t].Keys().size();
        for (std::size_t k = 0; k < end; ++k)
            if (auto hit = MatchAt(textOf, matcher, t, k)) return hit;
    }
    return std::nullopt;
}

std::vector<FoundEntry> FindAllMatches(const GxtDocument& doc, TextMatcher& matcher,
                                       const SearchedTextOf& textOf) {
    std::vector<FoundEntry> found;
    if (!matcher.Valid()) return found;
    for (std::size_t t = 0; t < doc.Tables.size(); ++t)
        for (std::size_t k = 0; k < doc.Tables[t].Keys().size(); ++k) {
            const std::optional<std::string_view> text = textOf(t, k);
            if (!text) continue;
            std::vector<TextSpan> spans = matcher.FindAll(*text);
            if (spans.empty()) continue;
            // The text is copied because the callback's view lasts only until its next call.
            found.push_back(
                {{static_cast<int>(t), static_cast<int>(k)}, std::string(*text), std::move(spans)});
        }
    return found;
}

std::vector<ReplaceHit> PlanReplace(const GxtDocument& doc, int chosenTable, ReplaceScope scope,
                                    TextMatcher& matcher, std::string_view replacement,
                                    const TextSettings& settings) {
    std::vector<ReplaceHit> hits;
    const auto tables = doc.Tables.size();
    if (!matcher.Valid() || chosenTable < 0 || static_cast<std::size_t>(chosenTable) >= tables)
        return hits;
    const auto chosen = static_cast<std::size_t>(chosenTable);
    const std::size_t first = scope == ReplaceScope::WholeFile ? 0 : chosen;
    // One past the last table covered: with table 3 chosen out of 10, ChosenTable covers 3 alone,
    // ToLastTable 3 to 9 and WholeFile 0 to 9.
    const std::size_t end = scope == ReplaceScope::ChosenTable ? chosen + 1 : tables;
    SearchedText searched(settings);
    for (std::size_t t = first; t < end; ++t) {
        const TTable& table = doc.Tables[t];
        for (std::size_t k = 0; k < table.Keys().size(); ++k) {
            const std::string_view shown = searched(table.Key(k).Text());
            std::vector<TextSpan> found = matcher.FindAll(shown);
            if (found.empty()) continue;
            ReplaceHit hit;
            hit.After = matcher.ReplaceAll(shown, replacement, &hit.Replaced);
            if (hit.After == shown) continue;  // the replacement equals what it replaces
            hit.Entry = {static_cast<int>(t), static_cast<int>(k)};
            hit.Before = std::string(shown);
            hit.Found = std::move(found);
            hits.push_back(std::move(hit));
        }
    }
    return hits;
}

std::vector<TextChange> ChangesOf(const std::vector<ReplaceHit>& hits,
                                  const std::vector<bool>& chosen, const TextSettings& settings) {
    std::vector<TextChange> changes;
    // The flags in `chosen` go with the hits by index; a hit beyond the end of a shorter list
    // counts as not chosen.
    for (std::size_t i = 0; i < hits.size(); ++i)
        if (i < chosen.size() && chosen[i])
            changes.push_back({hits[i].Entry, EncodeForStorage(hits[i].After, settings)});
    return changes;
}

}  // namespace korvat
