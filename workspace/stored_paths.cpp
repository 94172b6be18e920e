/*
 * Keeps paths in an ini file in two forms, a Windows-1251 value and a UTF-8 copy in a separate
 * section, and decides on reading which one counts. The writers set both forms together; the
 * readers take the copy if converting it to Windows-1251 gives what the ordinary keys hold, and
 * fall back to those keys otherwise. Single paths are compared one to one, lists as a whole in
 * order.
 */
#include "workspace/stored_paths.h"

#include <cstddef>
#include <functional>
#include <string>
#include <unordered_map>

#include "transcoding/cp1251.h"
#include "transcoding/utf8.h"
#include "workspace/ini_file.h"
#include "workspace/path_text.h"

namespace korvat {
namespace {

std::string CopyKey(std::string_view section, std::string_view key) {
    return std::string(section) + "." + std::string(key);
}

std::filesystem::path PathOfUtf8(const std::string& text) {
    // The char8_t string makes the path read its input as UTF-8; a plain char string would be read
    // in the platform's own narrow encoding.
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

std::string Utf8OfPath(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return {text.begin(), text.end()};
}

bool IsUtf8(std::string_view text) {
    for (std::size_t pos = 0; pos < text.size();)
        if (NextUtf8CodePoint(text, pos) == kNotUtf8) return false;
    return true;
}

// The UTF-8 copy under `copyKey`; nullopt when there is none, it is empty
// or it is not UTF-8.
std::optional<std::filesystem::path> ReadCopy(const IniFile& ini, const std::string& copyKey) {
    const std::string text = ini.ReadString(kUtf8PathsSection, copyKey, "");
    if (text.empty() || !IsUtf8(text)) return std::nullopt;
    return PathOfUtf8(text);
}

// Whether the copy agrees with what the Windows-1251 key holds ("" when the
// key is absent).
bool CopyAgrees(const std::filesystem::path& copy, const std::string& stored) {
    // A path without a Windows-1251 form agrees with an absent or empty key alone: once some value
    // stands there, it was written after the copy and wins.
    const auto narrow = Cp1251OfPath(copy);
    return narrow ? *narrow == stored : stored.empty();
}

bool IsListCopyKey(const std::string& key, std::string_view section) {
    // The dot keeps sections apart that begin alike: "FILES2.0" does not start with "FILES.". Case
    // is ignored, and at least one character must follow the dot.
    const std::string prefix = Cp1251UpperCase(std::string(section) + ".");
    return key.size() > prefix.size() && Cp1251UpperCase(key).starts_with(prefix);
}

bool SameKey(const std::string& a, const std::string& b) {
    return Cp1251UpperCase(a) == Cp1251UpperCase(b);
}

// The copy section anew, in one pass: the copies `replaced` picks out give way
// to `added`, at the end; the section goes when nothing is left in it.
void ReplaceCopies(IniFile& ini, const std::function<bool(const std::string&)>& replaced,
                   const IniFile::KeyValues& added) {
    IniFile::KeyValues kept;
    for (auto& entry : ini.ReadSection(kUtf8PathsSection))
        if (!replaced(entry.first)) kept.push_back(std::move(entry));
    // A value with a line break cannot stand in the file; ReplaceSection
    // leaves it out.
    kept.insert(kept.end(), added.begin(), added.end());
    if (kept.empty())
        ini.EraseSection(kUtf8PathsSection);
    else
        ini.ReplaceSection(kUtf8PathsSection, kept);
}

}  // namespace

std::optional<std::filesystem::path> ReadStoredPath(const IniFile& ini, std::string_view section,
                                                    std::string_view key) {
    const std::string stored = ini.ReadString(section, key, "");
    auto copy = ReadCopy(ini, CopyKey(section, key));
    if (copy && CopyAgrees(*copy, stored)) return copy;
    if (stored.empty()) return std::nullopt;
    return PathFromCp1251(stored);
}

void WriteStoredPath(IniFile& ini, std::string_view section, std::string_view key,
                     const std::filesystem::path& path) {
    const auto narrow = Cp1251OfPath(path);
    // The key is also removed when the value cannot be written. A leftover old value would
    // disagree with the new copy and bring the old path back on reading.
    if (!narrow || !ini.WriteString(section, key, *narrow)) ini.EraseKey(section, key);
    const std::string copyKey = CopyKey(section, key);
    ReplaceCopies(ini, [&](const std::string& other) { return SameKey(other, copyKey); },
                  {{copyKey, Utf8OfPath(path)}});
}

void EraseStoredPath(IniFile& ini, std::string_view section, std::string_view key) {
    ini.EraseKey(section, key);
    const std::string copyKey = CopyKey(section, key);
    ReplaceCopies(ini, [&](const std::string& other) { return SameKey(other, copyKey); }, {});
}

std::vector<std::filesystem::path> ReadStoredPathList(const IniFile& ini,
                                                      std::string_view section) {
    std::vector<std::filesystem::path> stored;
    std::vector<std::string> storedBytes;
    // The raw bytes are kept beside the paths, since the copy is compared with what the file
    // holds, not with converted paths.
    for (const auto& [key, value] : ini.ReadSection(section)) {
        stored.push_back(PathFromCp1251(value));
        storedBytes.push_back(value);
    }

    std::unordered_map<std::string, std::string> copies;  // by upper-case key
    // Of keys that differ only in case, the first one counts, because try_emplace leaves an
    // existing entry alone.
    for (auto& [key, value] : ini.ReadSection(kUtf8PathsSection))
        if (IsListCopyKey(key, section)) copies.try_emplace(Cp1251UpperCase(key), std::move(value));

    std::vector<std::filesystem::path> copy;
    std::size_t matched = 0;  // the section's values the copy has met, in order
    for (std::size_t i = 0;; ++i) {
        const auto found = copies.find(Cp1251UpperCase(CopyKey(section, std::to_string(i))));
        // The list ends at the first missing or empty number; copies after a gap are ignored.
        if (found == copies.end() || found->second.empty()) break;
        if (!IsUtf8(found->second)) return stored;
        const auto path = PathOfUtf8(found->second);
        // Paths without a Windows-1251 form are passed over in the comparison. With the copy A, X,
        // B, where X has no such form, and the section A, B, `matched` goes 1, 1, 2 and the whole
        // copy is returned.
        if (const auto narrow = Cp1251OfPath(path)) {
            if (matched == storedBytes.size() || storedBytes[matched] != *narrow) return stored;
            ++matched;
        }
        copy.push_back(path);
    }
    // Values left unmatched mean that the section holds more than the copy knows, so the section
    // wins. A copy made up solely of paths without a Windows-1251 form still stands beside an
    // empty section.
    if (copy.empty() || matched != storedBytes.size()) return stored;
    return copy;
}

void WriteStoredPathList(IniFile& ini, std::string_view section,
                         const std::vector<std::filesystem::path>& paths) {
    IniFile::KeyValues narrow;
    IniFile::KeyValues copies;
    for (const auto& path : paths) {
        // The two lists are numbered separately: for A, X, B with X not convertible, the section
        // gets 0 and 1 and the copies get 0, 1 and 2.
        if (const auto bytes = Cp1251OfPath(path))
            narrow.emplace_back(std::to_string(narrow.size()), *bytes);
        copies.emplace_back(CopyKey(section, std::to_string(copies.size())), Utf8OfPath(path));
    }
    ini.ReplaceSection(section, narrow);
    // All earlier copies of the list are removed, whatever their number; those of a longer old
    // list would otherwise be read as its continuation.
    ReplaceCopies(
        ini, [&](const std::string& key) { return IsListCopyKey(key, section); }, copies);
}

}  // namespace korvat
