#pragma once
// What a folder holds, compared whole: every entry below it with its kind,
// its bytes (or a link's target) and its permissions. Two snapshots are equal
// only when no file was added, removed, changed or re-permissioned.

#include <filesystem>
#include <map>
#include <ostream>
#include <string>

namespace korvat::testing {

struct EntryState {
    std::string kind;      // "file", "link", "folder" or "special"
    std::string contents;  // a file's bytes, a link's target
    std::filesystem::perms permissions{};
    bool operator==(const EntryState&) const = default;
};

using FolderSnapshot = std::map<std::string, EntryState>;  // by path relative to the folder

FolderSnapshot TakeSnapshot(const std::filesystem::path& folder);

// A readable account of how two snapshots differ, for test messages.
std::string DescribeDifference(const FolderSnapshot& before, const FolderSnapshot& after);

}  // namespace korvat::testing
