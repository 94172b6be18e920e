// The POSIX and Windows branches of the file layer's system calls. Every
// call that exists on one system only stays in this file.

#include "filesystem/platform_files.h"

#include <algorithm>
#include <cerrno>

#include "filesystem/long_paths.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <process.h>
#include <share.h>
#include <sys/stat.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace korvat::files::platform {
namespace {

namespace fs = std::filesystem;

// One message serves every value, because the category stands for a single refusal that no errno
// describes.
class FileKindCategory : public std::error_category {
  public:
    const char* name() const noexcept override { return "file kind"; }
    std::string message(int) const override { return "Not a regular file"; }
};

std::error_code Errno(int value) { return std::error_code(value, std::generic_category()); }
// The calls below set errno to 0 first, so an old value is not reported for a new failure. If it
// is still 0 afterwards, EIO stands in, because a code of 0 would read as success.
std::error_code LastErrno() { return Errno(errno != 0 ? errno : EIO); }

#ifdef _WIN32
std::error_code LastWindowsError() {
    // Must run before another system call can replace the thread's last error.
    return std::error_code(static_cast<int>(GetLastError()), std::system_category());
}

// The path as the system calls below take it: absolute, and in the extended
// form when it is long (long_paths.h).
std::wstring Native(const fs::path& path) {
    std::error_code unknown;
    fs::path whole = path.is_absolute() ? path : fs::absolute(path, unknown);
    // When no absolute form can be made, the path goes on as given and the system call itself
    // reports what is wrong with it.
    if (unknown || whole.empty()) whole = path;
    return ExtendedLengthPath(whole.native());
}
#endif

// Refuses a folder or anything but a regular file by its status, before the
// file is opened at all.
std::error_code KindError(const fs::file_status& status) {
    // A status that is missing or unknown passes as no error, so that the open that follows gives
    // the system's own reason, such as ENOENT.
    if (fs::is_directory(status)) return Errno(EISDIR);
    if (fs::exists(status) && !fs::is_regular_file(status)) return NotRegularFile();
    return {};
}

}  // namespace

std::error_code NotRegularFile() {
    // An error_code keeps just a reference to its category, and categories compare by address, so
    // one object must outlive all codes made from it. The value 1 matters only in being nonzero,
    // which makes the code test as an error.
    static const FileKindCategory category;
    return std::error_code(1, category);
}

#ifndef _WIN32

int OpenRegularDescriptor(const Path& path, bool forUpdate, std::uint64_t& reportedSize,
                          std::error_code& error) {
    std::error_code statusError;
    // Asked before the open because opening a device can itself have effects.
    if ((error = KindError(fs::status(path, statusError)))) return -1;
    errno = 0;
    // O_NONBLOCK: a FIFO opens at once instead of waiting for a writer, and
    // is then refused by its kind like any other non-file.
    const int fd =
        ::open(path.c_str(), (forUpdate ? O_RDWR : O_RDONLY) | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        error = LastErrno();
        return -1;
    }
    struct stat info {};
    // The kind is asked again of the open descriptor, because the name may have come to mean
    // something else since the status above.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        error = S_ISDIR(info.st_mode) ? Errno(EISDIR) : NotRegularFile();
        ::close(fd);
        return -1;
    }
    // Clears O_NONBLOCK, the only status flag the file was opened with.
    (void)::fcntl(fd, F_SETFL, 0);
    reportedSize = info.st_size < 0 ? 0 : static_cast<std::uint64_t>(info.st_size);
    return fd;
}

std::FILE* OpenRegularFile(const Path& path, bool forUpdate, std::error_code& error) {
    std::uint64_t size = 0;
    const int fd = OpenRegularDescriptor(path, forUpdate, size, error);
    if (fd < 0) return nullptr;
    // On success the stream owns the descriptor, and closing the stream closes both. On failure
    // the descriptor is still ours and must be closed here.
    std::FILE* file = ::fdopen(fd, forUpdate ? "r+b" : "rb");
    if (file == nullptr) {
        // Taken before the close, which may change errno.
        error = LastErrno();
        ::close(fd);
    }
    return file;
}

std::error_code ReadSome(int descriptor, char* into, std::size_t size, std::size_t& got) {
    // A signal that arrives before any byte is read gives EINTR, and the read is simply repeated.
    // A success may bring fewer bytes than asked for, and a count of 0 for a nonzero size is the
    // end of the file. On an error `got` keeps its old value.
    for (;;) {
        errno = 0;
        const ssize_t count = ::read(descriptor, into, size);
        if (count >= 0) {
            got = static_cast<std::size_t>(count);
            return {};
        }
        if (errno != EINTR) return LastErrno();
    }
}

std::error_code CloseDescriptor(int descriptor) {
    errno = 0;
    // A failed close is not repeated: Linux has released the descriptor even then, and its number
    // may already belong to another file.
    return ::close(descriptor) == 0 ? std::error_code() : LastErrno();
}

// Rescues the whole-process row of `korvat-gxt info` (L file, one processor):
// 10.4 -> 6.6 ms for 8 bits (8.4 -> 5.1 times `cat`), 18 -> 10 ms for 16.
void PreferLargePages(char* buffer, std::size_t size) {
#ifdef MADV_HUGEPAGE
    constexpr std::size_t kLargePage = std::size_t{2} << 20;
    // The whole pages inside the buffer: from its first page boundary on.
    const std::size_t offset = reinterpret_cast<std::uintptr_t>(buffer) % kLargePage;
    // For a 10 MiB buffer that starts 16 bytes past a 2 MiB boundary, 2097136 bytes are skipped; 8
    // MiB and 16 bytes remain, and four whole pages, 8 MiB, get the advice.
    const std::size_t skip = offset == 0 ? 0 : kLargePage - offset;
    // Without this return the unsigned subtraction below would wrap round to a huge length for a
    // small buffer.
    if (size <= skip) return;
    const std::size_t length = (size - skip) / kLargePage * kLargePage;
    // Just a hint: its result is ignored, since the buffer works the same with ordinary pages.
    if (length > 0) ::madvise(buffer + skip, length, MADV_HUGEPAGE);
#else
    (void)buffer;
    (void)size;
#endif
}

std::FILE* CreateNewFile(const Path& path, const std::optional<Path>& replaced,
                         std::error_code& error) {
    struct stat old {};
    // Only an existing regular file passes on its owner and mode. With no such file, the new one
    // gets the ordinary defaults.
    const bool inherit = replaced && ::stat(replaced->c_str(), &old) == 0 && S_ISREG(old.st_mode);
    errno = 0;
    // O_EXCL with O_CREAT fails on anything that stands at the name, a dangling link included. A
    // file that inherits starts as 0600, so that others cannot open it before its owner and mode
    // are set; otherwise the umask narrows 0666, for example to 0644 with a umask of 022.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                          inherit ? 0600 : 0666);
    if (fd < 0) {
        error = LastErrno();
        return nullptr;
    }
    if (inherit) {
        // Owner first: a change of owner clears the set-id bits that the
        // mode then restores. Only root may give a file away; anyone may
        // keep the group when they belong to it.
        if (::fchown(fd, old.st_uid, old.st_gid) != 0)
            (void)::fchown(fd, static_cast<uid_t>(-1), old.st_gid);
        // Sets the exact old mode, which the umask does not touch here; 07777 takes in the set-id
        // and sticky bits. Unlike a refused change of owner, a failure here ends the creation.
        if (::fchmod(fd, old.st_mode & 07777) != 0) {
            error = LastErrno();
            ::close(fd);
            return nullptr;
        }
    }
    std::FILE* file = ::fdopen(fd, "wb");
    if (file == nullptr) {
        error = LastErrno();
        ::close(fd);
    }
    return file;
}

std::error_code CreateEmptyFile(const Path& path) {
    errno = 0;
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    // An entry already at the name gives EEXIST, which CanCreateFileIn recognises as file_exists
    // and answers with another name.
    if (fd < 0) return LastErrno();
    ::close(fd);
    return {};
}

std::error_code SyncToDisk(std::FILE* file) {
    errno = 0;
    // fsync sees what the system has received, not what still waits in the stream's buffer, so the
    // caller must flush the stream first.
    return ::fsync(fileno(file)) == 0 ? std::error_code() : LastErrno();
}

std::error_code SyncFolder(const Path& folder) {
    // The parent of a bare file name is an empty path, which open would refuse; it means the
    // current folder.
    const Path where = folder.empty() ? Path(".") : folder;
    errno = 0;
    const int fd = ::open(where.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return LastErrno();
    std::error_code error;
    // A file system that cannot sync a folder (EINVAL) offers nothing more.
    if (::fsync(fd) != 0 && errno != EINVAL && errno != ENOTSUP) error = LastErrno();
    ::close(fd);
    return error;
}

std::error_code RenameReplacing(const Path& from, const Path& to) {
    errno = 0;
    // Both names must be on one file system, or the call fails with EXDEV. A link at `to` is
    // itself replaced, not followed.
    return ::rename(from.c_str(), to.c_str()) == 0 ? std::error_code() : LastErrno();
}

std::error_code ExchangeNames(const Path& a, const Path& b) {
#ifdef RENAME_EXCHANGE
    errno = 0;
    // Both names must exist. They change places in one step, so neither is missing at any moment.
    return ::renameat2(AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), RENAME_EXCHANGE) == 0
               ? std::error_code()
               : LastErrno();
#else
    (void)a;
    (void)b;
    // NoExchange accepts this code, so a build without the call looks to the caller like a system
    // without it.
    return Errno(ENOSYS);
#endif
}

bool NoExchange(const std::error_code& error) {
    // The numbers below are errno values and mean something else in another category.
    if (error.category() != std::generic_category()) return false;
    switch (error.value()) {
        case ENOSYS:  // a system without renameat2
        case EINVAL:  // a file system without the exchange
        case ENOTSUP:
#if EOPNOTSUPP != ENOTSUP
        // Compiled only where the two numbers differ: on Linux they are equal, and a repeated case
        // label would be an error.
        case EOPNOTSUPP:
#endif
            return true;
        default:
            return false;
    }
}

std::error_code RemoveFile(const Path& path) {
    errno = 0;
    // Removes the name itself, so a link goes and its target stays. A missing file is reported as
    // ENOENT, for the caller to judge.
    return ::unlink(path.c_str()) == 0 ? std::error_code() : LastErrno();
}

std::error_code HardLink(const Path& existing, const Path& newName) {
    errno = 0;
    // An existing entry at `newName` is not replaced but gives EEXIST. With flags of 0, a link at
    // `existing` is linked as itself, not followed.
    return ::linkat(AT_FDCWD, existing.c_str(), AT_FDCWD, newName.c_str(), 0) == 0
               ? std::error_code()
               : LastErrno();
}

bool NoHardLinks(const std::error_code& error) {
    // The category must be checked first: NotRegularFile carries the value 1, which is also EPERM
    // on Linux.
    if (error.category() != std::generic_category()) return false;
    switch (error.value()) {
        case EPERM:  // a file system without links, or a file of another user
        // The two names lie on different file systems.
        case EXDEV:
        // The file already has as many links as its file system allows.
        case EMLINK:
        case ENOTSUP:
#if EOPNOTSUPP != ENOTSUP
        case EOPNOTSUPP:
#endif
            return true;
        default:
            return false;
    }
}

std::error_code RefuseReadOnly(const Path& path) {
    // With no file there, nothing needs refusing, and the save may create it.
    if (::access(path.c_str(), F_OK) != 0) return {};
    errno = 0;
    // A rename asks for rights on the folder, not on the file it replaces, so a write-protected
    // file would be replaced without this check. AT_EACCESS tests the effective user, the one that
    // real writes are judged by.
    return ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0 ? std::error_code()
                                                                      : LastErrno();
}

long ProcessId() { return static_cast<long>(::getpid()); }

bool ProcessIsGone(long pid) {
    // For kill, 0 and negative numbers mean groups of processes, so they could not answer for a
    // single one.
    if (pid <= 0) return false;
    // Signal 0 sends nothing and just checks that the process can be reached. EPERM means that it
    // exists but belongs to another user, so ESRCH alone counts as gone.
    return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

std::optional<FileIdentity> IdentityOf(const Path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return std::nullopt;
    FileIdentity identity;
    identity.Size = static_cast<std::uint64_t>(info.st_size);
    // Widened before the multiplication, so that a 32-bit time_t cannot overflow. 2 seconds and 5
    // nanoseconds give 2000000005.
    identity.ModifiedNs =
        static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
    identity.Device = static_cast<std::uint64_t>(info.st_dev);
    identity.Inode = static_cast<std::uint64_t>(info.st_ino);
    return identity;
}

#else  // Windows

int OpenRegularDescriptor(const Path& path, bool forUpdate, std::uint64_t& reportedSize,
                          std::error_code& error) {
    std::error_code statusError;
    if ((error = KindError(fs::status(path, statusError)))) return -1;
    int fd = -1;
    // _O_BINARY keeps the C runtime from turning CR LF into LF and from taking Ctrl-Z as the end
    // of the text. _SH_DENYNO lets other programs go on using the file.
    const errno_t failed = _wsopen_s(&fd, Native(path).c_str(),
                                     (forUpdate ? _O_RDWR : _O_RDONLY) | _O_BINARY, _SH_DENYNO, 0);
    if (failed != 0 || fd < 0) {
        // The function returns its error code directly. The substitute keeps the code nonzero if
        // there is no descriptor and yet no error.
        error = Errno(failed != 0 ? failed : ENOENT);
        return -1;
    }
    // A pipe or a device has a handle that is not a disk file's.
    const HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
    struct _stat64 info {};
    if (GetFileType(handle) != FILE_TYPE_DISK || _fstat64(fd, &info) != 0) {
        _close(fd);
        error = NotRegularFile();
        return -1;
    }
    reportedSize = info.st_size < 0 ? 0 : static_cast<std::uint64_t>(info.st_size);
    return fd;
}

std::FILE* OpenRegularFile(const Path& path, bool forUpdate, std::error_code& error) {
    std::uint64_t size = 0;
    const int fd = OpenRegularDescriptor(path, forUpdate, size, error);
    if (fd < 0) return nullptr;
    std::FILE* file = _fdopen(fd, forUpdate ? "r+b" : "rb");
    // As on POSIX, a failed _fdopen leaves the descriptor with us to close.
    if (file == nullptr) {
        error = LastErrno();
        _close(fd);
    }
    return file;
}

std::error_code ReadSome(int descriptor, char* into, std::size_t size, std::size_t& got) {
    // One call reads at most INT_MAX bytes.
    const auto most = static_cast<unsigned>(std::min<std::size_t>(size, 1u << 30));
    errno = 0;
    const int count = _read(descriptor, into, most);
    if (count < 0) return LastErrno();
    // May be less than asked for, so the caller must call again: 3 GiB takes at least three calls
    // of up to 1 GiB each. For a nonzero size, 0 is the end of the file.
    got = static_cast<std::size_t>(count);
    return {};
}

std::error_code CloseDescriptor(int descriptor) {
    errno = 0;
    return _close(descriptor) == 0 ? std::error_code() : LastErrno();
}

void PreferLargePages(char*, std::size_t) {}

std::FILE* CreateNewFile(const Path& path, const std::optional<Path>&, std::error_code& error) {
    // Windows keeps no permission bits to inherit; a read-only file is
    // refused before a save starts (RefuseReadOnly).
    int fd = -1;
    // _O_EXCL refuses a name that is already taken. Giving _S_IWRITE matters because the runtime
    // would otherwise mark the new file read-only.
    const errno_t failed =
        _wsopen_s(&fd, Native(path).c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _SH_DENYNO,
                  _S_IREAD | _S_IWRITE);
    if (failed != 0 || fd < 0) {
        error = Errno(failed != 0 ? failed : EIO);
        return nullptr;
    }
    std::FILE* file = _fdopen(fd, "wb");
    if (file == nullptr) {
        error = LastErrno();
        _close(fd);
    }
    return file;
}

std::error_code CreateEmptyFile(const Path& path) {
    // CREATE_NEW fails on any entry at the name, a link included.
    const HANDLE handle = CreateFileW(Native(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        // Both codes become EEXIST, so that CanCreateFileIn can test for file_exists alone on
        // either system.
        if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS) return Errno(EEXIST);
        return std::error_code(static_cast<int>(error), std::system_category());
    }
    CloseHandle(handle);
    return {};
}

std::error_code SyncToDisk(std::FILE* file) {
    errno = 0;
    // As with fsync, the stream must have been flushed before this call.
    return _commit(_fileno(file)) == 0 ? std::error_code() : LastErrno();
}

// Nothing is left to do here: RenameReplacing moves with MOVEFILE_WRITE_THROUGH, which waits until
// the move has reached the disk.
std::error_code SyncFolder(const Path&) { return {}; }

std::error_code RenameReplacing(const Path& from, const Path& to) {
    // Without MOVEFILE_COPY_ALLOWED, a move to another volume fails instead of turning into a copy
    // that could stop halfway.
    if (MoveFileExW(Native(from).c_str(), Native(to).c_str(),
                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return {};
    return LastWindowsError();
}

// Windows has no exchange of two names; its renames replace in one step.
std::error_code ExchangeNames(const Path&, const Path&) {
    return std::error_code(ERROR_NOT_SUPPORTED, std::system_category());
}

bool NoExchange(const std::error_code& error) {
    // Must match the code that ExchangeNames returns above, category included.
    return error == std::error_code(ERROR_NOT_SUPPORTED, std::system_category());
}

std::error_code RemoveFile(const Path& path) {
    if (DeleteFileW(Native(path).c_str())) return {};
    return LastWindowsError();
}

std::error_code HardLink(const Path& existing, const Path& newName) {
    // The new name comes first here, the reverse of linkat's order.
    if (CreateHardLinkW(Native(newName).c_str(), Native(existing).c_str(), nullptr)) return {};
    return LastWindowsError();
}

bool NoHardLinks(const std::error_code& error) {
    // HardLink reports Win32 codes in this category; the same numbers as errno values would mean
    // other things.
    if (error.category() != std::system_category()) return false;
    switch (error.value()) {
        case ERROR_INVALID_FUNCTION:
        case ERROR_NOT_SUPPORTED:
        case ERROR_NOT_SAME_DEVICE:
        case ERROR_TOO_MANY_LINKS:
        case ERROR_ACCESS_DENIED:
            return true;
        default:
            return false;
    }
}

std::error_code RefuseReadOnly(const Path& path) {
    // Windows refuses to replace a read-only file only at the final move,
    // when the temporary copy exists; refuse before anything is written.
    const DWORD attributes = GetFileAttributesW(Native(path).c_str());
    // INVALID_FILE_ATTRIBUTES has all bits set, the read-only one too, so without the first test a
    // missing file would be refused as read-only.
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)) {
        return std::error_code(ERROR_ACCESS_DENIED, std::system_category());
    }
    return {};
}

long ProcessId() { return static_cast<long>(_getpid()); }

bool ProcessIsGone(long pid) {
    if (pid <= 0) return false;
    const HANDLE process =
        OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(pid));
    // ERROR_INVALID_PARAMETER says that no process has this id. Another error, such as a denied
    // access, leaves the process counted as running.
    if (process == nullptr) return GetLastError() == ERROR_INVALID_PARAMETER;
    DWORD exitCode = 0;
    // An ended process can still be opened while somebody holds a handle to it, so a successful
    // open does not prove that it runs.
    const bool ended = GetExitCodeProcess(process, &exitCode) && exitCode != STILL_ACTIVE;
    CloseHandle(process);
    return ended;
}

std::optional<FileIdentity> IdentityOf(const Path& path) {
    const HANDLE file =
        CreateFileW(Native(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    // The open above asks for no access rights, just for information, and shares everything, so it
    // does not get in the way of other programs. FILE_FLAG_BACKUP_SEMANTICS lets it open a folder
    // as well.
    if (file == INVALID_HANDLE_VALUE) return std::nullopt;
    BY_HANDLE_FILE_INFORMATION info{};
    const bool known = GetFileInformationByHandle(file, &info);
    CloseHandle(file);
    if (!known) return std::nullopt;
    FileIdentity identity;
    // The high half is widened before the shift, since shifting a 32-bit value by 32 is undefined.
    // A high half of 1 and a low half of 5 make 4294967301.
    identity.Size = (static_cast<std::uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
    identity.ModifiedNs = static_cast<std::int64_t>(
        ((static_cast<std::uint64_t>(info.ftLastWriteTime.dwHighDateTime) << 32) |
         info.ftLastWriteTime.dwLowDateTime) *
        100);
    identity.Device = info.dwVolumeSerialNumber;
    identity.Inode = (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
    return identity;
}

#endif

}  // namespace korvat::files::platform
