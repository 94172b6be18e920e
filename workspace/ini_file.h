#pragma once
// A Windows-style INI file: "[section]" lines and "key=value" lines, kept as
// written. Section and key names compare without regard to letter case, as in
// Windows; the order of keys, comments and lines this layer does not
// understand are preserved. Every read looks at the file as it is on disk and
// every change is written back at once through the checked file layer
// (files::SafeWriteFile), so a crash never leaves a half-written INI file.
//
// Bytes are taken as they stand (the program stores Windows-1251); lines are
// written with CR LF.
//
// Errors: reads never fail (a missing or unreadable file reads as empty);
// changes throw GxtError when the file exists but cannot be read, or cannot
// be written; the file is then left as it was.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace korvat {

class IniFile {
  public:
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

    // Sets the key (adding the section and the key when they are missing) and
    // writes the file. Returns false, writing nothing, when the section, key
    // or value holds a CR or LF: such a write would change the file's
    // structure.
    bool WriteString(std::string_view section, std::string_view key, std::string_view value);

    // Removes the section with all its lines and writes the file.
    void EraseSection(std::string_view section);

  private:
    enum class Purpose { Read, Change };
    std::vector<std::string> LoadLines(Purpose purpose) const;
    void StoreLines(const std::vector<std::string>& lines) const;

    std::filesystem::path path_;
};

// Parses an integer the way the settings are read: optional spaces and sign,
// then decimal digits, or "$" / "0x" and hexadecimal digits. False when the
// text is not such a number or does not fit an int.
bool ParseIniInteger(std::string_view text, int& value);

}  // namespace korvat
