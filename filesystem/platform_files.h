#pragma once
// The system calls under the file layer, one declaration for POSIX and
// Windows alike. Each returns the system's error instead of throwing; the
// layer above counts, checks and reports. Nothing outside filesystem/ uses it.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <system_error>

#include "filesystem/file_io.h"

namespace korvat::files::platform {

// "Not a regular file": a FIFO, a device or a socket where a file was expected.
std::error_code NotRegularFile();

// Opens an existing regular file for reading (or for reading and writing)
// without ever waiting: a FIFO or a device is refused before anything blocks
// on it, a folder with EISDIR. Gives the descriptor (-1 on failure) and the
// size the system reports for the file (0 for procfs and the like, whatever
// they hold).
int OpenRegularDescriptor(const Path& path, bool forUpdate, std::uint64_t& reportedSize,
                          std::error_code& error);
// The same file as a C stream.
std::FILE* OpenRegularFile(const Path& path, bool forUpdate, std::error_code& error);

// Reads at most `size` bytes at the descriptor's position into `into`;
// `got` is the count read, 0 at the end of the file.
std::error_code ReadSome(int descriptor, char* into, std::size_t size, std::size_t& got);
// Closes a descriptor of OpenRegularDescriptor.
std::error_code CloseDescriptor(int descriptor);

// Asks the system to back a buffer about to be filled with large pages (the
// whole 2 MiB pages inside it), where it has them: reading a large file then
// costs a few page faults instead of one per 4 KiB. Advice only: nothing
// changes when the system declines.
void PreferLargePages(char* buffer, std::size_t size);

// Reads up to `size` bytes at `offset` of a descriptor of
// OpenRegularDescriptor into `buffer`; fewer only at the end of the file.
// Several threads may read one file at once (on Windows the system may take
// their reads in turn, and the reads move the descriptor's position).
std::size_t ReadAt(int descriptor, std::uint64_t offset, char* buffer, std::size_t size,
                   std::error_code& error);
// Moves the descriptor's position back to the file's start.
std::error_code SeekToStart(int descriptor);

// Creates `path`, which must not exist, never following a link there. With
// `replaced`, the new file is private while it is made and then takes the
// permissions and, where the process may, the owner and group of that file,
// all before a byte is written; without, it gets the mode any new file gets.
std::FILE* CreateNewFile(const Path& path, const std::optional<Path>& replaced,
                         std::error_code& error);

// Creates an empty file at `path` and closes it again; fails, touching
// nothing, when anything stands at that name (a link there is never
// followed).
std::error_code CreateEmptyFile(const Path& path);

// Waits until the disk holds what was written to the stream.
std::error_code SyncToDisk(std::FILE* file);

// Makes the folder's own record (names created, renamed, removed) durable.
// Windows has no such step: its renames are made with write-through.
std::error_code SyncFolder(const Path& folder);

// Renames `from` to `to`, replacing a file there (a link there is replaced,
// never followed).
std::error_code RenameReplacing(const Path& from, const Path& to);

// Swaps the names of two existing entries in one step (Linux: renameat2
// with RENAME_EXCHANGE), so that neither name is ever without an entry; a
// link is moved itself, never followed. Where the system or the file system
// cannot, the error is one for which NoExchange is true.
std::error_code ExchangeNames(const Path& a, const Path& b);
bool NoExchange(const std::error_code& error);

// Removes one entry that is not a folder (a link is removed, not followed).
std::error_code RemoveFile(const Path& path);

// A second name for an existing file.
std::error_code HardLink(const Path& existing, const Path& newName);

// True when the error says that the file system has no hard links (or none
// across these names), so that a copy must do instead.
bool NoHardLinks(const std::error_code& error);

// An existing file that the user may not write: its error, else none. On
// POSIX the folder alone would allow replacing it; a save must fail there as
// it does on Windows.
std::error_code RefuseReadOnly(const Path& path);

long ProcessId();
// True only when no process with this id runs now.
bool ProcessIsGone(long pid);

std::optional<FileIdentity> IdentityOf(const Path& path);

}  // namespace korvat::files::platform
