#pragma once
// The original beside the translation: the game's own GXT file (usually the
// English american.gxt), read once and never written, with the index that
// pairs a translation's entry with the original's (same table name as shown,
// same hash; the first such table and, within it, the first such entry).

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "document/SA_GXT.h"
#include "document/translation_check.h"
#include "interchange/hash_index.h"

namespace korvat {

// How an entry of the translation stands against the original, as the entry
// list marks it.
enum class EntryMark : std::uint8_t { None, Untranslated, Tokens, NotInOriginal };

struct Progress {
    std::size_t Translated = 0;  // entries that are not untranslated
    std::size_t Total = 0;
    Progress& operator+=(const Progress& other) {
        Translated += other.Translated;
        Total += other.Total;
        return *this;
    }
};

class Original {
public:
    // Takes the document as read; builds the pairing index once.
    Original(std::filesystem::path file, GxtDocument document);

    const std::filesystem::path& File() const { return file_; }
    const GxtDocument& Document() const { return document_; }

    // The original's text for an entry of a table so named, nullopt when the
    // original lacks the table or the entry.
    std::optional<std::string_view> TextFor(std::string_view tableName, std::uint32_t hash) const;
    // The same for a whole table of the translation: one lookup of its name.
    struct TablePairing {
        std::optional<std::string_view> TextFor(std::uint32_t hash) const;

        const TTable* Table = nullptr;  // the original's table, nullptr when none
        const HashIndex* Index = nullptr;
    };
    TablePairing Pair(std::string_view tableName) const;

    // What each row of the table shows, in display order.
    std::vector<EntryMark> Marks(const TTable& translation) const;
    Progress ProgressOf(const TTable& translation) const;

private:
    std::filesystem::path file_;
    GxtDocument document_;
    std::unordered_map<std::string, std::size_t> table_by_name_;  // the first of each name
    std::vector<HashIndex> indexes_;                               // one per table
};

EntryMark MarkOf(std::string_view translation, std::optional<std::string_view> original);

}  // namespace korvat
