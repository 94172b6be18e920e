/*
 * Translates between rows and entries by way of the table's Order, where position is the row and
 * value the entry's index. Searches go in display order, so among equal entries the one shown
 * highest wins. RebuildOrder must follow a change of the entries before rows are asked for again.
 */
#include "document/display_rows.h"

#include <algorithm>

namespace korvat {

namespace {

template <class Predicate>
int FirstRowWhere(const TTable& table, Predicate matches) {
    const std::vector<std::int32_t>& order = table.Order();
    const auto found = std::find_if(order.begin(), order.end(), [&](std::int32_t key) {
        return matches(table.Key(static_cast<std::size_t>(key)));
    });
    return found == order.end() ? -1 : static_cast<int>(found - order.begin());
}

}  // namespace

int DisplayRowOfKey(const TTable& table, int key) {
    const auto found = std::find(table.Order().begin(), table.Order().end(), key);
    return found == table.Order().end() ? -1 : static_cast<int>(found - table.Order().begin());
}

int KeyAtRow(const TTable& table, int row) {
    if (row < 0 || row >= static_cast<int>(table.Order().size())) return -1;
    return table.Order()[static_cast<std::size_t>(row)];
}

int FirstRowWithHash(const TTable& table, std::uint32_t hash) {
    return FirstRowWhere(table, [hash](const KeyView& k) { return k.Hash() == hash; });
}

int FirstRowWithName(const TTable& table, std::string_view name) {
    return FirstRowWhere(table, [name](const KeyView& k) {
        // The view may point into this buffer, so the comparison is finished before the lambda
        // returns.
        char hex[8];
        return k.NameView(hex) == name;
    });
}

// Row numbers taken before this call may show other entries after it.
void RebuildOrder(TTable& table, bool keyNamesActive) {
    table.ResetOrder();
    if (keyNamesActive) SortTableByName(table);
}

}  // namespace korvat
