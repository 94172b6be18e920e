#pragma once
// View -> Statistics: the open file's tables against the open original
// (document/translation_statistics.h), and the table as tab-separated text
// with a total row, as the companion's stats prints it.

#include <string>
#include <vector>

#include "document/translation_statistics.h"
#include "workspace/workspace.h"

namespace korvat {

// One row per table of the open file, in table order; empty without a file
// or an original.
std::vector<TableStatistics> FileStatistics(const Workspace& work);

// The rows summed, named "TOTAL".
TableStatistics TotalOf(const std::vector<TableStatistics>& tables);

// "TABLE<TAB>ENTRIES<TAB>TRANSLATED<TAB>REVIEW<TAB>UNTRANSLATED<TAB>WORDS<TAB>CHARACTERS"
// then a line per row and the total, each ended by "\n"; table names as
// given (the caller makes them printable).
std::string StatisticsHeader();
std::string StatisticsLine(const TableStatistics& row, const std::string& shownName);

}  // namespace korvat
