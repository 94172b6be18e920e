/*
 * Builds the warning piece by piece, raising the zero-based table index by one, so index 2 reads
 * "table 3", and leaving out the brackets without a name.
 */
#include "document/cut_short_warning.h"

namespace korvat {

std::string CutShortWarning(std::string_view shownPath, int tableIndex,
                            std::string_view shownName) {
    std::string warning(shownPath);
    warning += ": the file is cut short in table ";
    warning += std::to_string(tableIndex + 1);
    if (!shownName.empty()) {
        warning += " (";
        warning += shownName;
        warning += ')';
    }
    warning += "; the tables after it are empty";
    return warning;
}

}  // namespace korvat
