#include "document/translation_memory.h"

#include <algorithm>
#include <limits>

#include "transcoding/blanks.h"

namespace korvat {

std::vector<std::string_view> MemoryWords(std::string_view text) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte <= ' ') {
            ++i;
        } else if (text[i] == '~') {
            const std::size_t close = text.find('~', i + 1);
            const std::size_t end = close == std::string_view::npos ? text.size() : close + 1;
            words.push_back(text.substr(i, end - i));
            i = end;
        } else {
            std::size_t end = i;
            while (end < text.size() && static_cast<unsigned char>(text[end]) > ' ' &&
                   text[end] != '~')
                ++end;
            words.push_back(text.substr(i, end - i));
            i = end;
        }
    }
    return words;
}

namespace {

template <typename A, typename B>
std::size_t Distance(const A& a, const B& b) {
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t above = row[j];
            row[j] =
                std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

int Percent(std::size_t distance, std::size_t longer) {
    if (longer == 0) return 100;
    return static_cast<int>(100 * (longer - distance) / longer);
}

// Whether texts of these lengths can reach the threshold at all: the
// distance is at least the difference of the lengths.
bool LengthsCanMeet(std::size_t a, std::size_t b, int threshold) {
    const std::size_t longer = std::max(a, b);
    const std::size_t gap = longer - std::min(a, b);
    return 100 * (longer - gap) >= static_cast<std::size_t>(threshold) * longer;
}

}  // namespace

std::size_t WordDistance(const std::vector<std::string_view>& a,
                         const std::vector<std::string_view>& b) {
    return Distance(a, b);
}

int SimilarityPercent(const std::vector<std::string_view>& a,
                      const std::vector<std::string_view>& b) {
    return Percent(Distance(a, b), std::max(a.size(), b.size()));
}

MemoryIndex::MemoryIndex(const GxtView& original) {
    const auto& tables = original.Tables();
    std::size_t keys = 0;
    for (const GxtViewTable& table : tables) keys += table.KeyCount();
    std::unordered_map<std::string_view, std::uint32_t> textIds;
    textIds.reserve(keys);
    wordIds_.reserve(keys);                  // a text brings about one word no other has
    std::vector<std::uint32_t> textOfEntry;  // in table and key order
    textOfEntry.reserve(keys);
    for (const GxtViewTable& table : tables) {
        for (std::size_t k = 0; k < table.KeyCount(); ++k) {
            const std::string_view text = table.Text(k);
            const auto id = static_cast<std::uint32_t>(texts_.size());
            const auto [found, added] = textIds.try_emplace(text, id);
            textOfEntry.push_back(found->second);
            if (!added) {
                ++texts_[found->second].Entries;
                continue;
            }
            Text entry{static_cast<std::uint32_t>(words_.size()), 0, 0, 1};
            for (const std::string_view word : MemoryWords(text)) {
                const auto [known, isNew] =
                    wordIds_.try_emplace(word, static_cast<std::uint32_t>(postings_.size()));
                if (isNew) postings_.emplace_back();
                auto& posting = postings_[known->second];
                if (posting.empty() || posting.back() != id) posting.push_back(id);
                words_.push_back(known->second);
                ++entry.Words;
            }
            texts_.push_back(entry);
        }
    }
    // The entries grouped by text, each group in table and key order.
    std::uint32_t first = 0;
    for (Text& text : texts_) {
        text.FirstEntry = first;
        first += text.Entries;
        text.Entries = 0;
    }
    entries_.resize(keys);
    std::size_t n = 0;
    for (std::size_t t = 0; t < tables.size(); ++t)
        for (std::size_t k = 0; k < tables[t].KeyCount(); ++k, ++n) {
            Text& text = texts_[textOfEntry[n]];
            entries_[text.FirstEntry + text.Entries++] = {static_cast<std::uint32_t>(t),
                                                          static_cast<std::uint32_t>(k)};
        }
}

std::vector<MemoryMatch> MemoryIndex::Similar(std::string_view english, int threshold) const {
    constexpr std::uint32_t kUnknown = std::numeric_limits<std::uint32_t>::max();
    std::vector<std::uint32_t> query;
    for (const std::string_view word : MemoryWords(english)) {
        const auto id = wordIds_.find(word);
        query.push_back(id == wordIds_.end() ? kUnknown : id->second);
    }
    std::vector<MemoryMatch> matches;
    if (query.empty()) return matches;
    // A text within the threshold shares at least `needed` of the query's
    // words, so it holds one of the query's n - needed + 1 rarest.
    const std::size_t n = query.size();
    const std::size_t needed = (static_cast<std::size_t>(threshold) * n + 99) / 100;
    std::vector<std::uint32_t> rarest = query;
    const auto frequency = [this](std::uint32_t id) {
        return id == kUnknown ? std::size_t{0} : postings_[id].size();
    };
    std::stable_sort(rarest.begin(), rarest.end(),
                     [&](std::uint32_t a, std::uint32_t b) { return frequency(a) < frequency(b); });
    rarest.resize(std::min(n, n - std::min(needed, n) + 1));
    std::vector<std::uint32_t> candidates;
    for (const std::uint32_t id : rarest)
        if (id != kUnknown)
            candidates.insert(candidates.end(), postings_[id].begin(), postings_[id].end());
    std::sort(candidates.begin(), candidates.end());
    candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
    for (const std::uint32_t candidate : candidates) {
        const Text& text = texts_[candidate];
        if (!LengthsCanMeet(n, text.Words, threshold)) continue;
        const int percent =
            Percent(Distance(query, WordsOf(text)), std::max<std::size_t>(n, text.Words));
        if (percent >= threshold)
            matches.push_back(
                {percent, std::span(entries_).subspan(text.FirstEntry, text.Entries)});
    }
    std::stable_sort(
        matches.begin(), matches.end(),
        [](const MemoryMatch& a, const MemoryMatch& b) { return a.Percent > b.Percent; });
    return matches;
}

}  // namespace korvat
