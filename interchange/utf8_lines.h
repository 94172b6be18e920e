#pragma once
// The lines of a UTF-8 text file as the glossary and the length rules read
// them: a byte order mark at the start left out, lines ended by LF or CR LF
// (the CR left out), numbered from 1.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace korvat {

void ForEachUtf8Line(std::string_view utf8,
                     const std::function<void(std::string_view line, std::size_t number)>& each);

// The error of line `number` of `source`: "Line N of FILE: why".
[[noreturn]] void ThrowLineError(const std::filesystem::path& source, std::size_t number,
                                 const std::string& why);

}  // namespace korvat
