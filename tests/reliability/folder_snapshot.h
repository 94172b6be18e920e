#pragma once
// What a folder holds, compared whole: every entry below it with its kind,
// its bytes (or a link's target) and its permissions. Two snapshots are equal
// only when no file was added, removed, changed or re-permissioned.

#include <filesystem>
#include <map>
#include <ostream>
#include <string>

namespace korvat::reliability {

struct EntryState {
    std::string kind;      // "file", "link" or "folder"
    std::string contents;  // a file's bytes, a link's target
    std::filesystem::perms permissions{};
    bool operator==(const EntryState&) const = default;
};

using FolderSnapshot = std::map<std::string, EntryState>;  // by path relative to the folder

FolderSnapshot TakeSnapshot(const std::filesystem::path& folder);

// A readable account of how two snapshots differ, for test messages.
std::string DescribeDifference(const FolderSnapshot& before, const FolderSnapshot& after);

// A fresh, empty folder of its own under the system's temporary folder,
// removed with everything in it when the object goes.
class ScratchDir {
public:
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// The whole file, for checks; empty when it cannot be read.
std::string FileBytes(const std::filesystem::path& path);
void PutFile(const std::filesystem::path& path, const std::string& bytes);

}  // namespace korvat::reliability
