#pragma once
// The folder of the running korvat-gxt executable, where FONTS.fmp and the
// dictionaries are looked for, as the editor looks beside itself.

#include <filesystem>

namespace korvat::cli {

// Empty when the system cannot tell (the files are then looked for in the
// current folder).
std::filesystem::path ProgramFolder();

// The user's own folder for the program's files, from the environment
// (workspace/config_places.h); empty when it names none.
std::filesystem::path UserFolder();

}  // namespace korvat::cli
