// The checked steps of the file layer over C streams.

#include "filesystem/checked_steps.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <new>
#include <stdexcept>
#include <vector>

#include "base/errors.h"
#include "concurrency/run_in_parallel.h"
#include "filesystem/platform_files.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace korvat::files::detail {
namespace {

// The system's description of an error, as UTF-8.
std::string Describe(const std::error_code& error) {
#ifdef _WIN32
    // Windows describes its own errors in the user's language and code page.
    if (error.category() == std::system_category()) {
        // With ALLOCATE_BUFFER the call stores the address of a buffer it allocates here, hence
        // the cast below; the buffer must go back through LocalFree.
        wchar_t* text = nullptr;
        const DWORD length =
            FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                               FORMAT_MESSAGE_IGNORE_INSERTS,
                           nullptr, static_cast<DWORD>(error.value()), 0,
                           reinterpret_cast<wchar_t*>(&text), 0, nullptr);
        if (length != 0 && text != nullptr) {
            std::wstring wide(text, length);
            LocalFree(text);
            while (!wide.empty() && (wide.back() == L'\n' || wide.back() == L'\r')) wide.pop_back();
            return PathText(Path(wide));  // the path type converts to UTF-8
        }
    }
#endif
    // Also reached on Windows, for errors of the generic category such as ErrnoCode makes, and
    // when the system has no text for the error.
    return error.message();
}

// A step that failed without setting errno must still yield an error: an empty code would pass for
// success in Checked. Callers clear errno first, so that an older error is not reported.
std::error_code LastErrno(std::error_code fallback = ErrnoCode(EIO)) {
    return errno != 0 ? ErrnoCode(errno) : fallback;
}

// A buffer of `size` bytes, or the read's error when memory runs out.
void Grow(std::string& bytes, std::size_t size, const Path& shown) {
    // Both exceptions become an ordinary read error that names the user's file. The old contents
    // stay in place until the larger buffer is complete.
    try {
        if (size <= bytes.capacity()) {
            bytes.resize(size);
            return;
        }
        std::string larger = ZeroedFileBuffer(size);
        std::copy(bytes.begin(), bytes.end(), larger.begin());
        bytes.swap(larger);
    } catch (const std::bad_alloc&) {
        Throw("read", shown, ErrnoCode(ENOMEM));
    } catch (const std::length_error&) {
        Throw("read", shown, ErrnoCode(ENOMEM));
    }
}

}  // namespace

std::error_code ErrnoCode(int value) { return std::error_code(value, std::generic_category()); }

// The action and the reason are passed on separately besides the full message.
void Throw(const char* action, const Path& shown, const std::error_code& error) {
    const std::string reason = Describe(error);
    throw StepError(std::string("Cannot ") + action + " file " + MessagePath(shown) + ": " + reason,
                    action, reason);
}

// Steps that open files or change names report refused access, the rest an input/output error.
std::error_code InjectedError(Operation operation) {
    switch (operation) {
        case Operation::Open:
        case Operation::Create:
        case Operation::Rename:
        case Operation::Remove:
        case Operation::Link:
            return ErrnoCode(EACCES);
        default:
            return ErrnoCode(EIO);
    }
}

// Covers the paths on which Close never ran, such as an exception between steps; Close clears
// file_, so the stream is not closed twice.
Stream::~Stream() {
    if (file_ != nullptr) std::fclose(file_);
}

void Stream::OpenForUpdate(const Path& path) {
    Checked(Operation::Open, "open", shown_, [&] {
        std::error_code error;
        file_ = platform::OpenRegularFile(path, true, error);
        return error;
    });
}

void Stream::CreateNew(const Path& path, const std::optional<Path>& replaced) {
    Checked(Operation::Create, "create", shown_, [&] {
        std::error_code error;
        file_ = platform::CreateNewFile(path, replaced, error);
        return error;
    });
}

// Not a counted step, so the test seam cannot fail it. The 64-bit calls are there for offsets past
// 2 GB on Windows, where long has 32 bits.
void Stream::Seek(std::uint64_t offset) {
    errno = 0;
#ifdef _WIN32
    const int result = _fseeki64(file_, static_cast<__int64>(offset), SEEK_SET);
#else
    const int result = fseeko(file_, static_cast<off_t>(offset), SEEK_SET);
#endif
    if (result != 0) Throw("write", shown_, LastErrno(ErrnoCode(EINVAL)));
}

void Stream::WriteAll(std::string_view bytes) {
    Checked(Operation::Write, "write", shown_, [&] {
        errno = 0;
        // A short count is a failure even if some bytes went out. Empty input succeeds, as 0
        // equals 0.
        if (std::fwrite(bytes.data(), 1, bytes.size(), file_) == bytes.size())
            return std::error_code();
        return LastErrno();
    });
}

// The order matters: the sync can cover only what the stream's buffer has already handed to the
// system. A durable flush counts as two operations, though both report "flush".
void Stream::Flush(Durability durability) {
    Checked(Operation::Flush, "flush", shown_, [&] {
        errno = 0;
        return std::fflush(file_) == 0 ? std::error_code() : LastErrno();
    });
    if (durability == Durability::Durable)
        Checked(Operation::SyncFile, "flush", shown_, [&] { return platform::SyncToDisk(file_); });
}

// Needs an open stream. file_ is cleared first so that the destructor leaves the stream alone when
// this throws. Checked is not used because it would throw an injected error before fclose ran;
// here the error waits until the stream is released.
void Stream::Close() {
    std::FILE* file = file_;
    file_ = nullptr;
    const bool injected = ShouldFail(Operation::Close);
    errno = 0;
    const bool closed = std::fclose(file) == 0;
    if (injected) Throw("close", shown_, InjectedError(Operation::Close));
    if (!closed) Throw("close", shown_, LastErrno());
}

WholeFileReader::~WholeFileReader() {
    if (descriptor_ >= 0) (void)platform::CloseDescriptor(descriptor_);
}

// Also fills reportedSize_, which both ways of reading start from, so this comes first.
void WholeFileReader::Open(const Path& path) {
    Checked(Operation::Open, "open", shown_, [&] {
        std::error_code error;
        descriptor_ = platform::OpenRegularDescriptor(path, false, reportedSize_, error);
        return error;
    });
}

std::string WholeFileReader::ReadToEnd() {
    std::string bytes;
    Checked(Operation::Read, "read", shown_, [&] {
        // One byte more than reported, so that a file of the reported size
        // ends in one short read; a file that holds more (procfs reports 0)
        // grows the buffer until a read finds nothing more.
        const std::size_t reported =
            static_cast<std::size_t>(std::min<std::uint64_t>(reportedSize_, SIZE_MAX - 1));
        // The cap on `reported` keeps this sum from overflowing.
        Grow(bytes, reported + 1, shown_);
        std::size_t have = 0;
        for (;;) {
            const std::size_t room = bytes.size() - have;
            std::size_t got = 0;
            if (const std::error_code error =
                    platform::ReadSome(descriptor_, bytes.data() + have, room, got))
                return error;
            have += got;
            // A short read alone does not prove the end, only one that stops exactly at the
            // reported size; otherwise reading goes on until nothing comes. A file reported as 0
            // that holds 5000 bytes is read into buffers of 1, 4096 and 8192 bytes, and a last
            // empty read ends it.
            if (got == 0 || (got < room && have == reported)) break;  // the end of the file
            if (have == bytes.size())
                Grow(bytes, std::max<std::size_t>(bytes.size() * 2, 4096), shown_);
        }
        // Drops the spare byte and whatever else was not filled.
        bytes.resize(have);
        return std::error_code();
    });
    return bytes;
}

namespace {

// Files smaller than this are read as ReadToEnd reads them; a piece read on
// a thread of its own is at least this large.
constexpr std::uint64_t kImageFrom = std::uint64_t{1} << 20;
constexpr std::size_t kLeastPiece = std::size_t{1} << 20;

}  // namespace

// Reads a large file in pieces by offset, on several threads, straight into one buffer, then
// checks that the size still holds. Any mismatch sets inTurn, and the file is read again from its
// start by ReadToEnd. Owner keeps the memory behind Bytes alive.
FileImage WholeFileReader::ReadImage(unsigned threads) {
    const std::uint64_t reported = reportedSize_;
    // Small files, and files that change size while they are read, are read
    // in turn to their end.
    bool inTurn = reported < kImageFrom;
    FileImage image;
    if (!inTurn) {
        Checked(Operation::Read, "read", shown_, [&] {
            // Leaves room for the extra byte allocated below.
            if (reported >= SIZE_MAX) return ErrnoCode(ENOMEM);
            const auto size = static_cast<std::size_t>(reported);
            std::shared_ptr<char[]> buffer;
            try {
                buffer.reset(new char[size + 1]);  // uninitialized: every byte is read into
            } catch (const std::bad_alloc&) {
                return ErrnoCode(ENOMEM);
            }
            platform::PreferLargePages(buffer.get(), size + 1);
            // 2.5 MiB on 8 threads makes 2 pieces, 5.5 MiB on 4 threads makes 4. Zero threads
            // still gives one piece.
            const std::size_t pieces =
                std::clamp<std::size_t>(size / kLeastPiece, 1, std::max(1u, threads));
            std::vector<std::size_t> read(pieces);
            std::vector<std::error_code> errors(pieces);
            // The last piece takes the remainder: 10 bytes in 3 pieces would split at 0, 3 and 6,
            // the last holding 4.
            const auto start = [&](std::size_t piece) { return size / pieces * piece; };
            const auto end = [&](std::size_t piece) {
                return piece + 1 == pieces ? size : start(piece + 1);
            };
            // Each piece writes only its own range and its own elements of `read` and `errors`, so
            // no lock is needed. The test seam counts the whole parallel read as one operation.
            RunInParallel(pieces, threads, [&](std::size_t piece) {
                read[piece] =
                    platform::ReadAt(descriptor_, start(piece), buffer.get() + start(piece),
                                     end(piece) - start(piece), errors[piece]);
            });
            for (std::size_t piece = 0; piece < pieces; ++piece) {
                if (errors[piece]) return errors[piece];
                // A piece that came back short means the file has shrunk.
                inTurn |= read[piece] != end(piece) - start(piece);
            }
            // A byte past the size taken: the file has grown since.
            std::error_code error;
            if (!inTurn)
                inTurn = platform::ReadAt(descriptor_, size, buffer.get() + size, 1, error) != 0;
            if (error) return error;
            // Taken before the buffer is moved, and without the probe byte. If inTurn is set, both
            // fields are replaced below.
            image.Bytes = std::string_view(buffer.get(), size);
            image.Owner = std::move(buffer);
            return std::error_code();
        });
    }
    if (inTurn) {
        // Reads at an offset may have moved the file's position (Windows).
        if (reported >= kImageFrom) {
            if (const std::error_code error = platform::SeekToStart(descriptor_))
                Throw("read", shown_, error);
        }
        // Counts as another read operation. The string is held by a shared pointer, so moving that
        // pointer into Owner leaves the viewed bytes where they are.
        auto bytes = std::make_shared<std::string>(ReadToEnd());
        image.Bytes = *bytes;
        image.Owner = std::move(bytes);
    }
    return image;
}

// Same order as Stream::Close: forget the descriptor, release it, then report, with an injected
// error taking precedence over a real one.
void WholeFileReader::Close() {
    const int descriptor = descriptor_;
    descriptor_ = -1;
    const bool injected = ShouldFail(Operation::Close);
    const std::error_code error = platform::CloseDescriptor(descriptor);
    if (injected) Throw("close", shown_, InjectedError(Operation::Close));
    if (error) Throw("close", shown_, error);
}

}  // namespace korvat::files::detail
