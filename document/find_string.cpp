// Find String: the first entry, in table/key order, whose searched text
// holds the needle.

#include <algorithm>

#include "document/text_search.h"

namespace korvat {

std::optional<StringHit> FindString(const GxtDocument& doc, int firstTable, int resumeIndex,
                                    std::string_view needle, const TextSettings& settings) {
    // An empty needle finds nothing instead of matching at once. A first table past the last needs
    // no test here, since the loop then does not run.
    if (needle.empty() || firstTable < 0) return std::nullopt;
    SearchedText searched(settings);
    auto from = static_cast<std::size_t>(std::max(resumeIndex, 0));
    for (auto t = static_cast<std::size_t>(firstTable); t < doc.Tables.size(); ++t, from = 0) {
        const TTable& table = doc.Tables[t];
        for (std::size_t k = from; k < table.Keys().size(); ++k)
            if (searched.Contains(table.Key(k).Text(), needle))
                return StringHit{{static_cast<int>(t), static_cast<int>(k)},
                                 static_cast<int>(k) + 1};
    }
    return std::nullopt;
}

}  // namespace korvat
