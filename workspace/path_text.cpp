/*
 * Turns paths into message text and into Windows-1251 bytes and back, taking the stored form
 * through UTF-16 so that its bytes are never read in the system's own narrow encoding.
 */
#include "workspace/path_text.h"

#include "filesystem/file_io.h"
#include "transcoding/cp1251.h"

namespace korvat {

std::string PathText(const std::filesystem::path& path) { return files::MessagePath(path); }

std::filesystem::path PathFromCp1251(std::string_view bytes) {
    std::u16string text;
    text.reserve(bytes.size());
    // Every byte has a character of its own in the Basic Multilingual Plane.
    for (const char byte : bytes)
        text.push_back(static_cast<char16_t>(Cp1251ToUnicode(static_cast<unsigned char>(byte))));
    return std::filesystem::path(text);
}

std::optional<std::string> Cp1251OfPath(const std::filesystem::path& path) {
    const std::u16string text = path.u16string();
    std::string bytes;
    bytes.reserve(text.size());
    for (const char16_t c : text) {
        unsigned char byte = 0;
        // Gives up on the whole path, since leaving a character out would name another file.
        if (!UnicodeToCp1251(c, byte)) return std::nullopt;
        bytes.push_back(static_cast<char>(byte));
    }
    return bytes;
}

}  // namespace korvat
