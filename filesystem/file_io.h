#pragma once
// Every file the program touches goes through this layer, so that each step
// (create, write, flush, close, rename, delete) is checked, reported with the
// system's description and the path, and can be made to fail in tests
// (see fault_injection.h).
//
// Errors: every function throws GxtError on an I/O failure unless it says
// otherwise. Paths are std::filesystem::path so that folders named in Cyrillic
// work on Windows as on Linux.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace korvat::files {

using Path = std::filesystem::path;

// The path as UTF-8 text, for messages.
std::string PathText(const Path& path);

bool FileExists(const Path& path);

// The file that a chain of symbolic links at `path` ends at (`path` itself
// when it is no link); the file need not exist.
Path ResolveLinks(const Path& path);

// The whole file in one read. Throws when it cannot be opened or read whole.
std::string ReadWholeFile(const Path& path);

// Like ReadWholeFile, but returns nullopt instead of throwing when the file
// cannot be opened or read (callers for which a missing file is normal).
std::optional<std::string> TryReadWholeFile(const Path& path);

// Optional backup step of SafeWriteFile: before the target is replaced, the
// existing target is renamed to `backupPath` (an existing file there is
// removed first). When the target does not exist, or the rename fails,
// SafeWriteFile throws GxtError(kBackupFailedMessage) and writes nothing.
struct BackupRequest {
    Path backupPath;
};
inline constexpr const char* kBackupFailedMessage = "Unable to create backup file.";

// Replaces the file at `target` by `bytes` without ever leaving a broken file:
// the bytes go to a temporary file in the target's folder, which is flushed and
// closed; then the optional backup is made; then the temporary file replaces the
// target. When the target is a symbolic link, the file it points to is replaced
// and the link stays. The new file gets the old one's permissions.
// On any failure the temporary file is removed, the target and the backup file
// are left exactly as they were, and GxtError is thrown.
void SafeWriteFile(const Path& target, std::string_view bytes,
                   const std::optional<BackupRequest>& backup = std::nullopt);

// How far SafeWriteFile pushes the new bytes before they replace the target.
// Both forms write, flush and close the temporary file before the rename, so a
// failure never leaves a broken or half-written file; only Durable also waits
// until the disk holds the bytes, so that a power cut right after the save
// cannot lose the user's document. Files that can be made again from the
// document (exports) may skip that wait, which costs milliseconds a file.
enum class Durability { Durable, CacheOnly };

// SafeWriteFile with the given durability; the form above is Durable.
void SafeWriteFile(const Path& target, std::string_view bytes, Durability durability,
                   const std::optional<BackupRequest>& backup = std::nullopt);

// Overwrites `bytes.size()` bytes of an existing file at `offset` (used to
// append to a dictionary in place). The file must exist; it is never created.
void WriteAt(const Path& path, std::uint64_t offset, std::string_view bytes);

// Size in bytes, or nullopt when the file does not exist or cannot be examined.
std::optional<std::uint64_t> FileSize(const Path& path);

}  // namespace korvat::files
