#pragma once
// The filter over the entry list: the entries whose text (the translation's,
// the original's or the key name) holds the typed text, letter case ignored
// and look-alikes folded, and which stand in the chosen state: untranslated
// or needing review as the entry list marks them, or with a finding of the
// Problems list (any kind but untranslated). Without an original, no entry
// is untranslated or has problems.

#include <cstddef>
#include <string>
#include <vector>

#include "document/text_matcher.h"
#include "workspace/shown_texts.h"
#include "workspace/workspace.h"

namespace korvat {

enum class FilterField { Translation, Original, KeyName };
enum class FilterState { All, Untranslated, NeedsReview, WithProblems };

struct EntryFilter {
    std::string Text;  // screen bytes; empty: every text passes
    FilterField Field = FilterField::Translation;
    FilterState State = FilterState::All;
    bool Active() const { return !Text.empty() || State != FilterState::All; }
    bool operator==(const EntryFilter&) const = default;
};

// The filter for one run over entries in table order.
class FilterRun {
  public:
    FilterRun(const Workspace& work, const EntryFilter& filter);
    bool Passes(std::size_t table, std::size_t key);

  private:
    bool InState(std::size_t table, std::size_t key);

    const Workspace& work_;
    EntryFilter filter_;
    TextMatcher matcher_;
    ShownTexts texts_;
    std::size_t marked_table_ = static_cast<std::size_t>(-1);
    std::vector<EntryMark> marks_;  // by key, of marked_table_
    // With problems: by table, the keys with a finding.
    std::vector<std::vector<bool>> problems_;
};

// The entry rows of the table that pass, in display order.
std::vector<int> FilteredRows(const Workspace& work, int tableRow, const EntryFilter& filter);

// The entries of every table that pass, tables in order, rows in display order.
std::vector<RowRef> FilteredAllTables(const Workspace& work, const EntryFilter& filter);

}  // namespace korvat
