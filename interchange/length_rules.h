#pragma once
// The rules file of the length check: UTF-8 text, one rule a line,
// "PATTERN<TAB>CHARACTERS[<TAB>LINES]"; blank lines and lines starting with
// "#" are ignored. The first rule whose pattern matches an entry's
// "TABLE/KEY" applies (document/text_quality.h).
//
// Errors: a line that is not a rule is a GxtError naming the file and the
// line; the file is read through the checked file layer, whose errors pass.

#include <filesystem>
#include <string_view>
#include <vector>

#include "document/text_quality.h"

namespace korvat {

// `source` names the file in messages. Patterns are kept in Windows-1251,
// as table names are; a pattern that cannot be is refused.
std::vector<LengthRule> ParseLengthRules(std::string_view utf8,
                                         const std::filesystem::path& source);
std::vector<LengthRule> ReadLengthRules(const std::filesystem::path& file);

}  // namespace korvat
