#pragma once
// One table's marks and many tables' progress, compared with the original in
// one go: the work is cut into pieces of about equal entries (runs of small
// tables, runs of a large table's entries) that a few threads take in turn,
// the calling one among them. The tables and the original are only read
// meanwhile; each piece writes only its own results.

#include <vector>

#include "workspace/original.h"

namespace korvat {

struct MarksAndCounts {
    std::vector<EntryMark> Marks;   // of the marked table, in key order; empty without one
    std::vector<Progress> Counted;  // of each counted table, in their order
};

// The marks of `marked` (nullptr: none) and the progress of each of
// `counted` against `original`. Few entries are done on the calling thread
// alone, as a thread would cost more than it saves.
MarksAndCounts MarkAndCount(const Original& original, const TTable* marked,
                            const std::vector<const TTable*>& counted);

}  // namespace korvat
