#pragma once
// The import's lines as views, so that a whole file is split without copying
// any text.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "interchange/text_exchange.h"

namespace korvat {

struct ImportLineView {
    std::string_view Key;
    std::string_view Text;
};

// The lines of ParseImportBytes, viewing into `bytes`. A line that holds a CR
// of its own is compacted in place within its stretch of `bytes`.
std::vector<ImportLineView> SplitImportLines(std::span<char> bytes);

}  // namespace korvat
