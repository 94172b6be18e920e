#pragma once
// Every file the program touches goes through this layer, so that each step
// (create, write, flush, close, rename, link, delete) is checked, reported
// with the system's description and the user's path, and can be made to fail
// in tests (see fault_injection.h).
//
// Errors: every function throws GxtError on an I/O failure unless it says
// otherwise. Messages always name the user's file, never a temporary one.
// Paths are std::filesystem::path so that folders named in Cyrillic work on
// Windows as on Linux.

#include <compare>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "base/errors.h"

namespace korvat::files {

using Path = std::filesystem::path;

// What a failed step throws: the whole message ("Cannot open file PATH:
// REASON"), and its parts for a caller that words the failure itself.
class StepError : public GxtError {
  public:
    StepError(const std::string& message, std::string step, std::string reason)
        : GxtError(message), step_(std::move(step)), reason_(std::move(reason)) {}
    // "open", "read", "write", ...
    const std::string& Step() const { return step_; }
    // The system's description of the error.
    const std::string& Reason() const { return reason_; }

  private:
    std::string step_;
    std::string reason_;
};

// The path as UTF-8 text.
std::string PathText(const Path& path);

// The path as UTF-8 text for a message: control characters (a line break in
// a file name, an escape sequence) are shown as \xNN.
std::string MessagePath(const Path& path);

bool FileExists(const Path& path);

// Whether a file can be made in `folder`: tried with a new file under a
// random name, created only where nothing stands at that name (never through
// a link) and removed again.
bool CanCreateFileIn(const Path& folder);

// The file that a chain of symbolic links at `path` ends at (`path` itself
// when it is no link); the file need not exist. A chain that never ends (a
// loop, a link to itself) throws the system's error for it.
Path ResolveLinks(const Path& path);

// The whole file, read to its end (also where the system reports a size of 0,
// as for procfs). Only a regular file is read: a folder, a FIFO or a device
// is refused with "Cannot open file ...", without waiting on it. The read
// stops at the size the system reported at open (for a file reported empty,
// at a margin of 16 MiB): a file that another program makes larger or
// smaller meanwhile is refused with "Cannot read file ...: The file changed
// while it was read", so that a growing file never fills the memory.
std::string ReadWholeFile(const Path& path);

// A buffer of `size` zero bytes for a whole file's bytes, backed by large
// pages where the system has them, as ReadWholeFile's is: filling a large
// one then costs a few page faults instead of one per 4 KiB.
std::string ZeroedFileBuffer(std::size_t size);

// Like ReadWholeFile, but returns nullopt instead of throwing when the file
// cannot be opened or read (callers for which a missing file is normal).
std::optional<std::string> TryReadWholeFile(const Path& path);

// Optional backup step of SafeWriteFile: the old target becomes `backupPath`
// and an existing file there is replaced. When the target does not exist, or
// the backup path holds anything but a regular file (a folder, a link, a
// FIFO), or a step of the backup fails, SafeWriteFile throws
// GxtError(kBackupFailedMessage) and leaves everything as it was.
struct BackupRequest {
    Path backupPath;
};
inline constexpr const char* kBackupFailedMessage = "Unable to create backup file.";

// How far SafeWriteFile pushes the new bytes. Both forms write, flush and
// close the temporary file before the rename, so a failure never leaves a
// broken or half-written file; only Durable also waits until the disk holds
// the bytes and the folder's record of the rename, so that a power cut after
// the save returns cannot lose the user's document. Files that can be made
// again from the document (exports) may skip that wait, which costs
// milliseconds a file.
enum class Durability { Durable, CacheOnly };

// What a symbolic link at the target means.
enum class Links {
    // The user's own file: the file the link points to is replaced and the
    // link stays.
    Follow,
    // A file written into a folder the user chose (exports): the target is a
    // plain file there; a link at its name is replaced by the new file and
    // never followed.
    Replace,
};

// Whether SafeWriteFile first removes the stale temporaries beside its
// target, which takes a scan of the target's folder. A caller that writes
// many files into one folder removes them for all its files in one scan
// (RemoveStaleTemporaries of their paths) and says so here: a scan per file
// would make the whole quadratic in the folder's size.
enum class StaleTemporaries { RemoveFirst, RemovedByCaller };

struct WriteOptions {
    Durability durability = Durability::Durable;
    Links links = Links::Follow;
    std::optional<BackupRequest> backup;
    StaleTemporaries stale = StaleTemporaries::RemoveFirst;
};

// How an export is written: not waited for (it can be made again from the
// document), and never through a link.
inline const WriteOptions kExportWrite{Durability::CacheOnly, Links::Replace, {}};
// One export of many into a folder whose stale temporaries the caller has
// just removed for all of them.
inline const WriteOptions kExportOfManyWrite{
    Durability::CacheOnly, Links::Replace, {}, StaleTemporaries::RemovedByCaller};

struct WriteResult {
    bool ReplacedLink = false;  // Links::Replace found a link at the target
};

// Replaces the file at `target` by `bytes` without ever leaving a broken file:
// the bytes go to a temporary file in the target's folder, created private and
// given the old file's permissions (and owner, where the process may) before a
// byte is written; it is flushed and closed; then the optional backup is made
// (the old file gets the backup's name as a second link, so the target's name
// always holds the old or the new bytes); then the temporary file replaces the
// target. A file the user may not write is never replaced.
// On any failure the temporary file is removed, the target and the backup file
// are left exactly as they were, and GxtError is thrown. The one exception is
// a failure to make the folder's record durable after the last rename: the new
// file is then in place, and the error says that it may not survive a crash.
// Temporary files of this program beside the target whose process has ended
// are removed first (unless the options say the caller did).
// A write that does not wait for the disk (CacheOnly, without a backup) puts
// the new file in place by exchanging its name with the old file's, then
// removes the old one, where the system can (Linux): a rename over an
// existing file makes ext4 start writing the new file's data at once (its
// guard for programs that never sync), which costs an export of 2,000 files
// about 70 ms more (180 against 110 ms). The target's name holds the whole
// old or the whole new file at every moment; a process killed between the
// two steps leaves the old file under the temporary name, removed as stale
// later. A failure to remove it exchanges the names back, so that the
// failure leaves everything as it was.
WriteResult SafeWriteFile(const Path& target, std::string_view bytes, const WriteOptions& options);

// A file's bytes made in pieces: the source hands each piece, in order, to
// the writer it is given, so that a large file needs no buffer of its size.
// A piece is written before the source goes on; what the source throws ends
// the save as a failed write does.
using PieceWriter = std::function<void(std::string_view piece)>;
using ContentSource = std::function<void(const PieceWriter& write)>;

// The same safe save, of the bytes that `content` makes.
WriteResult SafeWriteFile(const Path& target, const ContentSource& content,
                          const WriteOptions& options);

// The user's own file, durable, links followed, with an optional backup.
void SafeWriteFile(const Path& target, std::string_view bytes,
                   const std::optional<BackupRequest>& backup = std::nullopt);

// Overwrites `bytes.size()` bytes of an existing regular file at `offset`
// (used to append to a dictionary in place). The file is never created.
void WriteAt(const Path& path, std::uint64_t offset, std::string_view bytes);

// Removes a file the program keeps in a folder of its own (an earlier
// version beyond the number kept); a link is removed, never followed, and a
// file already gone is no error.
void RemoveFile(const Path& path);

// Size in bytes, or nullopt when the file does not exist or cannot be examined.
std::optional<std::uint64_t> FileSize(const Path& path);

// Removes the temporary files that saves of `path` (links followed) left
// beside it when their process was killed (a save's own name pattern, a
// process that has ended). Never fails: what cannot be removed stays.
void RemoveStaleTemporaries(const Path& path);

// The same for many files in one scan of each of their folders, each file
// taken as named (an export writes beside its name, a link there included).
void RemoveStaleTemporaries(std::span<const Path> files);

// What tells one version of a file from another: size, modification time and
// the file's identity on its volume (links followed).
struct FileIdentity {
    std::uint64_t Size = 0;
    std::int64_t ModifiedNs = 0;
    std::uint64_t Device = 0;
    std::uint64_t Inode = 0;
    bool operator==(const FileIdentity&) const = default;
};

// The identity of the file now, or nullopt when it does not exist.
std::optional<FileIdentity> IdentityOf(const Path& path);

}  // namespace korvat::files
