#include "filesystem/temporary_files.h"

#include <atomic>
#include <map>
#include <set>
#include <system_error>

#include "filesystem/platform_files.h"

namespace korvat::files {
namespace {

namespace fs = std::filesystem;
using Native = Path::string_type;

// Longest name a file may have, and the room the suffix
// ".tmp-<10 digits>-<10 digits>" needs.
constexpr std::size_t kNameLimit = 255;
constexpr std::size_t kSuffixRoom = 27;
const Native::value_type kMarker[] = {'.', 't', 'm', 'p', '-', 0};

// The file's name as the start of its temporary names, cut where the whole
// would be too long (never inside a character).
Native TemporaryStem(const Path& path) {
    Native stem = path.filename().native();
    if (stem.size() + kSuffixRoom <= kNameLimit) return stem;
    std::size_t cut = kNameLimit - kSuffixRoom;
#ifdef _WIN32
    if (cut > 0 && stem[cut] >= 0xDC00 && stem[cut] <= 0xDFFF)
        --cut;  // a surrogate pair stays whole
#else
    while (cut > 0 && (static_cast<unsigned char>(stem[cut]) & 0xC0) == 0x80) --cut;  // UTF-8
#endif
    stem.resize(cut);
    return stem;
}

Native Digits(unsigned long long value) {
    const std::string text = std::to_string(value);
    return Native(text.begin(), text.end());
}

// The digits that end `text` before `end` (at most 20), as a number; `end`
// moves to their start.
bool ParseNumberBefore(const Native& text, std::size_t& end, unsigned long long& value) {
    const auto digitBefore = [&](std::size_t at) {
        return at > 0 && text[at - 1] >= '0' && text[at - 1] <= '9';
    };
    std::size_t start = end;
    while (end - start < 20 && digitBefore(start)) --start;
    if (start == end || digitBefore(start)) return false;
    value = 0;
    for (std::size_t at = start; at < end; ++at) {
        value = value * 10 + static_cast<unsigned long long>(text[at] - '0');
    }
    end = start;
    return true;
}

// A temporary name "<stem>.tmp-<pid>-<n>" taken apart.
struct TemporaryName {
    Native Stem;
    long Owner = 0;  // the process id
};

std::optional<TemporaryName> SplitTemporaryName(const Native& name) {
    std::size_t end = name.size();
    unsigned long long counter = 0;
    unsigned long long pid = 0;
    if (!ParseNumberBefore(name, end, counter) || end == 0 || name[end - 1] != '-')
        return std::nullopt;
    --end;
    if (!ParseNumberBefore(name, end, pid)) return std::nullopt;
    const Native marker(kMarker);
    if (end < marker.size() || name.compare(end - marker.size(), marker.size(), marker) != 0)
        return std::nullopt;
    if (pid == 0 || pid > 0x7FFFFFFF) return std::nullopt;
    return TemporaryName{name.substr(0, end - marker.size()), static_cast<long>(pid)};
}

Path FolderOf(const Path& path) {
    return path.parent_path().empty() ? Path(".") : path.parent_path();
}

// One scan of `folder`: removes each regular file there with a temporary name
// of one of `stems` whose process has ended.
void RemoveStaleIn(const Path& folder, const std::set<Native>& stems) {
    const long self = platform::ProcessId();
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::optional<TemporaryName> name =
            SplitTemporaryName(it->path().filename().native());
        if (!name || !stems.contains(name->Stem)) continue;
        if (name->Owner == self || !platform::ProcessIsGone(name->Owner)) continue;
        std::error_code kindError;
        if (!fs::is_regular_file(fs::symlink_status(it->path(), kindError))) continue;
        std::error_code ignored;
        fs::remove(it->path(), ignored);
    }
}

}  // namespace

namespace detail {

Path TemporaryNameBeside(const Path& path) {
    static std::atomic<unsigned> counter{0};
    const Native start = TemporaryStem(path) + kMarker +
                         Digits(static_cast<unsigned long long>(platform::ProcessId())) +
                         Native::value_type('-');
    // A name left by an earlier process that had this one's id is skipped.
    Path unique;
    std::error_code ignored;
    do {
        unique = path.parent_path() / Path(start + Digits(++counter));
    } while (fs::exists(fs::symlink_status(unique, ignored)));
    return unique;
}

}  // namespace detail

void RemoveStaleTemporaries(const Path& file) {
    Path path;
    try {
        path = ResolveLinks(file);  // saves write beside the file a link points to
    } catch (const std::exception&) {
        return;
    }
    RemoveStaleIn(FolderOf(path), {TemporaryStem(path)});
}

void RemoveStaleTemporaries(std::span<const Path> files) {
    std::map<Path, std::set<Native>> stemsByFolder;
    for (const Path& file : files) stemsByFolder[FolderOf(file)].insert(TemporaryStem(file));
    for (const auto& [folder, stems] : stemsByFolder) RemoveStaleIn(folder, stems);
}

}  // namespace korvat::files
