/*
 * Keeps dated copies of a file in one folder per full path and finds them again from the names on
 * disk, with no other index. Keep, Prune and Of all go through FolderOf, and the Lookup they pass
 * decides whether a missing folder is made and whether an unreadable path.txt throws or is passed
 * over. VersionOf goes the other way, from a version back to the path stored beside it. Keep
 * removes nothing; holding the number down takes a separate call of Prune.
 */
#include "workspace/earlier_versions.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <system_error>

#include "base/errors.h"
#include "filesystem/file_io.h"

namespace korvat {
namespace {

constexpr const char* kVersionsFolder = "versions";
constexpr const char* kPathFile = "path.txt";
// "2027-01-03 08-45-12": the part of a version's name that says when.
constexpr std::size_t kStampLength = 19;
constexpr int kMostFoldersOfAHash = 64;

// Gives the spellings of one path a single form, since the hash and path.txt are compared as text:
// /a/b/../c.gxt becomes /a/c.gxt. Symbolic links are not resolved, so a file reached through one
// has a folder of its own.
std::filesystem::path FullPath(const std::filesystem::path& file) {
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(file, error);
    return (error ? file : absolute).lexically_normal();
}

// FNV-1a, 64 bits, of the full path's UTF-8: a folder name of 16 hex digits.
std::string HashName(const std::string& text) {
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    // The constants and the order, XOR before multiply, decide the folder names already on disk; a
    // change here would leave kept versions unfound. The cast keeps bytes above 127 from being
    // sign-extended into the upper bits where char is signed.
    for (const char c : text) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3ULL;
    }
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
    return hex;
}

std::string Stamp(std::chrono::system_clock::time_point when) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &seconds);
#else
    localtime_r(&seconds, &local);
#endif
    char text[32];
    // Year first and fields of fixed width, so that names sort by the time they show. Windows
    // allows no colon in a file name, hence the hyphens that WhenOf turns back.
    std::strftime(text, sizeof text, "%Y-%m-%d %H-%M-%S", &local);
    return text;
}

std::filesystem::path PathOfUtf8(std::string_view text) {
    // A path built from char8_t text is read as UTF-8; from plain char, Windows would take it in
    // the native narrow encoding.
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

// Whether a file name is a version's: it starts with a stamp.
bool IsVersionName(const std::string& name) {
    // A '0' here stands for any digit, and the other characters must match exactly. The shape is
    // tested, not the calendar: month 99 would pass.
    constexpr std::string_view kShape = "0000-00-00 00-00-00";
    if (name.size() <= kStampLength) return false;
    for (std::size_t i = 0; i < kStampLength; ++i) {
        const bool digit = name[i] >= '0' && name[i] <= '9';
        if (kShape[i] == '0' ? !digit : name[i] != kShape[i]) return false;
    }
    // The length test above makes this index valid. A space begins the file's name, a hyphen the
    // number of a further version in the same second; the space sorts before the hyphen, which
    // puts the unnumbered one first.
    return name[kStampLength] == ' ' || name[kStampLength] == '-';
}

// "2027-01-03 08-45-12" as "2027-01-03 08:45:12".
std::string WhenOf(const std::string& name) {
    std::string when = name.substr(0, kStampLength);
    // Positions 13 and 16 are the hyphens within the time, so the name must have passed
    // IsVersionName first.
    when[13] = ':';
    when[16] = ':';
    return when;
}

std::vector<std::filesystem::path> VersionFilesIn(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> found;
    std::error_code error;
    // A failure to open or advance the listing ends it with what was found so far; an entry whose
    // type cannot be read is merely skipped.
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        std::error_code ignored;
        if (it->is_regular_file(ignored) && IsVersionName(files::PathText(it->path().filename())))
            found.push_back(it->path());
    }
    // The stamp sorts by time; a second version of the same second after the first.
    std::sort(found.begin(), found.end());
    return found;
}

// The path a folder's versions are of; nullopt when it names none (a save
// killed between making the folder and writing the name). Throws GxtError
// when the name is there but cannot be read.
std::optional<std::string> StoredPath(const std::filesystem::path& folder) {
    const auto file = folder / kPathFile;
    if (!files::FileExists(file)) return std::nullopt;
    std::string text = files::ReadWholeFile(file);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    return text;
}

// The same for a lookup, which never fails: a name that cannot be read is
// taken for another file's.
std::optional<std::string> StoredPathOrOther(const std::filesystem::path& folder) {
    try {
        return StoredPath(folder);
    } catch (const GxtError&) {
        // Empty text, unlike nullopt, says that the folder is taken: FolderOf goes on to the next
        // one, and VersionOf answers nullopt.
        return std::string();
    }
}

}  // namespace

EarlierVersions::EarlierVersions(const std::filesystem::path& dataDir)
    : root_(dataDir.empty() ? std::filesystem::path() : dataDir / kVersionsFolder) {}

std::filesystem::path EarlierVersions::FolderOf(const std::filesystem::path& file,
                                                Lookup lookup) const {
    const bool create = lookup == Lookup::Make;
    if (!Active()) return {};
    const std::string full = files::PathText(FullPath(file));
    const std::string hash = HashName(full);
    // Tries the bare hash, then "-2" up to "-64". If the first folder holds another path and "-2"
    // does not exist, Make creates "-2", while a lookup stops there and finds nothing.
    for (int n = 1; n <= kMostFoldersOfAHash; ++n) {
        auto folder = root_ / (n == 1 ? hash : hash + "-" + std::to_string(n));
        std::error_code error;
        const bool exists = std::filesystem::is_directory(folder, error);
        // With Make an unreadable path.txt throws; passing over it could start a second folder for
        // a file that already has one.
        const auto stored = !exists                         ? std::nullopt
                            : lookup == Lookup::FindQuietly ? StoredPathOrOther(folder)
                                                            : StoredPath(folder);
        if (stored && *stored == full) return folder;
        if (stored) continue;  // another path of the same hash
        if (!create) {
            // A folder without a path.txt does not end the search, as the file's own may bear a
            // higher number; a missing folder does, because Make takes the first free one.
            if (exists) continue;
            return {};
        }
        // A new folder, or one whose path.txt a killed save never wrote.
        std::filesystem::create_directories(folder, error);
        if (error)
            throw GxtError("Cannot create folder " + files::MessagePath(folder) + ": " +
                           error.message());
        // The name is written before the folder is returned, so no version is put into a folder
        // that does not yet say whose it is.
        files::SafeWriteFile(folder / kPathFile, full + "\n");
        return folder;
    }
    if (!create) return {};
    throw GxtError("Cannot keep another version of " + files::MessagePath(file) + " in " +
                   files::MessagePath(root_));
}

std::filesystem::path EarlierVersions::Keep(const std::filesystem::path& file,
                                            std::string_view bytes,
                                            std::chrono::system_clock::time_point when) const {
    const std::filesystem::path folder = FolderOf(file, Lookup::Make);
    const std::string stamp = Stamp(when);
    const std::string name = files::PathText(file.filename());
    std::filesystem::path version = folder / PathOfUtf8(stamp + " " + name);
    // Counting starts at 2 because the first version of a second bears no number; existing
    // versions are stepped over, not replaced.
    for (int n = 2; files::FileExists(version); ++n) {
        std::string numbered = stamp;
        numbered += '-';
        numbered += std::to_string(n);
        numbered += ' ';
        numbered += name;
        version = folder / PathOfUtf8(numbered);
    }
    files::SafeWriteFile(version, bytes);
    return version;
}

void EarlierVersions::Prune(const std::filesystem::path& file) const {
    const std::filesystem::path folder = FolderOf(file, Lookup::Find);
    if (folder.empty()) return;
    const std::vector<std::filesystem::path> kept = VersionFilesIn(folder);
    // The list runs oldest first: of 23 versions, 0, 1 and 2 are removed. Adding kKept to i avoids
    // size() - kKept, which would wrap around to a huge unsigned number with fewer than 20.
    for (std::size_t i = 0; i + kKept < kept.size(); ++i) files::RemoveFile(kept[i]);
}

std::vector<EarlierVersion> EarlierVersions::Of(const std::filesystem::path& file) const {
    std::vector<EarlierVersion> versions;
    const std::filesystem::path folder = FolderOf(file, Lookup::FindQuietly);
    if (folder.empty()) return versions;
    const std::vector<std::filesystem::path> kept = VersionFilesIn(folder);
    for (auto it = kept.rbegin(); it != kept.rend(); ++it) {
        EarlierVersion version;
        version.File = *it;
        version.When = WhenOf(files::PathText(it->filename()));
        // A version whose size cannot be had is still listed, with size 0.
        version.Size = files::FileSize(*it).value_or(0);
        versions.push_back(std::move(version));
    }
    return versions;
}

bool EarlierVersions::IsVersion(const std::filesystem::path& file) const {
    return VersionOf(file).has_value();
}

std::optional<std::filesystem::path> EarlierVersions::VersionOf(
    const std::filesystem::path& file) const {
    if (!Active()) return std::nullopt;
    const std::filesystem::path full = FullPath(file);
    const std::filesystem::path folder = full.parent_path();
    // A version lies exactly one folder below root_, so files directly in root_ or deeper down are
    // none.
    if (folder.parent_path() != FullPath(root_)) return std::nullopt;
    if (!IsVersionName(files::PathText(full.filename()))) return std::nullopt;
    // The answer rests on path.txt alone: the folder's hash is not compared, nor is the version
    // itself looked for on disk.
    const auto stored = StoredPathOrOther(folder);
    if (!stored || stored->empty()) return std::nullopt;
    return PathOfUtf8(*stored);
}

}  // namespace korvat
