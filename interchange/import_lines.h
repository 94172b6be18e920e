#pragma once
// The import's lines as views, so that a whole file is split and applied
// without copying any text.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "interchange/text_exchange.h"

namespace korvat {

// The lines of ParseImportBytes, viewing into `bytes`. A line that holds a CR
// of its own is compacted in place within its stretch of `bytes`.
std::vector<ImportLineView> SplitImportLines(std::string& bytes);

int ApplyImportLineViews(GxtDocument& doc, int tableIndex, std::span<const ImportLineView> lines,
                         ExchangeFormat format, const TextSettings& settings);

}  // namespace korvat
