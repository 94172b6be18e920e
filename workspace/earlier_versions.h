#pragma once
// Earlier versions of the user's files, kept in the user's data folder. The
// first save after a file is opened keeps the file as it stood on disk just
// before, so that the state before a session of work can always be had back
// (".bak" keeps only the state before the last save).
//
// The data folder's "versions" holds one folder per file, named by a hash of
// the file's full path ("-2", "-3", ... after it where two paths share a
// hash). Each holds "path.txt", the full path in UTF-8, and the versions,
// each named by the local date and time it was kept and the file's name:
// "2027-01-03 08-45-12 american.gxt" ("2027-01-03 08-45-12-2 american.gxt"
// for a second one in the same second). The newest 20 of a file are kept.
//
// Errors: Keep and Prune throw GxtError (bytes are written by the durable
// save of filesystem/); the lookups never fail: what cannot be read is not
// listed.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvat {

struct EarlierVersion {
    std::filesystem::path File;
    std::string When;  // "2027-01-03 08:45:12": when it was kept, local time
    std::uint64_t Size = 0;
};

class EarlierVersions {
  public:
    static constexpr std::size_t kKept = 20;

    // `dataDir` empty: nothing is kept or found.
    explicit EarlierVersions(const std::filesystem::path& dataDir);
    bool Active() const { return !root_.empty(); }
    const std::filesystem::path& Folder() const { return root_; }

    // Keeps `bytes` as the version of `file` at `when`. Returns its path.
    std::filesystem::path Keep(const std::filesystem::path& file, std::string_view bytes,
                               std::chrono::system_clock::time_point when) const;
    // Removes the oldest versions of `file` beyond kKept.
    void Prune(const std::filesystem::path& file) const;

    // The versions kept of `file`, newest first.
    std::vector<EarlierVersion> Of(const std::filesystem::path& file) const;

    // Whether `file` is one of the versions kept here, and the file it is a
    // version of (nullopt when it is none).
    bool IsVersion(const std::filesystem::path& file) const;
    std::optional<std::filesystem::path> VersionOf(const std::filesystem::path& file) const;

  private:
    // How the folder of a file's versions is looked for: made when missing;
    // found, throwing when a folder's path.txt cannot be read; or found,
    // taking such a folder for another file's.
    enum class Lookup { Make, Find, FindQuietly };
    // The folder of `file`'s versions; empty when there is none.
    std::filesystem::path FolderOf(const std::filesystem::path& file, Lookup lookup) const;

    std::filesystem::path root_;
};

}  // namespace korvat
