/*
 * Maps table names to the first table bearing each, and uses that map to pair tables across
 * documents.
 */
#include "document/tables_by_name.h"

namespace korvat {

TablesByName::TablesByName(const GxtDocument& doc) {
    first_.reserve(doc.Tables.size());
    // try_emplace leaves an existing entry alone, so the lowest index wins for a repeated name.
    for (std::size_t t = 0; t < doc.Tables.size(); ++t)
        first_.try_emplace(TableName(doc.Tables[t]), static_cast<int>(t));
}

std::optional<int> TablesByName::Find(std::string_view name) const {
    const auto it = first_.find(std::string(name));
    if (it == first_.end()) return std::nullopt;
    return it->second;
}

const TTable* PairedTable(const GxtDocument& doc, const TablesByName& index, const TTable& table) {
    // `index` must have been built from `doc`, because its result subscripts doc.Tables unchecked.
    const std::optional<int> found = index.Find(TableName(table));
    return found ? &doc.Tables[*found] : nullptr;
}

}  // namespace korvat
