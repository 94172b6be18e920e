#pragma once
// Key-name dictionaries (GTASA.nke, GTAIV.nke): reading, applying names to the
// document, and teaching the dictionary a new name.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "document/SA_GXT.h"

namespace korvat {

// "GTASA.nke" or "GTAIV.nke".
const char* DictionaryFile(bool gtasa);

// A dictionary image and where each of its names starts, in file order,
// duplicates included. Every name ends at a zero byte of the image, so the
// names the document takes from it refer into these bytes.
struct KeyNameDictionary {
    std::shared_ptr<const std::string> Image;
    std::vector<std::uint32_t> Starts;

    std::size_t Size() const { return Starts.size(); }
    std::string_view Name(std::size_t i) const;
};

// Indexes a dictionary image. Never reads outside it.
KeyNameDictionary IndexDictionary(std::shared_ptr<const std::string> image);
// The names of a dictionary image, in file order, duplicates included.
std::vector<std::string> ParseDictionary(std::string_view bytes);

// Reads programDir / DictionaryFile(gtasa). nullopt when it is missing,
// unreadable or empty (no message: the command simply changes nothing).
std::optional<KeyNameDictionary> LoadKeyNames(const std::filesystem::path& programDir, bool gtasa);

// Gives each dictionary name to the first entry with its hash, table by table,
// each name used at most once, exactly as the one-name-at-a-time procedure
// that defines it. The document keeps the dictionary's image.
void ApplyKeyNames(GxtDocument& doc, const KeyNameDictionary& names, bool gtasa);
// The same from names given one by one.
void ApplyKeyNames(GxtDocument& doc, const std::vector<std::string>& names, bool gtasa);
// The same with the key hash given, so that tests can force hash collisions.
void ApplyKeyNamesWithHash(GxtDocument& doc, const KeyNameDictionary& names,
                           const std::function<std::uint32_t(std::string_view)>& keyHash);
void ApplyKeyNamesWithHash(GxtDocument& doc, const std::vector<std::string>& names,
                           const std::function<std::uint32_t(std::string_view)>& keyHash);

// True only when the file can be read, is not empty, and lacks `name`.
bool DictionaryLacksName(const std::filesystem::path& path, std::string_view name);

// Appends `name` in place (name, 0x00, four 0x00, new end offset).
// Throws GxtError on I/O failure; does nothing for an empty file.
void AppendKeyName(const std::filesystem::path& path, std::string_view name);

struct RecordOutcome {
    bool Appended = false;
    // Non-empty when the window must show it: "Couldn't find GTASA.nke."
    std::string Message;
};

// Teaches the dictionary of the mode a name: looks for DictionaryFile in
// `workingDir`, then in `programDir`; appends to programDir's file when it
// lacks the name. Throws GxtError when the append fails.
RecordOutcome RecordKeyName(std::string_view name, bool gtasa,
                            const std::filesystem::path& programDir,
                            const std::filesystem::path& workingDir);

}  // namespace korvat
