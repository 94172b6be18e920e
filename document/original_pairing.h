#pragma once
// Which table of the original goes with a table of the translation: the
// first one of the same name (its bytes up to the first zero). Entries pair
// by hash within the paired tables (HashIndex).

#include <optional>
#include <string_view>

#include "document/SA_GXT.h"

namespace korvat {

// The first table named `name` (Windows-1251 bytes, compared exactly).
std::optional<int> TableIndexNamed(const GxtDocument& doc, std::string_view name);

// The original's table for `translation`, or nullptr when it has none.
const TTable* OriginalTableOf(const GxtDocument& original, const TTable& translation);

}  // namespace korvat
