/*
 * Records a folder tree as a map from relative path to entry state, so a test can compare the tree
 * before and after an operation with == and print what differs. TakeSnapshot copies file contents
 * through FileBytes, so a snapshot stays comparable after its files change or vanish. ScratchDir
 * supplies a folder to work in, and PutFile fills it in binary mode.
 */
#include "folder_snapshot.h"

#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <stdexcept>
#include <system_error>

namespace korvat::reliability {

namespace fs = std::filesystem;

FolderSnapshot TakeSnapshot(const fs::path& folder) {
    FolderSnapshot snapshot;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        EntryState state;
        // Looks at the link itself; following it would record the kind of its target instead.
        const fs::file_status status = entry.symlink_status();
        state.permissions = status.permissions();
        if (fs::is_symlink(status)) {
            state.kind = "link";
            state.contents = fs::read_symlink(entry.path()).string();
        } else if (fs::is_directory(status)) {
            state.kind = "folder";
        } else {
            state.kind = "file";
            state.contents = FileBytes(entry.path());
        }
        snapshot[fs::relative(entry.path(), folder).generic_string()] = state;
    }
    return snapshot;
}

// Reports at most one difference per name, testing kind, then contents, then permissions, so a
// file with new bytes and new permissions is listed only as changed. Equal snapshots give an empty
// string.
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
    for (const auto& [name, state] : after) {
        if (!before.count(name)) out << " [" << name << " was left behind]";
    }
    return out.str();
}

ScratchDir::ScratchDir() {
    static std::mt19937_64 random{std::random_device{}()};
    const fs::path base = fs::temp_directory_path();
    // create_directory returns false when the folder already exists, so the loop draws another
    // name until this object has made the folder itself.
    do {
        path_ = base / ("korvat-reliability-" + std::to_string(random()));
    } while (!fs::create_directory(path_));
}

ScratchDir::~ScratchDir() {
    std::error_code ignored;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    fs::remove_all(path_, ignored);
}

std::string FileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void PutFile(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write the test file " + path.string());
}

}  // namespace korvat::reliability
