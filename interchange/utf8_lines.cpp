/*
 * Cuts UTF-8 text into lines in one pass over a shrinking view, handing each to a callback; one
 * that rejects a line can pass its number to ThrowLineError.
 */
#include "interchange/utf8_lines.h"

#include "base/errors.h"
#include "filesystem/file_io.h"

namespace korvat {

void ForEachUtf8Line(std::string_view utf8,
                     const std::function<void(std::string_view line, std::size_t number)>& each) {
    if (utf8.substr(0, 3) == "\xEF\xBB\xBF") utf8.remove_prefix(3);
    std::size_t number = 0;
    while (!utf8.empty()) {
        const std::size_t newline = utf8.find('\n');
        std::string_view line = utf8.substr(0, newline);
        // A last line without a newline gives npos, and npos + 1 would wrap to 0: nothing would be
        // removed and the loop would not end.
        utf8.remove_prefix(newline == std::string_view::npos ? utf8.size() : newline + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        each(line, ++number);
    }
}

void ThrowLineError(const std::filesystem::path& source, std::size_t number,
                    const std::string& why) {
    throw GxtError("Line " + std::to_string(number) + " of " + files::MessagePath(source) + ": " +
                   why);
}

}  // namespace korvat
