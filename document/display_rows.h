#pragma once
// Display rows of a table: the mapping between rows of the entry list
// (positions in Order) and entries (indices in Keys), and the rebuilding of
// Order after a table's entries changed.

#include <cstdint>
#include <string_view>

#include "document/SA_GXT.h"

namespace korvat {

// The row that shows entry `key`, or -1 when no row does.
int DisplayRowOfKey(const TTable& table, int key);

// The entry (index in Keys) that row `row` shows, or -1 when the row shows none.
int KeyAtRow(const TTable& table, int row);

// The first row whose entry has this hash / this name, or -1.
int FirstRowWithHash(const TTable& table, std::uint32_t hash);
int FirstRowWithName(const TTable& table, std::string_view name);

// Order becomes the key order (0, 1, 2, ...); with key names shown it is
// then sorted by name, as the whole document is when names are applied.
void RebuildOrder(TTable& table, bool keyNamesActive);

}  // namespace korvat
