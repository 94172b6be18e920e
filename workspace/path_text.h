#pragma once
// Paths as the program's texts carry them: UTF-8 in messages, Windows-1251 in
// the settings file.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace korvat {

// The path as UTF-8, for a message: control characters shown as \xNN.
std::string PathText(const std::filesystem::path& path);

// A path stored in the settings file, and back. A path with a character
// Windows-1251 lacks has no stored form.
std::filesystem::path PathFromCp1251(std::string_view bytes);
std::optional<std::string> Cp1251OfPath(const std::filesystem::path& path);

}  // namespace korvat
