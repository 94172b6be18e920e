#pragma once
// A fresh folder with a Cyrillic name, made from UTF-8 through
// std::filesystem::path (never through the system code page), removed at the
// end of the test.

#include <filesystem>
#include <string>

namespace korvat::testing {

class CyrillicFolder {
public:
    CyrillicFolder();
    ~CyrillicFolder();
    CyrillicFolder(const CyrillicFolder&) = delete;
    CyrillicFolder& operator=(const CyrillicFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(const std::u8string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

std::string ReadRaw(const std::filesystem::path& path);
void WriteRaw(const std::filesystem::path& path, const std::string& bytes);

// Whether the process may write where permissions forbid it (root on Linux).
bool PermissionsAreIgnored();

}  // namespace korvat::testing
