/*
 * Finds the entries of an original whose texts resemble a given text, by edit distance over whole
 * words. The constructor numbers the distinct texts and their words, then FillPostings lists the
 * texts holding each word and GroupEntries the entries holding each text; both rely on the counts
 * gathered in the first pass, so they run after it. Similar turns its query into the same word
 * numbers, gathers candidates from the postings of the query's rarest words, and runs the costly
 * distance only on candidates whose length can still reach the threshold.
 */
#include "document/translation_memory.h"

#include <algorithm>
#include <limits>

#include "transcoding/blanks.h"

namespace korvat {

// The words are views into `text` and live no longer than its bytes. A tilde ends a plain word
// even without a blank: "Press ~k~now" gives "Press", "~k~" and "now".
std::vector<std::string_view> MemoryWords(std::string_view text) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < text.size()) {
        // Unsigned, because bytes above 127 are negative where char is signed and would then pass
        // for blanks.
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte <= ' ') {
            ++i;
        } else if (text[i] == '~') {
            const std::size_t close = text.find('~', i + 1);
            // A tilde without a partner takes the whole rest of the text as one word, blanks
            // included.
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

// Edit distance with a single row: before pass i, row[j] is the distance between the first i - 1
// elements of `a` and the first j of `b`. It takes time proportional to the product of both
// lengths, but memory only for `b`.
template <typename A, typename B>
std::size_t Distance(const A& a, const B& b) {
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        // The value up and to the left, which the row itself no longer holds once row[j - 1] is
        // overwritten.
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

// The distance never exceeds the longer length, so the unsigned subtraction cannot wrap. One
// replaced word in three gives 100 * 2 / 3 = 66.
int Percent(std::size_t distance, std::size_t longer) {
    if (longer == 0) return 100;
    return static_cast<int>(100 * (longer - distance) / longer);
}

// Whether texts of these lengths can reach the threshold at all: the
// distance is at least the difference of the lengths.
bool LengthsCanMeet(std::size_t a, std::size_t b, int threshold) {
    // At threshold 75, lengths 3 and 4 pass (300 >= 300), while 4 and 6 do not (400 < 450).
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

MemoryIndex::MemoryIndex(const GxtView& original) : MemoryIndex(original, std::stop_token()) {}

std::unique_ptr<MemoryIndex> MemoryIndex::Build(const GxtView& original,
                                                const std::stop_token& stop) {
    std::unique_ptr<MemoryIndex> index(new MemoryIndex(original, stop));
    // A stopped constructor returns before the postings and entry groups exist, so the partial
    // index is dropped here.
    if (index->stopped_) return nullptr;
    return index;
}

MemoryIndex::MemoryIndex(const GxtView& original, const std::stop_token& stop) {
    const auto& tables = original.Tables();
    std::size_t keys = 0;
    for (const GxtViewTable& table : tables) keys += table.KeyCount();
    ViewNumbers textIds(keys);
    word_ids_ = ViewNumbers(keys);           // a text brings about one word no other has
    std::vector<std::uint32_t> textOfEntry;  // in table and key order
    textOfEntry.reserve(keys);
    texts_.reserve(keys);
    words_.reserve(keys);
    Holders holders;
    constexpr std::size_t kStopCheck = 4096;  // texts between looks at `stop`
    for (const GxtViewTable& table : tables) {
        for (std::size_t k = 0; k < table.KeyCount(); ++k) {
            const std::string_view text = table.Text(k);
            const auto [id, added] = textIds.Insert(text);
            textOfEntry.push_back(id);
            if (!added) {
                // A repeated text only raises its entry count; its words are already stored.
                ++texts_[id].Entries;
            } else if (id % kStopCheck == 0 && stop.stop_requested()) {
                stopped_ = true;
                return;
            } else {
                AddText(text, holders);
            }
        }
    }
    FillPostings(holders);
    GroupEntries(tables, textOfEntry);
}

// The id taken here must equal the number `textIds` gave the text, since the constructor uses that
// number to index texts_.
void MemoryIndex::AddText(std::string_view text, Holders& holders) {
    const auto id = static_cast<std::uint32_t>(texts_.size());
    Text entry{static_cast<std::uint32_t>(words_.size()), 0, 0, 1};
    for (const std::string_view word : MemoryWords(text)) {
        const auto [wordId, isNew] = word_ids_.Insert(word);
        if (isNew) {
            holders.Count.push_back(0);
            holders.Last.push_back(kNoText);
        }
        if (holders.Last[wordId] != id) {
            holders.Last[wordId] = id;
            ++holders.Count[wordId];
        }
        words_.push_back(wordId);
        ++entry.Words;
    }
    texts_.push_back(entry);
}

// The postings: each word's texts in one flat array, in text order.
void MemoryIndex::FillPostings(Holders& holders) {
    // Running sums of the counts: counts 2, 1, 3 give starts 0, 2, 3, 6. The extra last element
    // lets Frequency subtract neighbours for the last word too.
    posting_starts_.resize(holders.Count.size() + 1);
    for (std::size_t w = 0; w < holders.Count.size(); ++w)
        posting_starts_[w + 1] = posting_starts_[w] + holders.Count[w];
    postings_.resize(posting_starts_.back());
    std::vector<std::uint32_t> filled(posting_starts_.begin(), posting_starts_.end() - 1);
    // AddText left each word's last text here; without the reset that text would be taken as
    // already listed and its posting skipped.
    std::fill(holders.Last.begin(), holders.Last.end(), kNoText);
    for (std::uint32_t t = 0; t < texts_.size(); ++t)
        for (const std::uint32_t word : WordsOf(texts_[t]))
            if (holders.Last[word] != t) {
                holders.Last[word] = t;
                postings_[filled[word]++] = t;
            }
}

// The entries grouped by text, each group in table and key order.
void MemoryIndex::GroupEntries(const std::vector<GxtViewTable>& tables,
                               const std::vector<std::uint32_t>& textOfEntry) {
    std::uint32_t first = 0;
    for (Text& text : texts_) {
        text.FirstEntry = first;
        first += text.Entries;
        // The count has served to place the next group; from zero it now serves as the fill
        // position and ends at the same count again.
        text.Entries = 0;
    }
    entries_.resize(textOfEntry.size());
    std::size_t n = 0;
    for (std::size_t t = 0; t < tables.size(); ++t)
        for (std::size_t k = 0; k < tables[t].KeyCount(); ++k, ++n) {
            Text& text = texts_[textOfEntry[n]];
            entries_[text.FirstEntry + text.Entries++] = {static_cast<std::uint32_t>(t),
                                                          static_cast<std::uint32_t>(k)};
        }
}

std::vector<MemoryMatch> MemoryIndex::Similar(std::string_view english, int threshold) const {
    // Stands for words the original lacks. It equals no stored word number, so Distance never
    // counts such a word as matching.
    constexpr std::uint32_t kUnknown = std::numeric_limits<std::uint32_t>::max();
    std::vector<std::uint32_t> query;
    for (const std::string_view word : MemoryWords(english)) {
        query.push_back(word_ids_.Find(word).value_or(kUnknown));
    }
    std::vector<MemoryMatch> matches;
    // A query without words finds nothing, although SimilarityPercent gives 100 for two empty
    // lists.
    if (query.empty()) return matches;
    // A text within the threshold shares at least `needed` of the query's
    // words, so it holds one of the query's n - needed + 1 rarest.
    const std::size_t n = query.size();
    // Rounded up: 5 words at threshold 75 need (375 + 99) / 100 = 4 shared, so the 5 - 4 + 1 = 2
    // rarest are looked up. A text holding neither shares at most 3.
    const std::size_t needed = (static_cast<std::size_t>(threshold) * n + 99) / 100;
    std::vector<std::uint32_t> rarest = query;
    const auto frequency = [this](std::uint32_t id) {
        return id == kUnknown ? std::size_t{0} : Frequency(id);
    };
    std::stable_sort(rarest.begin(), rarest.end(),
                     [&](std::uint32_t a, std::uint32_t b) { return frequency(a) < frequency(b); });
    rarest.resize(std::min(n, n - std::min(needed, n) + 1));
    std::vector<std::uint32_t> candidates;
    for (const std::uint32_t id : rarest)
        if (id != kUnknown) {
            const auto posting = PostingOf(id);
            candidates.insert(candidates.end(), posting.begin(), posting.end());
        }
    std::sort(candidates.begin(), candidates.end());
    // A text holding several of the looked-up words was gathered once for each.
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
    // Candidates come in ascending text number, the order the original first holds them; the
    // stable sort keeps that order among equal percentages.
    std::stable_sort(
        matches.begin(), matches.end(),
        [](const MemoryMatch& a, const MemoryMatch& b) { return a.Percent > b.Percent; });
    return matches;
}

}  // namespace korvat
