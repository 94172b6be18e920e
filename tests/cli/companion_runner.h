#pragma once
// Runs the built korvat-gxt as a user would, and small file helpers for the
// folders the tests make.

#include <filesystem>
#include <string>
#include <vector>

namespace korvat::testing {

struct CompanionRun {
    int ExitCode = -1;
    std::string Out;  // standard output
    std::string Err;  // standard error
};

// Runs korvat-gxt with the given UTF-8 arguments.
CompanionRun RunCompanion(const std::vector<std::string>& args);

// A fresh folder, removed with everything in it at the end of the test.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(const std::string& utf8Name) const;

private:
    std::filesystem::path path_;
};

std::filesystem::path FromUtf8(const std::string& utf8);
std::string ToUtf8(const std::filesystem::path& path);

std::string ReadBytes(const std::filesystem::path& path);
void WriteBytes(const std::filesystem::path& path, const std::string& bytes);
// Names of the entries of a folder, sorted, as UTF-8.
std::vector<std::string> FolderEntries(const std::filesystem::path& folder);

}  // namespace korvat::testing
