#pragma once
// A fresh folder with a Cyrillic name holding a space, made from UTF-8
// through std::filesystem::path (never through the system code page),
// removed at the end of the test.

#include <filesystem>

#include "tests/support/temp_folder.h"

namespace korvat::testing {

class CyrillicFolder {
  public:
    CyrillicFolder();
    ~CyrillicFolder();
    CyrillicFolder(const CyrillicFolder&) = delete;
    CyrillicFolder& operator=(const CyrillicFolder&) = delete;
    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(const FileName& name) const { return path_ / name.Path(); }

  private:
    TempFolder root_;
    std::filesystem::path path_;
};

// Whether the process may write where permissions forbid it (root on Linux).
bool PermissionsAreIgnored();

}  // namespace korvat::testing
