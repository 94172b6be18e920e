#pragma once
// Searching the document: by key hash (Find Name), by text (Find String),
// and replacing text (Replace All). Find String and Replace All compare the
// same text, the entry's text as the screen shows it (SearchedText).

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "document/SA_GXT.h"
#include "transcoding/text_rule.h"

namespace korvat {

struct EntryRef {
    int Table = 0;
    int Key = 0;  // index in Keys (key order), not a display row
    bool operator==(const EntryRef&) const = default;
};

// An entry's text as searched: decoded for display under the settings taken
// at construction. Every conversion maps one byte to one byte independently of
// its neighbours, so one 256-byte table serves a whole search and the decoded
// text goes into a buffer that is reused from entry to entry.
class SearchedText {
  public:
    explicit SearchedText(const TextSettings& settings);
    // Valid until the next call.
    std::string_view operator()(std::string_view stored);
    bool Contains(std::string_view stored, std::string_view needle) {
        return (*this)(stored).find(needle) != std::string_view::npos;
    }

  private:
    std::array<unsigned char, 256> decode_{};
    bool identity_ = true;
    std::string buffer_;
};

// The typed name as Find Name hashes it: upper-cased in GTA SA mode
// (Windows-1251, Cyrillic included), then trimmed of bytes below 33.
std::string FindNameKey(std::string_view typed, bool gtasa);

// The first entry with this hash, tables in order, keys in key order.
std::optional<EntryRef> FindKeyByHash(const GxtDocument& doc, std::uint32_t hash);

// Gives entry `key` the name and sorts the table's display order by name.
void LearnKeyName(TTable& table, int key, std::string_view name);

struct StringHit {
    EntryRef Entry;
    int ResumeIndex = 0;  // where the next search starts: the hit's key + 1
};

// Looks for `needle` in the searched text of the entries from table
// `firstTable` on, starting at key `resumeIndex` in that table and at key 0 in
// the later ones; never wraps round. An empty needle finds nothing. When
// nothing is found the next search starts at key 0.
std::optional<StringHit> FindString(const GxtDocument& doc, int firstTable, int resumeIndex,
                                    std::string_view needle, const TextSettings& settings);

// Replaces every occurrence of `find` in `text` by `replacement`, left to
// right; an occurrence starts after the end of the previous one and replaced
// text is not searched again. An empty `find` changes nothing.
std::string ReplaceAllOccurrences(std::string_view text, std::string_view find,
                                  std::string_view replacement);

struct ReplaceRun {
    std::vector<EntryRef> Changed;  // in the order they were changed
    int TablesSearched = 0;         // from the first table to the last
};

// Replace All over the tables from `firstTable` to the last, keys in key
// order: an entry whose searched text changes gets the new text, encoded for
// storage. Entries whose text would not change are left untouched.
// `onChanged` hears of each change as it is made, so that a window can show
// progress; it must not change the document.
ReplaceRun ReplaceInTables(GxtDocument& doc, int firstTable, std::string_view find,
                           std::string_view replacement, const TextSettings& settings,
                           const std::function<void(const EntryRef&)>& onChanged = {});

// The report after a Replace All run (UTF-8).
std::string ReplaceReport(const ReplaceRun& run);

// Shown when a search finds nothing (UTF-8): Find Name and Find String use the
// first, Replace All the second.
extern const char* const kNothingFoundMessage;
extern const char* const kNothingReplacedMessage;

}  // namespace korvat
