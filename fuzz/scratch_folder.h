#pragma once
// A private folder under the system's temporary folder, for targets whose code
// under test reads a file by its folder. Created on first use, removed when the
// process ends.

#include <filesystem>

namespace korvat::fuzz {

const std::filesystem::path& ScratchFolder();

}  // namespace korvat::fuzz
