/*
 * Turns table names, held as Windows-1251 bytes, into file paths and into text for the terminal.
 * UnsafeFileNameReason judges the raw bytes, and ExchangeFilePath converts them to UTF-8 and
 * builds the path without checking again, so the judgement has to come first. PrintableName
 * accepts any name, including refused ones, because messages must show those too.
 */
#include "cli/table_files.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "transcoding/cp1251.h"

namespace korvat::cli {
namespace {

// The parameter is unsigned because Cyrillic letters lie above 0x7F: as a signed char they would
// be negative and pass for controls.
bool IsControlByte(unsigned char c) { return c < 0x20 || c == 0x7F; }

// Characters that Windows refuses in file names (besides the separators and
// controls); refused everywhere so that a file behaves the same on both systems.
constexpr std::string_view kWindowsForbidden = "<>:\"|?*";

std::string AsciiUpper(std::string_view text) {
    std::string upper(text);
    for (char& c : upper) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return upper;
}

// Windows opens these devices whatever the extension and letter case;
// trailing spaces before the extension are ignored by it too.
bool IsReservedDeviceName(std::string_view name) {
    // Everything from the first dot on is ignored, then trailing spaces: "con .txt" is reduced to
    // "con" and matches CON.
    std::string_view base = name.substr(0, name.find('.'));
    while (!base.empty() && base.back() == ' ') base.remove_suffix(1);
    const std::string upper = AsciiUpper(base);
    static const std::array<std::string_view, 6> fixed{"CON", "PRN",    "AUX",
                                                       "NUL", "CONIN$", "CONOUT$"};
    if (std::find(fixed.begin(), fixed.end(), upper) != fixed.end()) return true;
    // COM1 to COM9 and LPT1 to LPT9 are reserved; COM0 and COM10 are not matched.
    return upper.size() == 4 && (upper.starts_with("COM") || upper.starts_with("LPT")) &&
           upper[3] >= '1' && upper[3] <= '9';
}

}  // namespace

std::string UnsafeFileNameReason(std::string_view name) {
    if (name.empty()) return "the name is empty";
    if (name == "." || name == "..") return "the name is a folder reference";
    for (char ch : name) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == '/' || c == '\\') return "the name holds a path separator";
        if (IsControlByte(c)) return "the name holds a control character";
        if (kWindowsForbidden.find(ch) != std::string_view::npos)
            return "the name holds a character Windows does not allow in file names";
    }
    if (name.back() == '.' || name.back() == ' ') return "the name ends in a dot or a space";
    if (IsReservedDeviceName(name)) return "the name is reserved for a device on Windows";
    return "";
}

std::filesystem::path PathFromUtf8(std::string_view utf8) {
    // A char8_t string is read as UTF-8 on every system, whereas a plain char string would be
    // taken in the system code page on Windows.
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

std::filesystem::path ExchangeFilePath(const std::filesystem::path& dir, std::string_view tableName,
                                       ExchangeFormat format) {
    return ExchangeFilePath(dir, tableName, ExchangeExtension(format));
}

std::filesystem::path ExchangeFilePath(const std::filesystem::path& dir, std::string_view tableName,
                                       std::string_view extension) {
    // The extension is appended, not substituted, so a table called "A.B" keeps its dot and gives
    // "A.B.txt".
    return dir / PathFromUtf8(Cp1251ToUtf8(tableName) + std::string(extension));
}

std::string PrintableName(std::string_view tableName) {
    std::string shown;
    for (char ch : tableName) {
        const auto c = static_cast<unsigned char>(ch);
        if (IsControlByte(c)) {
            // Room for the backslash, the x, two hexadecimal digits and the terminating zero.
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
            shown += escaped;
        } else {
            shown += Cp1251ToUtf8(std::string_view(&ch, 1));
        }
    }
    return shown;
}

}  // namespace korvat::cli
