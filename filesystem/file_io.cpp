// The file layer: reading, writing in place, names and identities. The safe
// save is in safe_write.cpp, the system calls in platform_files.cpp.

#include "filesystem/file_io.h"

#include <cerrno>
#include <cstdio>
#include <random>

#include "base/errors.h"
#include "filesystem/checked_steps.h"
#include "filesystem/platform_files.h"

namespace korvat::files {
namespace {

namespace fs = std::filesystem;
using detail::ErrnoCode;

// A chain of 40 links still resolves: the loop in ResolveLinks runs 41 times, and its last pass
// finds the end of that chain. A 41st link gives ELOOP.
constexpr int kMaxLinkHops = 40;  // as the system's own limit

}  // namespace

std::string PathText(const Path& path) {
    // u8string() yields char8_t, which does not convert to std::string, so the bytes are copied
    // over one by one.
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

std::string MessagePath(const Path& path) {
    std::string shown;
    for (const char ch : PathText(path)) {
        // Where char is signed, the bytes of a Cyrillic letter are negative and would pass the
        // test below 0x20; the cast keeps them readable.
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c == 0x7F) {
            // Room for the backslash, the x, two digits and the final zero: a line feed becomes
            // \x0A.
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
            shown += escaped;
        } else {
            shown += ch;
        }
    }
    return shown;
}

Path ResolveLinks(const Path& path) {
    Path current = path;
    for (int hops = 0; hops <= kMaxLinkHops; ++hops) {
        std::error_code error;
        // A missing file or a failed status is no symlink either, so the path reached so far is
        // returned and the caller's own open reports the trouble.
        if (!fs::is_symlink(fs::symlink_status(current, error))) return current;
        const Path link = fs::read_symlink(current, error);
        if (error) detail::Throw("open", path, error);
        // A relative link counts from the folder that holds the link, not from the working
        // directory: /a/b/link pointing to ../c gives /a/b/../c.
        current = link.is_absolute() ? link : current.parent_path() / link;
    }
    detail::Throw("open", path, ErrnoCode(ELOOP));
}

bool FileExists(const Path& path) {
    std::error_code error;
    // A link whose target is missing counts as absent, and so does a path that cannot be examined.
    return fs::exists(path, error);
}

bool CanCreateFileIn(const Path& folder) {
    std::random_device random;
    // Another name is tried only where one by chance exists already.
    for (int attempt = 0; attempt < 8; ++attempt) {
        char name[40];
        std::snprintf(name, sizeof name, ".Korvat_Editor-probe-%08x%08x", random(), random());
        const Path probe = folder / name;
        const std::error_code error = platform::CreateEmptyFile(probe);
        if (!error) {
            (void)platform::RemoveFile(probe);
            return true;
        }
        // Any other error, such as a missing folder or a denied permission, would meet the next
        // name too.
        if (error != std::errc::file_exists) return false;
    }
    return false;
}

std::string ReadWholeFile(const Path& path) {
    detail::WholeFileReader file(path);
    file.Open(path);
    std::string bytes = file.ReadToEnd();
    file.Close();
    return bytes;
}

FileImage ReadFileImage(const Path& path, unsigned threads) {
    detail::WholeFileReader file(path);
    file.Open(path);
    FileImage image = file.ReadImage(threads);
    file.Close();
    return image;
}

std::string ZeroedFileBuffer(std::size_t size) {
    std::string bytes;
    bytes.reserve(size);
    // The advice must come between the two steps: reserve fixes the address without filling the
    // memory, while resize writes the zeros and so brings the pages in.
    platform::PreferLargePages(bytes.data(), bytes.capacity());
    bytes.resize(size);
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
    WriteOptions options;
    options.backup = backup;
    SafeWriteFile(target, bytes, options);
}

void WriteAt(const Path& path, std::uint64_t offset, std::string_view bytes) {
    detail::Stream stream(path);
    stream.OpenForUpdate(path);
    stream.Seek(offset);
    stream.WriteAll(bytes);
    stream.Flush(Durability::Durable);
    stream.Close();
}

std::optional<std::uint64_t> FileSize(const Path& path) {
    std::error_code error;
    const std::uintmax_t size = fs::file_size(path, error);
    if (error) return std::nullopt;
    // An empty file gives 0, which a caller must keep apart from nullopt.
    return static_cast<std::uint64_t>(size);
}

std::optional<FileIdentity> IdentityOf(const Path& path) { return platform::IdentityOf(path); }

}  // namespace korvat::files
