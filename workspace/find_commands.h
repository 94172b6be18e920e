#pragma once
// Find String, Find All and Replace under the find options, and within the
// filter over the entry list while one is set. With every option off and no
// filter, Find String finds what the plain command finds.
//
// A pattern that does not compile is reported as a message, as a search that
// finds nothing is.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "document/find_in_document.h"
#include "document/text_matcher.h"
#include "workspace/entry_filter.h"
#include "workspace/notice.h"
#include "workspace/workspace.h"

namespace korvat {

struct FindOutcome {
    std::optional<MatchHit> Hit;
    Notices Shown;  // why nothing was found
};

// One line of a results list: where the entry is and what it holds.
struct FoundRow {
    RowRef Row;
    std::string Table;  // its name as shown
    std::string Key;    // the entry's name as shown
    std::string Text;   // the searched text (screen bytes)
    std::vector<TextSpan> Spans;
};

struct FindAllOutcome {
    std::vector<FoundRow> Rows;
    Notices Shown;
};

// Every entry of the file with a match, tables in order, keys in key order.
FindAllOutcome FindAll(const Workspace& work, std::string_view needle, const FindOptions& options,
                       const EntryFilter& within);

// The rows of the filter's matches over every table, as a results list.
std::vector<FoundRow> FilterResults(const Workspace& work, const EntryFilter& filter);

struct ReplacePreview {
    std::vector<ReplaceHit> Hits;
    std::vector<FoundRow> Rows;  // for each hit, where it is (texts as After)
    int TablesSearched = 0;
    Notices Shown;  // an invalid pattern
};

// What Replace would change, without changing anything.
ReplacePreview PreviewReplace(const Workspace& work, int tableRow, std::string_view find,
                              std::string_view replacement, const FindOptions& options,
                              ReplaceScope scope);

}  // namespace korvat
