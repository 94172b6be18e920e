#pragma once
// A fresh folder of its own under the system's temporary folder, removed with
// everything in it when the object goes, and the file helpers the tests use
// on what they put there.
//
// Names written in char strings are UTF-8 on every system: they become paths
// through std::u8string, never through the Windows code page.

#include <filesystem>
#include <string>
#include <string_view>

namespace korvat::testing {

std::filesystem::path FromUtf8(std::string_view utf8);
std::string ToUtf8(const std::filesystem::path& path);

// A name below a folder, however a test spells it.
class FileName {
  public:
    FileName(const char* utf8) : path_(FromUtf8(utf8)) {}
    FileName(const std::string& utf8) : path_(FromUtf8(utf8)) {}
    FileName(const char8_t* name) : path_(name) {}
    FileName(const std::u8string& name) : path_(name) {}
    FileName(std::filesystem::path name) : path_(std::move(name)) {}
    const std::filesystem::path& Path() const { return path_; }

  private:
    std::filesystem::path path_;
};

class TempFolder {
  public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(const FileName& name) const { return path_ / name.Path(); }
    // Writes `bytes` to a file of the folder and returns its path.
    std::filesystem::path Put(const FileName& name, std::string_view bytes) const;

  private:
    std::filesystem::path path_;
};

// The whole file; throws when it cannot be opened, so that a missing file
// never passes for an empty one.
std::string ReadFile(const std::filesystem::path& path);
// Creates or truncates the file; throws when it cannot be written.
void WriteFile(const std::filesystem::path& path, std::string_view bytes);

}  // namespace korvat::testing
