#include "filesystem/temporary_files.h"

#include <atomic>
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
    if (cut > 0 && stem[cut] >= 0xDC00 && stem[cut] <= 0xDFFF) --cut;  // a surrogate pair stays whole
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

bool ParseNumber(const Native& text, std::size_t& at, unsigned long long& value) {
    const std::size_t start = at;
    value = 0;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9' && at - start < 20) {
        value = value * 10 + static_cast<unsigned long long>(text[at] - '0');
        ++at;
    }
    return at > start;
}

// The process id in "<stem>.tmp-<pid>-<n>", or nothing when `name` is not a
// temporary name of `stem`.
std::optional<long> TemporaryOwner(const Native& name, const Native& stem) {
    const Native prefix = stem + kMarker;
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) return std::nullopt;
    std::size_t at = prefix.size();
    unsigned long long pid = 0;
    unsigned long long counter = 0;
    if (!ParseNumber(name, at, pid) || at >= name.size() || name[at] != '-') return std::nullopt;
    ++at;
    if (!ParseNumber(name, at, counter) || at != name.size()) return std::nullopt;
    if (pid == 0 || pid > 0x7FFFFFFF) return std::nullopt;
    return static_cast<long>(pid);
}

}  // namespace

namespace detail {

Path TemporaryNameBeside(const Path& path) {
    static std::atomic<unsigned> counter{0};
    const Native start = TemporaryStem(path) + kMarker +
                         Digits(static_cast<unsigned long long>(platform::ProcessId())) + Native::value_type('-');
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
    const Native stem = TemporaryStem(path);
    const Path folder = path.parent_path().empty() ? Path(".") : path.parent_path();
    const long self = platform::ProcessId();
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const Native name = it->path().filename().native();
        const std::optional<long> owner = TemporaryOwner(name, stem);
        if (!owner || *owner == self || !platform::ProcessIsGone(*owner)) continue;
        std::error_code kindError;
        if (!fs::is_regular_file(fs::symlink_status(it->path(), kindError))) continue;
        std::error_code ignored;
        fs::remove(it->path(), ignored);
    }
}

}  // namespace korvat::files
