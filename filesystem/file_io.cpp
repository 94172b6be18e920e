// The file layer: C stdio with every step checked, std::filesystem for names.
// Each counted step may be failed by the test seam (fault_points.h); an
// injected failure carries the error the system would give for that step.

#include "filesystem/file_io.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <new>
#include <stdexcept>
#include <system_error>

#include "filesystem/errors.h"
#include "filesystem/fault_points.h"

#ifdef _WIN32
#include <io.h>
#include <process.h>
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace korvat::files {
namespace {

namespace fs = std::filesystem;
using testing::Operation;

// The system's description of an error, as UTF-8.
std::string Describe(const std::error_code& error) {
#ifdef _WIN32
    // Windows describes its own errors in the user's language and code page.
    if (error.category() == std::system_category()) {
        wchar_t* text = nullptr;
        const DWORD length = FormatMessageW(
            FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
            nullptr, static_cast<DWORD>(error.value()), 0, reinterpret_cast<wchar_t*>(&text), 0,
            nullptr);
        if (length != 0 && text != nullptr) {
            std::wstring wide(text, length);
            LocalFree(text);
            while (!wide.empty() && (wide.back() == L'\n' || wide.back() == L'\r')) wide.pop_back();
            return PathText(Path(wide));  // the path type converts to UTF-8
        }
    }
#endif
    return error.message();
}

[[noreturn]] void Throw(const char* action, const Path& path, const std::error_code& error) {
    throw GxtError(std::string("Cannot ") + action + " file " + PathText(path) + ": " +
                   Describe(error));
}

std::error_code ErrnoCode(int value) { return std::error_code(value, std::generic_category()); }

// The error a step reports when the seam fails it: what the system would say.
std::error_code InjectedError(Operation operation) {
    switch (operation) {
        case Operation::Open:
        case Operation::Create:
        case Operation::Rename:
        case Operation::Remove: return ErrnoCode(EACCES);
        default: return ErrnoCode(EIO);
    }
}

// Runs one counted step. `step` returns the system's error, empty on success.
template <class Step>
void Checked(Operation operation, const char* action, const Path& path, Step step) {
    if (detail::ShouldFail(operation)) Throw(action, path, InjectedError(operation));
    const std::error_code error = step();
    if (error) Throw(action, path, error);
}

std::error_code LastErrno(std::error_code fallback = ErrnoCode(EIO)) {
    return errno != 0 ? ErrnoCode(errno) : fallback;
}

// An open C stream; closed without a check if the checked Close never ran.
class Stream {
public:
    Stream() = default;
    Stream(const Stream&) = delete;
    Stream& operator=(const Stream&) = delete;
    ~Stream() {
        if (file_ != nullptr) std::fclose(file_);
    }

    void Open(const Path& path, Operation operation, const char* action, const char* mode) {
        path_ = path;
        Checked(operation, action, path, [&] {
            // Some systems open a folder as a file and fail only at the
            // first read; a folder is never a file to open, anywhere.
            std::error_code status;
            if (fs::is_directory(path, status)) return ErrnoCode(EISDIR);
            errno = 0;
            file_ = OpenFile(path, mode);
            return file_ != nullptr ? std::error_code() : LastErrno(ErrnoCode(ENOENT));
        });
    }

    void ReadExactly(char* buffer, std::size_t size) {
        Checked(Operation::Read, "read", path_, [&] {
            errno = 0;
            if (std::fread(buffer, 1, size, file_) == size) return std::error_code();
            return std::ferror(file_) ? LastErrno() : ErrnoCode(ENODATA);
        });
    }

    void Seek(std::uint64_t offset) {
        errno = 0;
#ifdef _WIN32
        const int result = _fseeki64(file_, static_cast<__int64>(offset), SEEK_SET);
#else
        const int result = fseeko(file_, static_cast<off_t>(offset), SEEK_SET);
#endif
        if (result != 0) Throw("write", path_, LastErrno(ErrnoCode(EINVAL)));
    }

    void WriteAll(std::string_view bytes) {
        Checked(Operation::Write, "write", path_, [&] {
            errno = 0;
            if (std::fwrite(bytes.data(), 1, bytes.size(), file_) == bytes.size()) {
                return std::error_code();
            }
            return LastErrno();
        });
    }

    // Pushes the data through the library and the system's caches to the disk.
    void FlushToDisk() { Flush(Durability::Durable); }

    // Hands the data to the system; Durable also waits until the disk has it.
    void Flush(Durability durability) {
        Checked(Operation::Flush, "flush", path_, [&] {
            errno = 0;
            if (std::fflush(file_) != 0) return LastErrno();
            if (durability == Durability::CacheOnly) return std::error_code();
#ifdef _WIN32
            if (_commit(_fileno(file_)) != 0) return LastErrno();
#else
            if (fsync(fileno(file_)) != 0) return LastErrno();
#endif
            return std::error_code();
        });
    }

    // A failed close still releases the stream, as fclose does.
    void Close() {
        std::FILE* file = file_;
        file_ = nullptr;
        const bool injected = detail::ShouldFail(Operation::Close);
        errno = 0;
        const bool closed = std::fclose(file) == 0;
        if (injected) Throw("close", path_, InjectedError(Operation::Close));
        if (!closed) Throw("close", path_, LastErrno());
    }

private:
    static std::FILE* OpenFile(const Path& path, const char* mode) {
#ifdef _WIN32
        const std::wstring wideMode(mode, mode + std::char_traits<char>::length(mode));
        return _wfopen(path.c_str(), wideMode.c_str());
#else
        return std::fopen(path.c_str(), mode);
#endif
    }

    std::FILE* file_ = nullptr;
    Path path_;
};

int ProcessId() {
#ifdef _WIN32
    return _getpid();
#else
    return static_cast<int>(getpid());
#endif
}

// A name beside `path` that no other save of this process uses.
Path UniqueNameBeside(const Path& path) {
    static std::atomic<unsigned> counter{0};
    Path unique = path;
    unique += ".tmp-" + std::to_string(ProcessId()) + "-" + std::to_string(++counter);
    return unique;
}

std::error_code MoveReplacing(const Path& from, const Path& to) {
#ifdef _WIN32
    if (MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        return {};
    }
    return std::error_code(static_cast<int>(GetLastError()), std::system_category());
#else
    std::error_code error;
    fs::rename(from, to, error);
    return error;
#endif
}

// A counted rename; returns the error instead of throwing, for rollbacks.
std::error_code CountedRename(const Path& from, const Path& to) {
    if (detail::ShouldFail(Operation::Rename)) return InjectedError(Operation::Rename);
    return MoveReplacing(from, to);
}

void RemoveQuietly(const Path& path) {
    std::error_code ignored;
    fs::remove(path, ignored);
}

void CreateWithBytes(const Path& path, std::string_view bytes, Durability durability) {
    Stream stream;
#ifdef _WIN32
    stream.Open(path, Operation::Create, "create", "wb");
#else
    stream.Open(path, Operation::Create, "create", "wbx");
#endif
    stream.WriteAll(bytes);
    stream.Flush(durability);
    stream.Close();
}

void CopyPermissions(const Path& from, const Path& to) {
    std::error_code error;
    const fs::file_status status = fs::status(from, error);
    if (error || !fs::exists(status)) return;
    fs::permissions(to, status.permissions(), error);
    if (error) Throw("create", to, error);
}

// A file the user may not write is not replaced, although on POSIX the
// folder alone would allow it: a save must fail there as it does on Windows.
void RequireWritableIfPresent(const Path& path) {
#ifndef _WIN32
    if (access(path.c_str(), F_OK) == 0 && access(path.c_str(), W_OK) != 0) {
        Throw("write", path, LastErrno(ErrnoCode(EACCES)));
    }
#else
    (void)path;
#endif
}

bool ExistsAsEntry(const Path& path) {
    std::error_code error;
    return fs::exists(fs::symlink_status(path, error));
}

// Backup with rollback: an old backup is set aside rather than deleted, so
// that every step up to the final replace can be undone.
void ReplaceKeepingBackup(const Path& real, const Path& temp, const Path& backupPath) {
    std::optional<Path> setAside;
    auto restoreSetAside = [&] {
        if (setAside) MoveReplacing(*setAside, backupPath);
    };
    if (ExistsAsEntry(backupPath)) {
        setAside = UniqueNameBeside(backupPath);
        if (CountedRename(backupPath, *setAside)) throw GxtError(kBackupFailedMessage);
    }
    if (CountedRename(real, backupPath)) {
        restoreSetAside();
        throw GxtError(kBackupFailedMessage);
    }
    if (const std::error_code error = CountedRename(temp, real)) {
        MoveReplacing(backupPath, real);
        restoreSetAside();
        Throw("replace", real, error);
    }
    // The save is complete; a set-aside file that cannot be removed only
    // costs disk space.
    if (setAside) RemoveQuietly(*setAside);
}

}  // namespace

std::string PathText(const Path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

Path ResolveLinks(const Path& path) {
    Path current = path;
    std::error_code error;
    for (int hops = 0; hops < 40 && fs::is_symlink(current, error); ++hops) {
        const Path link = fs::read_symlink(current, error);
        if (error) break;
        current = link.is_absolute() ? link : current.parent_path() / link;
    }
    return current;
}

bool FileExists(const Path& path) {
    std::error_code error;
    return fs::exists(path, error);
}

std::string ReadWholeFile(const Path& path) {
    Stream stream;
    stream.Open(path, Operation::Open, "open", "rb");
    std::error_code error;
    const std::uintmax_t size = fs::file_size(path, error);
    if (error) Throw("read", path, error);
    std::string bytes;
    try {
        bytes.resize(static_cast<std::size_t>(size));
    } catch (const std::bad_alloc&) {
        Throw("read", path, ErrnoCode(ENOMEM));
    } catch (const std::length_error&) {
        Throw("read", path, ErrnoCode(ENOMEM));
    }
    stream.ReadExactly(bytes.data(), bytes.size());
    stream.Close();
    return bytes;
}

std::optional<std::string> TryReadWholeFile(const Path& path) {
    try {
        return ReadWholeFile(path);
    } catch (const GxtError&) {
        return std::nullopt;
    }
}

void SafeWriteFile(const Path& target, std::string_view bytes,
                   const std::optional<BackupRequest>& backup) {
    SafeWriteFile(target, bytes, Durability::Durable, backup);
}

void SafeWriteFile(const Path& target, std::string_view bytes, Durability durability,
                   const std::optional<BackupRequest>& backup) {
    const Path real = ResolveLinks(target);
    if (backup) {
        std::error_code error;
        if (!fs::is_regular_file(real, error) || fs::equivalent(real, backup->backupPath, error)) {
            throw GxtError(kBackupFailedMessage);
        }
    }
#ifdef _WIN32
    // Windows refuses to replace a read-only file only at the final move, when
    // the temporary copy exists and has been made read-only too (and then
    // cannot be removed); refuse before anything is written.
    const DWORD attributes = GetFileAttributesW(real.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)) {
        Throw("replace", real, std::error_code(ERROR_ACCESS_DENIED, std::system_category()));
    }
#endif
    RequireWritableIfPresent(real);
    const Path temp = UniqueNameBeside(real);
    try {
        CreateWithBytes(temp, bytes, durability);
        CopyPermissions(real, temp);
        if (backup) {
            ReplaceKeepingBackup(real, temp, backup->backupPath);
        } else if (const std::error_code error = CountedRename(temp, real)) {
            Throw("replace", real, error);
        }
    } catch (...) {
        RemoveQuietly(temp);
        throw;
    }
}

void WriteAt(const Path& path, std::uint64_t offset, std::string_view bytes) {
    Stream stream;
    stream.Open(path, Operation::Open, "open", "r+b");
    stream.Seek(offset);
    stream.WriteAll(bytes);
    stream.FlushToDisk();
    stream.Close();
}

std::optional<std::uint64_t> FileSize(const Path& path) {
    std::error_code error;
    const std::uintmax_t size = fs::file_size(path, error);
    if (error) return std::nullopt;
    return static_cast<std::uint64_t>(size);
}

}  // namespace korvat::files
