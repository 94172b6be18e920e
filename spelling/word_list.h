#pragma once
// The user's own words, known to the spelling check beside the dictionary:
// a UTF-8 text file, one word a line, kept in the user's data folder by the
// editor and named by an option of the companion.
//
// Errors: reading a missing file gives no words; other file errors pass as
// the checked file layer throws them.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace korvat {

inline constexpr const char* kWordListName = "words.txt";

// The words in Windows-1251, in the file's order; blank lines and words the
// code page cannot hold are left out.
std::vector<std::string> ParseWordList(std::string_view utf8);
std::vector<std::string> ReadWordList(const std::filesystem::path& file);

// Adds a Windows-1251 word to the file (made, with its folder, when
// missing) unless it is there; a durable write of the whole file.
void AddToWordList(const std::filesystem::path& file, std::string_view word);

}  // namespace korvat
