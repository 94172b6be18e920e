#pragma once
// A GXT file whose entries all share one stored text, as files made by some
// tools are: the case where work done once for each entry instead of once
// for each stored text shows (marks and counts beside an original).

#include <cstddef>
#include <string>
#include <string_view>

namespace korvat::testing {

// The bytes of an 8-bit file of one table "MAIN" of `entries` entries
// (hashes 1, 2, ...) whose key records all point at one stored `text`.
std::string SharedTextGxt(int entries, std::string_view text);

// The same table with a short text of tokens of its own in every entry
// ("~r~ Text N", changed by `variant`): the case of texts not shared.
std::string OwnTextsGxt(int entries, int variant);

// About `bytes` bytes of "~" tokens ("~r~ ~g~ ..."); `variant` changes one
// of them, so that two variants differ in their tokens.
std::string TokenText(std::size_t bytes, int variant);

}  // namespace korvat::testing
