#pragma once
// The files an import reads: each operand after the GXT file is a file, or a
// folder standing for every file directly in it with one of the import's
// extensions, in name order (ListImportFolder). A whole export comes back in one command, under
// any system's limit on the length of a command line.

#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace korvat::cli {

// `operands` holds the GXT file first; `extensions` are compared ignoring
// letter case (".txt", ".ntxt"). Throws Failure for a folder that cannot be
// listed, holds none of those files, or is refused by ListImportFolder.
std::vector<std::filesystem::path> ImportFiles(const std::vector<std::string>& operands,
                                               std::initializer_list<std::string_view> extensions);

}  // namespace korvat::cli
