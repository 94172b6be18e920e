/*
 * Turns rule text into a list in file order: each line is split at its tabs, its pattern converted
 * to Windows-1251 and its counts parsed. A bad line stops the whole parse through `fail`, so the
 * caller gets every rule or none. The checks after a `fail` rely on it not returning.
 */
#include "interchange/length_rules.h"

#include <charconv>
#include <optional>
#include <string>

#include "base/errors.h"
#include "filesystem/file_io.h"
#include "interchange/utf8_lines.h"
#include "transcoding/cp1251.h"

namespace korvat {
namespace {

// The whole field must be digits: from_chars skips no blanks and takes no sign here, and the test
// of `at` refuses a tail. "12x", "-1" and a value too large for size_t all give nullopt.
std::optional<std::size_t> Count(std::string_view field) {
    std::size_t value = 0;
    const char* end = field.data() + field.size();
    const auto [at, error] = std::from_chars(field.data(), end, value);
    if (field.empty() || error != std::errc() || at != end) return std::nullopt;
    return value;
}

std::vector<std::string_view> Fields(std::string_view line) {
    std::vector<std::string_view> fields;
    for (std::size_t at = 0;;) {
        const std::size_t tab = line.find('\t', at);
        // Empty fields are kept, so "A\t5\t" gives three fields, and the empty third is then
        // refused as LINES.
        fields.push_back(line.substr(at, tab == std::string_view::npos ? tab : tab - at));
        if (tab == std::string_view::npos) return fields;
        at = tab + 1;
    }
}

}  // namespace

std::vector<LengthRule> ParseLengthRules(std::string_view utf8,
                                         const std::filesystem::path& source) {
    std::vector<LengthRule> rules;
    ForEachUtf8Line(utf8, [&](std::string_view line, std::size_t number) {
        // The blank test comes first because front() needs a non-empty line.
        if (line.find_first_not_of(" \t") == std::string_view::npos || line.front() == '#') return;
        const auto fail = [&](const std::string& why) { ThrowLineError(source, number, why); };
        const std::vector<std::string_view> fields = Fields(line);
        if (fields.size() < 2 || fields.size() > 3)
            fail("a rule is PATTERN<TAB>CHARACTERS[<TAB>LINES]");
        const Cp1251FromUtf8 pattern = Utf8ToCp1251Exact(fields[0]);
        if (pattern.Failure || pattern.Bytes.empty())
            fail("the pattern is not a table name pattern");
        const std::optional<std::size_t> characters = Count(fields[1]);
        if (!characters) fail("CHARACTERS is not a number");
        LengthRule rule{pattern.Bytes, *characters, std::nullopt};
        if (fields.size() == 3) {
            rule.MaxLines = Count(fields[2]);
            if (!rule.MaxLines || *rule.MaxLines == 0) fail("LINES is not a number above 0");
        }
        rules.push_back(std::move(rule));
    });
    return rules;
}

std::vector<LengthRule> ReadLengthRules(const std::filesystem::path& file) {
    return ParseLengthRules(files::ReadWholeFile(file), file);
}

}  // namespace korvat
