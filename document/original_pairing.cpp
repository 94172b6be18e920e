/*
 * Pairs tables by a linear scan over their names, so the lowest index wins among duplicates; the
 * pointer handed out points into original.Tables and lasts only while that does.
 */
#include "document/original_pairing.h"

#include <string>

namespace korvat {

std::optional<int> TableIndexNamed(const GxtDocument& doc, std::string_view name) {
    for (std::size_t t = 0; t < doc.Tables.size(); ++t) {
        if (TableName(doc.Tables[t]) == name) return static_cast<int>(t);
    }
    return std::nullopt;
}

const TTable* OriginalTableOf(const GxtDocument& original, const TTable& translation) {
    const std::optional<int> index = TableIndexNamed(original, TableName(translation));
    return index ? &original.Tables[*index] : nullptr;
}

}  // namespace korvat
