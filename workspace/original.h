#pragma once
// The original beside the translation: the game's own GXT file (usually the
// English american.gxt), read once and never written, paired with the
// translation entry by entry (same table name as shown, same hash; the first
// such table and, within it, the first such entry).

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "document/SA_GXT.h"
#include "document/gxt_view.h"
#include "document/translation_check.h"
#include "document/translation_memory.h"
#include "workspace/memory_builder.h"
#include "workspace/text_pairs.h"

namespace korvat {

// How an entry of the translation stands against the original, as the entry
// list marks it.
enum class EntryMark : std::uint8_t { None, Untranslated, Tokens, NotInOriginal, NeedsReview };

// The states of a table's entries by key index (document/entry_state.h);
// nullptr: none has a state.
using KeyStates = const std::vector<EntryState>*;

struct Progress {
    // Entries that are neither untranslated nor in need of review.
    std::size_t Translated = 0;
    std::size_t Total = 0;  // entries not left out of translation
    Progress& operator+=(const Progress& other) {
        Translated += other.Translated;
        Total += other.Total;
        return *this;
    }
};

class Original {
  public:
    Original(std::filesystem::path file, GxtView view)
        : file_(std::move(file)), held_(std::make_unique<Held>(std::move(view))) {}

    const std::filesystem::path& File() const { return file_; }
    const GxtView& View() const { return held_->View; }

    // The original's text for an entry of a table so named, nullopt when the
    // original lacks the table or the entry.
    std::optional<std::string_view> TextFor(std::string_view tableName, std::uint32_t hash) const;
    // The same for a whole table of the translation: one lookup of its name.
    struct TablePairing {
        std::optional<std::size_t> KeyFor(std::uint32_t hash) const;
        std::optional<std::string_view> TextFor(std::uint32_t hash) const;
        // Whether the translation's entry of this hash, holding `text`, is
        // untranslated; an entry the original lost where it was cut short
        // is.
        bool Untranslated(std::uint32_t hash, std::string_view text,
                          EntryState state = EntryState::None) const;
        bool Untranslated(std::uint32_t hash, std::string_view text, EntryState state,
                          TextPairs& pairs) const;

        const GxtViewTable* Table = nullptr;  // the original's table, nullptr when none
        // The original was cut short in this table or before it: it lacks
        // entries the file had.
        bool Cut = false;
    };
    TablePairing Pair(std::string_view tableName) const;

    // What each entry of the table shows, in key order: an entry that needs
    // review is marked so before anything else.
    // An entry the original lost where it was cut short counts as
    // untranslated. Each pair of stored texts is compared once in `pairs`.
    std::vector<EntryMark> KeyMarks(const TTable& translation, KeyStates states = nullptr) const;
    Progress ProgressOf(const TTable& translation, KeyStates states = nullptr) const;
    std::vector<EntryMark> KeyMarks(const TTable& translation, KeyStates states,
                                    TextPairs& pairs) const;
    Progress ProgressOf(const TTable& translation, KeyStates states, TextPairs& pairs) const;

    // The translation memory over the original's texts, kept while the
    // original is open: StartMemory begins building it in the background;
    // MemoryReady tells whether Memory would answer without waiting; Memory
    // waits for the build (starting it if need be) and is nullptr when it
    // failed.
    void StartMemory() const;
    bool MemoryReady() const;
    const MemoryIndex* Memory() const;

  private:
    // What the build reads stays where it is while the original is moved or
    // swapped; the build is stopped before the view goes.
    struct Held {
        explicit Held(GxtView view) : View(std::move(view)) {}
        GxtView View;
        std::unique_ptr<MemoryBuilder> Memory;  // after View: gone before it
    };
    std::filesystem::path file_;
    std::unique_ptr<Held> held_;
};

}  // namespace korvat
