/*
 * Counts each table of the open file against the original and turns the counts into tab-separated
 * lines. FileStatistics makes the rows, TotalOf sums them, and StatisticsLine writes either kind
 * of row under the columns of StatisticsHeader.
 */
#include "workspace/statistics.h"

namespace korvat {

std::vector<TableStatistics> FileStatistics(const Workspace& work) {
    std::vector<TableStatistics> tables;
    const Original* original = work.Source();
    if (!work.HasFile() || original == nullptr) return tables;
    for (const TTable& table : work.Document().Tables) {
        // The pairing is looked up by name once per table; the callback then needs just an entry's
        // hash.
        const Original::TablePairing pairing = original->Pair(TableName(table));
        tables.push_back(CountTable(
            table, [&](std::uint32_t hash) { return pairing.TextFor(hash); },
            StatesOf(work.States(), table)));
    }
    return tables;
}

TableStatistics TotalOf(const std::vector<TableStatistics>& tables) {
    TableStatistics total;
    total.Table = "TOTAL";
    for (const TableStatistics& table : tables) total += table;
    return total;
}

std::string StatisticsHeader() {
    return "TABLE\tENTRIES\tTRANSLATED\tREVIEW\tUNTRANSLATED\tWORDS\tCHARACTERS\n";
}

std::string StatisticsLine(const TableStatistics& row, const std::string& shownName) {
    std::string line = shownName;
    // The order must match StatisticsHeader. The name goes in unescaped, so a tab in it would
    // shift the columns.
    for (const std::size_t value : {row.Entries, row.Translated, row.NeedingReview,
                                    row.Untranslated, row.Words, row.Characters}) {
        line += '\t';
        line += std::to_string(value);
    }
    line += '\n';
    return line;
}

}  // namespace korvat
