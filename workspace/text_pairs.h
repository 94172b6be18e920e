#pragma once
// What a translation's stored text is to the original's: worked out once for
// each pair of stored texts. Entries that share a text share its bytes in the
// store, so a long text shared by thousands of entries is compared, and its
// tokens sorted, once, and not once for each entry: marks and counts cost the
// same whether the texts are shared or not.
//
// The row it rescues: "marks and progress of 32,768 entries sharing one 64 KiB
// text of tokens" (bench/window_bench.cpp).
//
// A pair is known by where its two texts lie, so a TextPairs serves one
// command over an unchanged document and original, and is dropped after it.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <unordered_map>

#include "document/gxt_view.h"
#include "document/translation_check.h"

namespace korvat {

// The marks a pair of texts gives, before entry states are taken into
// account (workspace/original.h's EntryMark without NotInOriginal and
// NeedsReview).
enum class PairMark : std::uint8_t { None, Untranslated, Tokens };

class TextPairs {
  public:
    // The translation's `text` against entry `key` of the original's table.
    Likeness LikenessOf(std::string_view text, const GxtViewTable& original, std::size_t key);
    // The mark of the pair; an exempt entry is never untranslated, and then
    // marked only for its tokens.
    PairMark MarkOf(std::string_view text, const GxtViewTable& original, std::size_t key,
                    bool exempt);

    // How many pairs were compared, and how many had their tokens checked.
    std::size_t Compared() const { return pairs_.size(); }
    std::size_t TokenChecks() const { return token_checks_; }

  private:
    struct Place {
        const char* Text;
        std::size_t Size;
        const char* Original;
        bool operator==(const Place&) const = default;
    };
    struct PlaceHash {
        std::size_t operator()(const Place& place) const;
    };
    struct Verdict {
        Likeness Compared = Likeness::Differs;
        std::optional<PairMark> Tokens;  // the mark apart from being untranslated
    };
    Verdict& VerdictOf(std::string_view text, const GxtViewTable& original, std::size_t key);

    std::unordered_map<Place, Verdict, PlaceHash> pairs_;
    std::size_t token_checks_ = 0;
};

}  // namespace korvat
