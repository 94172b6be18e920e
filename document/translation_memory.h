#pragma once
// Translation memory over an original: which of its texts are the same as or
// similar to a given English text. Similarity is 1 - the word-level edit
// distance divided by the longer text's number of words, where a "~...~"
// token is a word and so is every run of other characters between blanks and
// tokens. The index is built once per original and kept while it is open; a
// query reads only the texts that share one of its rarest words (a text that
// shares none of them cannot reach the threshold).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <stop_token>
#include <string_view>
#include <vector>

#include "document/gxt_view.h"
#include "document/view_numbers.h"

namespace korvat {

// The words of a text for similarity, in order.
std::vector<std::string_view> MemoryWords(std::string_view text);

// The word-level edit distance of two word sequences (insert, delete, replace).
std::size_t WordDistance(const std::vector<std::string_view>& a,
                         const std::vector<std::string_view>& b);

// 100 * (1 - distance / longer length), rounded down; 100 for two empty texts.
int SimilarityPercent(const std::vector<std::string_view>& a,
                      const std::vector<std::string_view>& b);

inline constexpr int kMemoryThreshold = 75;

// An entry of the original: its table (in the original's order) and key.
struct OriginalEntry {
    std::uint32_t Table = 0;
    std::uint32_t Key = 0;
};

struct MemoryMatch {
    int Percent = 0;
    // Every entry of the original with this text, in table and key order.
    std::span<const OriginalEntry> Entries;
};

class MemoryIndex {
  public:
    // The original must outlive the index (its texts are viewed, not copied).
    explicit MemoryIndex(const GxtView& original);
    // The same, given up when `stop` is requested: nullptr then.
    static std::unique_ptr<MemoryIndex> Build(const GxtView& original, const std::stop_token& stop);

    // The original's texts whose similarity to `english` is at least the
    // threshold, best first (ties in the order the original first holds them).
    std::vector<MemoryMatch> Similar(std::string_view english,
                                     int threshold = kMemoryThreshold) const;

    std::size_t TextCount() const { return texts_.size(); }

  private:
    MemoryIndex(const GxtView& original, const std::stop_token& stop);
    // While building: how many texts hold each word, and the last that did
    // (to count each text once).
    static constexpr std::uint32_t kNoText = 0xFFFFFFFF;
    struct Holders {
        std::vector<std::uint32_t> Count;
        std::vector<std::uint32_t> Last;
    };
    void AddText(std::string_view text, Holders& holders);
    void FillPostings(Holders& holders);
    void GroupEntries(const std::vector<GxtViewTable>& tables,
                      const std::vector<std::uint32_t>& textOfEntry);

    std::size_t Frequency(std::uint32_t word) const {
        return posting_starts_[word + 1] - posting_starts_[word];
    }
    std::span<const std::uint32_t> PostingOf(std::uint32_t word) const {
        return std::span(postings_).subspan(posting_starts_[word], Frequency(word));
    }

    // The distinct texts, each a range of words_ and of entries_: flat
    // arrays, so that an index of a large file is a few allocations.
    struct Text {
        std::uint32_t FirstWord = 0;
        std::uint32_t Words = 0;
        std::uint32_t FirstEntry = 0;
        std::uint32_t Entries = 0;
    };
    std::span<const std::uint32_t> WordsOf(const Text& text) const {
        return std::span(words_).subspan(text.FirstWord, text.Words);
    }
    std::vector<Text> texts_;
    std::vector<std::uint32_t> words_;    // every distinct text's word ids in order
    std::vector<OriginalEntry> entries_;  // by text, then in table and key order
    ViewNumbers word_ids_;
    // The texts holding each word, once each and in order: word w's are
    // postings_[posting_starts_[w] .. posting_starts_[w + 1]).
    std::vector<std::uint32_t> posting_starts_;
    std::vector<std::uint32_t> postings_;
    bool stopped_ = false;
};

}  // namespace korvat
