#pragma once
// What the window shows of the open document: the rows of its two lists, the
// mapping between entries and rows of the entry list, the text of an entry
// row as the text box shows it, and the names an export proposes. The window
// turns these into controls and never reads the document itself.
//
// Rows are addressed as the lists show them: a table row is a table index, an
// entry row a row of the table's display order. Texts are Windows-1251 bytes.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "workspace/workspace.h"

namespace korvat {

// One row per table, in table order: each table's name as shown.
std::vector<std::string> TableRows(const Workspace& work);

// One row per entry of the table, in display order: each entry's name; empty
// when there is no such table.
std::vector<std::string> EntryRows(const Workspace& work, int tableRow);

// The entry-list row that shows `entry`, -1 when none does.
int EntryRowOf(const Workspace& work, const EntryRef& entry);

// The first entry row of the table whose entry bears this name, -1 when none.
int FirstEntryRowNamed(const Workspace& work, int tableRow, std::string_view name);

// The text of the entry at the row, decoded as the settings ask, as the text
// box shows it; nullopt when the row shows no entry.
std::optional<std::string> ShownText(const Workspace& work, int tableRow, int entryRow);

// The name an export of the table proposes: the table's name with the
// extension (".txt", ".ntxt", ".po"); nullopt when there is no such table.
std::optional<std::string> ExportFileName(const Workspace& work, int tableRow,
                                          std::string_view extension);
std::optional<std::string> ExportFileName(const Workspace& work, int tableRow,
                                          ExchangeFormat format);

}  // namespace korvat
