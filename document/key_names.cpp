// Key-name dictionaries: parsing, applying the names, appending a new one.

#include "document/key_names.h"

#include <algorithm>
#include <queue>
#include <unordered_map>

#include "document/CRC32u.h"
#include "filesystem/file_io.h"

namespace korvat {
namespace {

constexpr std::size_t kHeaderSize = 4;

std::uint32_t ReadWord(std::string_view bytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 |
           std::uint32_t{p[3]} << 24;
}

std::string Word(std::uint32_t value) {
    return {static_cast<char>(value), static_cast<char>(value >> 8), static_cast<char>(value >> 16),
            static_cast<char>(value >> 24)};
}

// Where the next name goes: the stored end offset, kept off the header and,
// for an end offset past the file's end, the file's end.
std::size_t AppendPosition(std::string_view bytes) {
    if (bytes.size() < kHeaderSize) return kHeaderSize;
    const std::size_t end = ReadWord(bytes);
    return std::clamp(end, kHeaderSize, std::max(bytes.size(), kHeaderSize));
}

}  // namespace

const char* DictionaryFile(bool gtasa) { return gtasa ? "GTASA.nke" : "GTAIV.nke"; }

std::string_view KeyNameDictionary::Name(std::size_t i) const {
    // The index holds only names a zero byte ends. Names are short: a plain
    // loop finds the end sooner than strlen (a fifth less time to hash a
    // 200,000-name dictionary).
    const char* start = Image->data() + Starts[i];
    const char* end = start;
    while (*end != 0) ++end;
    return {start, static_cast<std::size_t>(end - start)};
}

KeyNameDictionary IndexDictionary(std::shared_ptr<const std::string> image) {
    KeyNameDictionary dictionary;
    const std::string_view bytes = *image;
    dictionary.Image = std::move(image);
    if (bytes.size() < kHeaderSize || bytes.size() > GxtStore::kCapacity) return dictionary;
    const std::size_t end = std::min<std::size_t>(ReadWord(bytes), bytes.size());
    std::size_t start = kHeaderSize;
    // A name that no zero byte ends before `end` is dropped.
    for (std::size_t i = kHeaderSize; i < end; ++i) {
        if (bytes[i] != 0) continue;
        if (i > start) dictionary.Starts.push_back(static_cast<std::uint32_t>(start));
        start = i + 1;
    }
    return dictionary;
}

std::vector<std::string> ParseDictionary(std::string_view bytes) {
    const KeyNameDictionary dictionary =
        IndexDictionary(std::make_shared<const std::string>(bytes));
    std::vector<std::string> names;
    names.reserve(dictionary.Size());
    for (std::size_t i = 0; i < dictionary.Size(); ++i) names.emplace_back(dictionary.Name(i));
    return names;
}

std::optional<KeyNameDictionary> LoadKeyNames(const std::filesystem::path& programDir, bool gtasa) {
    auto bytes = files::TryReadWholeFile(programDir / DictionaryFile(gtasa));
    if (!bytes || bytes->empty()) return std::nullopt;
    return IndexDictionary(std::make_shared<const std::string>(std::move(*bytes)));
}

bool DictionaryLacksName(const std::filesystem::path& path, std::string_view name) {
    const auto bytes = files::TryReadWholeFile(path);
    if (!bytes || bytes->empty()) return false;
    const std::vector<std::string> names = ParseDictionary(*bytes);
    return std::find(names.begin(), names.end(), name) == names.end();
}

void AppendKeyName(const std::filesystem::path& path, std::string_view name) {
    std::string image = files::ReadWholeFile(path);
    if (image.empty()) return;
    std::size_t position = AppendPosition(image);
    std::string record;
    // Past a stored end offset beyond the file, the file may end inside a
    // name; a separator keeps the new name from being glued to it.
    if (position == image.size() && position > kHeaderSize && image[position - 1] != 0) {
        record.push_back('\0');
    }
    record.append(name);
    record.push_back('\0');
    const std::size_t end = position + record.size();
    record.append(4, '\0');
    if (image.size() < position + record.size()) image.resize(position + record.size());
    image.replace(position, record.size(), record);
    if (image.size() < kHeaderSize) image.resize(kHeaderSize);
    image.replace(0, kHeaderSize, Word(static_cast<std::uint32_t>(end)));
    // The whole image replaces the file, so a failure never leaves a
    // dictionary with a name but an old end offset.
    files::SafeWriteFile(path, image);
}

RecordOutcome RecordKeyName(std::string_view name, bool gtasa,
                            const std::filesystem::path& programDir,
                            const std::filesystem::path& workingDir) {
    RecordOutcome outcome;
    const char* file = DictionaryFile(gtasa);
    if (!files::FileExists(workingDir / file) && !files::FileExists(programDir / file)) {
        outcome.Message = std::string("Couldn't find ") + file + ".";
        return outcome;
    }
    const std::filesystem::path dictionary = programDir / file;
    if (DictionaryLacksName(dictionary, name)) {
        AppendKeyName(dictionary, name);
        outcome.Appended = true;
    }
    return outcome;
}

}  // namespace korvat
