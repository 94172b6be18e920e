/*
 * Turns a folder tree into a map that tests compare with ==, and words the mismatch when two such
 * maps differ. TakeSnapshot sorts entries into four kinds and reads contents only for links and
 * regular files. DescribeDifference then works on the two maps alone, without touching the disk
 * again.
 */
#include "folder_snapshot.h"

#include <sstream>
#include <stdexcept>

#include "temp_folder.h"

namespace korvat::testing {

namespace fs = std::filesystem;

namespace {
// A file the test made unreadable still has a state to compare.
std::string ContentsOf(const fs::path& file) {
    try {
        return ReadFile(file);
    } catch (const std::runtime_error&) {
        // The marker counts as contents: a 5-byte file that becomes unreadable is described as
        // changed from 5 to 12 bytes, since contents are compared before permissions.
        return "(unreadable)";
    }
}
}  // namespace

FolderSnapshot TakeSnapshot(const fs::path& folder) {
    FolderSnapshot snapshot;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        EntryState state;
        const fs::file_status status = entry.symlink_status();
        state.permissions = status.permissions();
        if (fs::is_symlink(status)) {
            state.kind = "link";
            state.contents = ToUtf8(fs::read_symlink(entry.path()));
        } else if (fs::is_directory(status)) {
            state.kind = "folder";
        } else if (fs::is_regular_file(status)) {
            state.kind = "file";
            state.contents = ContentsOf(entry.path());
        } else {
            state.kind = "special";  // a FIFO or a device: never read, it may block
        }
        // The key is UTF-8 with forward slashes on every platform; u8string holds char8_t, so its
        // units are copied one by one into a plain string.
        const std::u8string name = fs::relative(entry.path(), folder).generic_u8string();
        snapshot[std::string(name.begin(), name.end())] = state;
    }
    return snapshot;
}

std::string DescribeDifference(const FolderSnapshot& before, const FolderSnapshot& after) {
    std::ostringstream out;
    for (const auto& [name, state] : before) {
        const auto now = after.find(name);
        if (now == after.end()) {
            out << " [" << name << " is gone]";
        } else if (now->second.kind != state.kind) {
            out << " [" << name << " became a " << now->second.kind << "]";
        } else if (now->second.contents != state.contents) {
            out << " [" << name << " changed: " << state.contents.size() << " -> "
                << now->second.contents.size() << " bytes]";
        } else if (now->second.permissions != state.permissions) {
            out << " [" << name << " changed permissions]";
        }
    }
    // The first loop walks only the older names, so entries that are new need this second pass.
    for (const auto& [name, state] : after) {
        if (!before.count(name)) out << " [" << name << " was left behind]";
    }
    return out.str();
}

}  // namespace korvat::testing
