/*
 * Translates between rows and entries by walking Order from the top, and refills Order from Keys.
 * The hash and name lookups share one walk, so when several entries match, the topmost row wins.
 * An Order value outside Keys is skipped or answered with -1, never used as an index.
 */
#include "document/display_rows.h"

#include <algorithm>
#include <numeric>

namespace korvat {

namespace {

template <class Predicate>
int FirstRowWhere(const TTable& table, Predicate matches) {
    for (std::size_t row = 0; row < table.Order.size(); ++row) {
        const std::int32_t key = table.Order[row];
        if (key >= 0 && static_cast<std::size_t>(key) < table.Keys.size() &&
            matches(table.Key(static_cast<std::size_t>(key))))
            return static_cast<int>(row);
    }
    return -1;
}

}  // namespace

int DisplayRowOfKey(const TTable& table, int key) {
    // With Order {2, 0, 1}, entry 0 is found at row 1.
    const auto found = std::find(table.Order.begin(), table.Order.end(), key);
    return found == table.Order.end() ? -1 : static_cast<int>(found - table.Order.begin());
}

int KeyAtRow(const TTable& table, int row) {
    if (row < 0 || row >= static_cast<int>(table.Order.size())) return -1;
    const int key = table.Order[static_cast<std::size_t>(row)];
    return key >= 0 && key < static_cast<int>(table.Keys.size()) ? key : -1;
}

int FirstRowWithHash(const TTable& table, std::uint32_t hash) {
    return FirstRowWhere(table, [hash](const KeyView& k) { return k.Hash() == hash; });
}

int FirstRowWithName(const TTable& table, std::string_view name) {
    return FirstRowWhere(table, [name](const KeyView& k) {
        // A hexadecimal name is written into this buffer and the view points at it, so the
        // comparison must finish before the lambda returns.
        char hex[8];
        return k.NameView(hex) == name;
    });
}

void RebuildOrder(TTable& table, bool keyNamesActive) {
    table.Order.resize(table.Keys.size());
    std::iota(table.Order.begin(), table.Order.end(), 0);
    if (keyNamesActive) SortTableByName(table);
}

}  // namespace korvat
