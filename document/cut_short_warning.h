#pragma once
// The warning for a GXT file read cut short, in the words the companion and
// the editor's original both use (UTF-8).

#include <string>
#include <string_view>

namespace korvat {

// "FILE: the file is cut short in table N (NAME); the tables after it are
// empty", N counted from 1; without "(NAME)" when `shownName` is empty.
std::string CutShortWarning(std::string_view shownPath, int tableIndex, std::string_view shownName);

}  // namespace korvat
