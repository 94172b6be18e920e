/*
 * Answers the window's questions by turning list rows into the document's tables and keys and
 * reading names and texts there. Each answer is built afresh as strings of its own and nothing is
 * stored here, so rows taken before a change of the document must be asked for again. A row or
 * table that is not there gives an empty list, -1 or nullopt.
 */
#include "workspace/display.h"

#include "document/display_rows.h"
#include "interchange/text_exchange.h"
#include "transcoding/text_rule.h"

namespace korvat {

std::vector<std::string> TableRows(const Workspace& work) {
    std::vector<std::string> rows;
    const auto& tables = work.Document().Tables;
    rows.reserve(tables.size());
    for (const TTable& table : tables) rows.push_back(TableName(table));
    return rows;
}

std::vector<std::string> EntryRows(const Workspace& work, int tableRow) {
    std::vector<std::string> rows;
    const TTable* table = work.TableAt(tableRow);
    if (table == nullptr) return rows;
    rows.reserve(table->Order().size());
    char hex[8];
    // Order() holds key indexes in display order; each name is copied into the row's own string,
    // so one buffer can serve every turn.
    for (const std::int32_t key : table->Order())
        rows.emplace_back(table->Key(static_cast<std::size_t>(key)).NameView(hex));
    return rows;
}

int EntryRowOf(const Workspace& work, const EntryRef& entry) {
    const TTable* table = work.TableAt(entry.Table);
    return table ? DisplayRowOfKey(*table, entry.Key) : -1;
}

int FirstEntryRowNamed(const Workspace& work, int tableRow, std::string_view name) {
    const TTable* table = work.TableAt(tableRow);
    return table ? FirstRowWithName(*table, name) : -1;
}

std::optional<std::string> ShownText(const Workspace& work, int tableRow, int entryRow) {
    const int key = work.KeyAt(tableRow, entryRow);
    // The next line uses TableAt's pointer unchecked, relying on KeyAt to give a negative key for
    // a missing table.
    if (key < 0) return std::nullopt;
    const std::string_view text = work.TableAt(tableRow)->Key(static_cast<std::size_t>(key)).Text();
    return DecodeForDisplay(text, work.CurrentTextSettings());
}

std::optional<std::string> ExportFileName(const Workspace& work, int tableRow,
                                          std::string_view extension) {
    const TTable* table = work.TableAt(tableRow);
    if (table == nullptr) return std::nullopt;
    return TableName(*table) + std::string(extension);
}

std::optional<std::string> ExportFileName(const Workspace& work, int tableRow,
                                          ExchangeFormat format) {
    return ExportFileName(work, tableRow, ExchangeExtension(format));
}

}  // namespace korvat
