#pragma once
// Runs the built korvat-gxt as a user would, and lists the folders the
// tests make.

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/temp_folder.h"

namespace korvat::testing {

struct CompanionRun {
    int ExitCode = -1;
    std::string Out;  // standard output
    std::string Err;  // standard error
};

// Runs korvat-gxt with the given UTF-8 arguments.
CompanionRun RunCompanion(const std::vector<std::string>& args);

// Names of the entries of a folder, sorted, as UTF-8.
std::vector<std::string> FolderEntries(const std::filesystem::path& folder);

}  // namespace korvat::testing
