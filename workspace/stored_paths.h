#pragma once
// Paths in the settings file. The keys that hold a path ("FILES", the
// original's "File", ...) hold it in Windows-1251, which lacks most of the
// characters a path may have ("Café «Ё» №1" has two it lacks). Every path the
// program stores is therefore kept a second time, as UTF-8, in the program's
// own section "UTF8PATHS", under "SECTION.Key" ("ORIGINAL.File", "FILES.0",
// ...). The Windows-1251 key stays exactly as before, so what another program
// reads there is unchanged; a path it cannot hold is only in the UTF-8 copy.
//
// Reading prefers the UTF-8 copy while it agrees with the Windows-1251 key,
// so a key that another program (or an older version of this one) changed
// wins over a stale copy.

#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace korvat {

class IniFile;

inline constexpr const char* kUtf8PathsSection = "UTF8PATHS";

// The path under [section] key: the UTF-8 copy when the key holds that
// path's Windows-1251 form, or when the key is absent and Windows-1251
// cannot hold the path; otherwise the key's value. nullopt when neither
// stands (or the key is empty).
std::optional<std::filesystem::path> ReadStoredPath(const IniFile& ini, std::string_view section,
                                                    std::string_view key);

// Writes the path under [section] key in Windows-1251 (the key is removed
// when Windows-1251 cannot hold the path) and its UTF-8 copy.
void WriteStoredPath(IniFile& ini, std::string_view section, std::string_view key,
                     const std::filesystem::path& path);

// Removes the key and its UTF-8 copy.
void EraseStoredPath(IniFile& ini, std::string_view section, std::string_view key);

// A list of paths that is a section of its own, keys "0", "1", ... in
// order (the recent list in "FILES"). The section holds the paths Windows-1251
// can hold, numbered in turn; the UTF-8 copy holds the whole list in order.
// Reading gives the UTF-8 list when its Windows-1251 paths are exactly the
// section's values in order, else the section's values as they stand.
std::vector<std::filesystem::path> ReadStoredPathList(const IniFile& ini, std::string_view section);
void WriteStoredPathList(IniFile& ini, std::string_view section,
                         const std::vector<std::filesystem::path>& paths);

}  // namespace korvat
