/*
 * Reads the user's words from a text file and appends new ones. AddToWordList uses the file twice:
 * parsed, to see whether the word is there, and as raw text, which it extends and writes back
 * whole. Lines the parser leaves out therefore survive an addition.
 */
#include "spelling/word_list.h"

#include <algorithm>
#include <system_error>

#include "base/errors.h"
#include "filesystem/file_io.h"
#include "transcoding/blanks.h"
#include "transcoding/cp1251.h"

namespace korvat {

std::vector<std::string> ParseWordList(std::string_view utf8) {
    if (utf8.substr(0, 3) == "\xEF\xBB\xBF") utf8.remove_prefix(3);
    std::vector<std::string> words;
    while (!utf8.empty()) {
        const std::size_t newline = utf8.find('\n');
        const std::string_view line = TrimBlanks(utf8.substr(0, newline));
        utf8.remove_prefix(newline == std::string_view::npos ? utf8.size() : newline + 1);
        if (line.empty()) continue;
        Cp1251FromUtf8 word = Utf8ToCp1251Exact(line);
        if (!word.Failure) words.push_back(std::move(word.Bytes));
    }
    return words;
}

std::vector<std::string> ReadWordList(const std::filesystem::path& file) {
    if (!files::FileExists(file)) return {};
    return ParseWordList(files::ReadWholeFile(file));
}

void AddToWordList(const std::filesystem::path& file, std::string_view word) {
    const std::vector<std::string> words = ReadWordList(file);
    // Compared byte for byte, so words that differ only in letter case are both kept.
    if (std::find(words.begin(), words.end(), word) != words.end()) return;
    std::string text = files::FileExists(file) ? files::ReadWholeFile(file) : std::string();
    // Without this a last line "one" and the new word "two" would become "onetwo".
    if (!text.empty() && text.back() != '\n') text += '\n';
    text += Cp1251ToUtf8(word);
    text += '\n';
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    // An existing folder also makes create_directories return false, so only the error code tells
    // a failure.
    if (error)
        throw GxtError("Cannot create folder " + files::MessagePath(file.parent_path()) + ": " +
                       error.message());
    files::SafeWriteFile(file, text, files::WriteOptions{});
}

}  // namespace korvat
