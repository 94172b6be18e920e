#pragma once
// What is left to translate, table by table: the entries, those translated,
// those needing review, those untranslated (IsUntranslated, with the
// entries' states), and the words and characters of the original's texts of
// the untranslated entries, tokens not counted. Entries not for translation
// are counted among the entries only; entries the original lacks count as
// translated.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "document/SA_GXT.h"
#include "document/entry_state.h"

namespace korvat {

struct TableStatistics {
    std::string Table;  // the table's name as shown
    std::size_t Entries = 0;
    std::size_t Translated = 0;
    std::size_t NeedingReview = 0;
    std::size_t Untranslated = 0;
    std::size_t Words = 0;       // of the original, still to translate
    std::size_t Characters = 0;  // the same, tokens left out
    TableStatistics& operator+=(const TableStatistics& other);
    bool operator==(const TableStatistics&) const = default;
};

// The original's text for an entry's hash, nullopt when the original lacks it.
using OriginalTextOf = std::function<std::optional<std::string_view>(std::uint32_t hash)>;

// `states` by key index (StatesOf), or empty: none.
TableStatistics CountTable(const TTable& translation, const OriginalTextOf& original,
                           const std::vector<EntryState>& states);

// The words of a text without its tokens: runs of bytes that are not blanks.
std::size_t WordCount(std::string_view text);

// Every table of the translation against the original, in table order; a
// table the original lacks is counted with no original text.
std::vector<TableStatistics> TranslationStatistics(const GxtDocument& original,
                                                   const GxtDocument& translation,
                                                   const EntryStates& states);

}  // namespace korvat
