#pragma once
// A Windows-style INI file: "[section]" lines and "key=value" lines, kept as
// written. Section and key names compare without regard to letter case, as in
// Windows; the order of keys, comments and lines this layer does not
// understand are preserved. The file is read once, when the object is made;
// reads and changes work on the lines held, and Save writes them back in one
// step through the checked file layer (files::SafeWriteFile), so a crash
// never leaves a half-written INI file.
//
// Bytes are taken as they stand (the program stores Windows-1251); lines are
// written with CR LF.
//
// Errors: reading never fails (a missing or unreadable file reads as empty);
// Save throws GxtError when the file existed but could not be read (writing
// would lose every other setting), or cannot be written; the file is then
// left as it was.

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace korvat {

class IniFile {
  public:
    // Reads the file as it is on disk now.
    explicit IniFile(std::filesystem::path path);

    const std::filesystem::path& Path() const { return path_; }

    // The value of the key, spaces around it removed; `fallback` when the
    // section or the key is missing.
    std::string ReadString(std::string_view section, std::string_view key,
                           std::string_view fallback) const;

    // The value read as a decimal integer (or hexadecimal with "$" or "0x");
    // `fallback` when missing or not an integer.
    int ReadInteger(std::string_view section, std::string_view key, int fallback) const;

    // The names of the section's keys in file order, duplicates included.
    std::vector<std::string> ReadSectionKeys(std::string_view section) const;

    // Each key of ReadSectionKeys with the value ReadString gives for it (a
    // key that stands twice gives its first value both times), in one pass.
    using KeyValues = std::vector<std::pair<std::string, std::string>>;
    KeyValues ReadSection(std::string_view section) const;

    // Sets the key, adding the section and the key when they are missing.
    // Returns false, changing nothing, when the section, key or value holds a
    // CR or LF: such a write would change the file's structure.
    bool WriteString(std::string_view section, std::string_view key, std::string_view value);

    // Removes the section with all its lines.
    void EraseSection(std::string_view section);

    // Removes every line of the key in the section the reads look at.
    void EraseKey(std::string_view section, std::string_view key);

    // The same as EraseSection and then WriteString of each key in turn, in
    // one pass: the section anew, holding these keys.
    void ReplaceSection(std::string_view section, const KeyValues& keys);

    // Writes the lines held to the file.
    void Save() const;

  private:
    std::filesystem::path path_;
    std::vector<std::string> lines_;
    std::string unreadable_;  // why a file that exists could not be read
};

// Parses an integer the way the settings are read: optional spaces and sign,
// then decimal digits, or "$" / "0x" and hexadecimal digits. False when the
// text is not such a number or does not fit an int.
bool ParseIniInteger(std::string_view text, int& value);

}  // namespace korvat
