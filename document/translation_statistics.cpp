/*
 * Walks the translation table by table and sorts its entries into untranslated, needing review and
 * translated. TranslationStatistics pairs a table with the original's and wraps the lookup by hash
 * in a callback; CountTable asks that callback for one entry's original text at a time. For an
 * untranslated entry the original's text is measured, with WordCount giving the words.
 */
#include "document/translation_statistics.h"

#include "document/hash_index.h"
#include "document/tables_by_name.h"
#include "document/text_quality.h"
#include "document/translation_check.h"
#include "transcoding/blanks.h"

namespace korvat {

// Table stays as it is, so a running total keeps its own name.
TableStatistics& TableStatistics::operator+=(const TableStatistics& other) {
    Entries += other.Entries;
    Translated += other.Translated;
    NeedingReview += other.NeedingReview;
    Untranslated += other.Untranslated;
    Words += other.Words;
    Characters += other.Characters;
    return *this;
}

std::size_t WordCount(std::string_view text) {
    std::size_t words = 0;
    bool inWord = false;
    std::size_t from = 0;
    const auto count = [&](std::string_view piece) {
        for (const char c : piece) {
            const bool blank = IsBlankByte(c);
            if (!blank && !inWord) ++words;
            inWord = !blank;
        }
    };
    // A token parts the words beside it, as the game shows "~n~" as a line break.
    for (const std::string_view token : TextTokens(text)) {
        // Works only because the tokens are views into `text` itself; they must also come in text
        // order.
        const auto at = static_cast<std::size_t>(token.data() - text.data());
        count(text.substr(from, at - from));
        // Without this "go~n~now" would count as one word, the "n" after the token continuing
        // "go"; with it the count is 2.
        inWord = false;
        from = at + token.size();
    }
    count(text.substr(from));
    return words;
}

TableStatistics CountTable(const TTable& translation, const OriginalTextOf& original,
                           const std::vector<EntryState>& states) {
    TableStatistics counted;
    counted.Table = TableName(translation);
    counted.Entries = translation.Keys().size();
    for (std::size_t k = 0; k < translation.Keys().size(); ++k) {
        // States may be empty or shorter than the keys; an entry beyond them has none.
        const EntryState state = k < states.size() ? states[k] : EntryState::None;
        // Skipped entries are already in Entries, which can therefore exceed the sum of the three
        // other counts.
        if (!CountsInProgress(state)) continue;
        const KeyView key = translation.Key(k);
        const std::optional<std::string_view> theirs = original(key.Hash());
        // Tested before the review state, so an entry that meets both counts once, as
        // untranslated. Without an original text the state alone decides.
        if (theirs && IsUntranslated(key.Text(), *theirs, state)) {
            ++counted.Untranslated;
            counted.Words += WordCount(*theirs);
            counted.Characters += TextWithoutTokens(*theirs).size();
        } else if (state == EntryState::NeedsReview) {
            ++counted.NeedingReview;
        } else {
            ++counted.Translated;
        }
    }
    return counted;
}

std::vector<TableStatistics> TranslationStatistics(const GxtDocument& original,
                                                   const GxtDocument& translation,
                                                   const EntryStates& states) {
    std::vector<TableStatistics> tables;
    const TablesByName originals(original);
    for (const TTable& table : translation.Tables) {
        const TTable* theirs = PairedTable(original, originals, table);
        // Built once per table and left empty when the original has no such table; textOf then
        // finds nothing for any hash.
        std::optional<HashIndex> index;
        if (theirs != nullptr) index.emplace(*theirs);
        const OriginalTextOf textOf = [&](std::uint32_t hash) -> std::optional<std::string_view> {
            if (!index) return std::nullopt;
            const std::size_t* key = index->FirstEntry(hash);
            if (key == nullptr) return std::nullopt;
            return theirs->Key(*key).Text();
        };
        tables.push_back(CountTable(table, textOf, StatesOf(states, table)));
    }
    return tables;
}

}  // namespace korvat
