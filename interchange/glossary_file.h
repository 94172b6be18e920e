#pragma once
// The glossary file: UTF-8 CSV, a header line, then one term a line,
// "english,russian[,note]"; a field may be quoted ("..." with "" for a
// quote), so that it can hold commas; the Russian field holds the term's
// renderings separated by "|". Blank lines are ignored.
//
// Errors: a line that is not a term, or a text Windows-1251 cannot hold, is
// a GxtError naming the file and the line; the file is read through the
// checked file layer, whose errors pass.

#include <filesystem>
#include <string_view>

#include "document/glossary.h"

namespace korvat {

// `source` names the file in messages.
Glossary ParseGlossaryCsv(std::string_view utf8, const std::filesystem::path& source);
Glossary ReadGlossaryFile(const std::filesystem::path& file);

}  // namespace korvat
