/*
 * Gives a test a folder of its own and the means to fill and inspect it. ScratchFolder creates the
 * folder and removes it when it goes out of scope. PutFile and FileBytes move whole files as raw
 * bytes, and FolderContents builds on FileBytes to describe a folder as a map that can be
 * compared.
 */
#pragma once
// A fresh folder per test, removed afterwards, and small helpers on files.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>

namespace korvat::testing {

class ScratchFolder {
public:
    ScratchFolder() {
        // Two random numbers keep tests running at the same time out of each other's folders.
        std::random_device seed;
        path_ = std::filesystem::temp_directory_path() /
                ("korvat-test-" + std::to_string(seed()) + "-" + std::to_string(seed()));
        std::filesystem::create_directories(path_);
    }
    ~ScratchFolder() {
        std::error_code ignored;
        // A test may have taken rights away from the folder, which would block its removal. Errors
        // are ignored because a destructor must not throw.
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(path_, ignored);
    }
    // A copy would remove the same folder a second time.
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::filesystem::path& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

inline void PutFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    ASSERT_TRUE(out.good()) << path;
}

// A file that cannot be opened gives an empty string, the same as an empty file.
inline std::string FileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Every entry below `folder` (links not followed) with its bytes and
// permissions, to compare a folder before and after an operation.
inline std::map<std::string, std::string> FolderContents(const std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    std::map<std::string, std::string> contents;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        // Describes a link itself, so dangling links are recorded too.
        const fs::file_status status = fs::symlink_status(entry.path());
        // The mode is written in decimal: a file with mode 0600 holding "old" becomes "384:old".
        std::string description = std::to_string(static_cast<int>(status.permissions())) + ":";
        if (fs::is_symlink(status)) {
            description += "link to " + fs::read_symlink(entry.path()).string();
        } else if (fs::is_regular_file(status)) {
            // Folders and FIFOs get only their mode; opening a FIFO here could block.
            description += FileBytes(entry.path());
        }
        contents[fs::relative(entry.path(), folder).string()] = description;
    }
    return contents;
}

}  // namespace korvat::testing
