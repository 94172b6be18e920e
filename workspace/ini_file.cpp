#include "workspace/ini_file.h"

#include <charconv>
#include <limits>
#include <optional>
#include <unordered_map>
#include <utility>

#include "base/errors.h"
#include "filesystem/file_io.h"
#include "transcoding/cp1251.h"

namespace korvat {
namespace {

std::string_view Trim(std::string_view text) {
    // Only spaces and tabs count as blanks; the CR of a line end is already gone when LoadLines
    // hands out its lines.
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && Cp1251UpperCase(a) == Cp1251UpperCase(b);
}

bool HasLineBreak(std::string_view text) {
    return text.find_first_of("\r\n") != std::string_view::npos;
}

// The name of a "[section]" line, or nullopt for any other line.
std::optional<std::string_view> SectionName(std::string_view line) {
    line = Trim(line);
    // The shortest header is "[]", which names a section with an empty name.
    if (line.size() < 2 || line.front() != '[') return std::nullopt;
    const auto close = line.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    // Whatever follows the first ']' is ignored: "[ Main ] x" has its ']' at 7, so the six
    // characters between are taken and trimmed to "Main".
    return Trim(line.substr(1, close - 1));
}

struct KeyLine {
    std::string_view key;
    std::string_view value;
};

// A "key=value" line; comments and lines without '=' are not keys.
std::optional<KeyLine> ParseKeyLine(std::string_view line) {
    const auto trimmed = Trim(line);
    if (trimmed.empty() || trimmed.front() == ';') return std::nullopt;
    // The first '=' splits the line, so a value may itself contain '=': "a=b=c" gives key "a" and
    // value "b=c".
    const auto eq = trimmed.find('=');
    if (eq == std::string_view::npos) return std::nullopt;
    const auto key = Trim(trimmed.substr(0, eq));
    if (key.empty()) return std::nullopt;
    return KeyLine{key, Trim(trimmed.substr(eq + 1))};
}

// Lines [begin, end) of the first section with this name; begin is the line
// after the header. nullopt when there is no such section.
struct SectionRange {
    std::size_t header;
    std::size_t begin;
    std::size_t end;
};

// The first section of a name wins; a later one with the same name is neither read nor changed.
// The range ends at the next header or at the end of the file.
std::optional<SectionRange> FindSection(const std::vector<std::string>& lines,
                                        std::string_view section) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto name = SectionName(lines[i]);
        if (!name || !SameName(*name, section)) continue;
        std::size_t end = i + 1;
        while (end < lines.size() && !SectionName(lines[end])) ++end;
        return SectionRange{i, i + 1, end};
    }
    return std::nullopt;
}

// Returns the line index of the first matching key, so of duplicates the first is both the one
// read and the one replaced.
std::optional<std::size_t> FindKey(const std::vector<std::string>& lines, const SectionRange& range,
                                   std::string_view key) {
    for (std::size_t i = range.begin; i < range.end; ++i) {
        const auto parsed = ParseKeyLine(lines[i]);
        if (parsed && SameName(parsed->key, key)) return i;
    }
    return std::nullopt;
}

// Where a new key goes: after the section's last key line, so that blank
// lines and comments that close the section stay below it.
std::size_t NewKeyPosition(const std::vector<std::string>& lines, const SectionRange& range) {
    // Without any key line the new key goes directly below the header.
    std::size_t position = range.begin;
    for (std::size_t i = range.begin; i < range.end; ++i)
        if (ParseKeyLine(lines[i])) position = i + 1;
    return position;
}

// A value in one pair of quotes, as Windows' own INI functions read it.
bool Quoted(std::string_view value) {
    return value.size() >= 2 && value.front() == value.back() &&
           (value.front() == '"' || value.front() == '\'');
}

// Blanks at either end of a value would be trimmed when it is read, and a
// value in quotes would lose them: such a value is stored in quotes, which
// the reading drops again.
std::string KeyValueLine(std::string_view key, std::string_view value) {
    std::string line(key);
    line += '=';
    // The value " a" is stored as key=" a" in quotes, and a value already in quotes gets a second
    // pair, since reading strips exactly one.
    if (Trim(value).size() != value.size() || Quoted(value)) {
        line += '"';
        line += value;
        line += '"';
    } else {
        line += value;
    }
    return line;
}

std::string_view Unquoted(std::string_view value) {
    return Quoted(value) ? value.substr(1, value.size() - 2) : value;
}

std::vector<std::string> SplitLines(std::string_view rest) {
    std::vector<std::string> lines;
    while (!rest.empty()) {
        const auto lf = rest.find('\n');
        std::string_view line = rest.substr(0, lf);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.emplace_back(line);
        if (lf == std::string_view::npos) break;
        rest.remove_prefix(lf + 1);
    }
    return lines;
}

}  // namespace

bool ParseIniInteger(std::string_view text, int& value) {
    text = Trim(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    int base = 10;
    if (!text.empty() && text.front() == '$') {
        base = 16;
        text.remove_prefix(1);
    } else if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    }
    if (text.empty()) return false;
    long long magnitude = 0;
    const auto [end, error] =
        std::from_chars(text.data(), text.data() + text.size(), magnitude, base);
    if (error != std::errc() || end != text.data() + text.size()) return false;
    const long long signed_value = negative ? -magnitude : magnitude;
    if (signed_value < std::numeric_limits<int>::min() ||
        signed_value > std::numeric_limits<int>::max())
        return false;
    value = static_cast<int>(signed_value);
    return true;
}

IniFile::IniFile(std::filesystem::path path) : path_(std::move(path)) {
    try {
        lines_ = SplitLines(files::ReadWholeFile(path_));
    } catch (const GxtError& error) {
        // A file that exists but cannot be read must not be replaced by one
        // holding only the new keys: that would lose every other setting.
        if (files::FileExists(path_)) unreadable_ = error.what();
    }
}

void IniFile::Save() const {
    if (!unreadable_.empty()) throw GxtError(unreadable_);
    std::string bytes;
    for (const auto& line : lines_) {
        bytes += line;
        bytes += "\r\n";
    }
    files::SafeWriteFile(path_, bytes);
}

std::string IniFile::ReadString(std::string_view section, std::string_view key,
                                std::string_view fallback) const {
    const auto range = FindSection(lines_, section);
    if (!range) return std::string(fallback);
    const auto index = FindKey(lines_, *range, key);
    if (!index) return std::string(fallback);
    return std::string(Unquoted(ParseKeyLine(lines_[*index])->value));
}

int IniFile::ReadInteger(std::string_view section, std::string_view key, int fallback) const {
    int value = 0;
    // The empty fallback never parses as a number, so a missing key and a malformed value both end
    // in the caller's fallback.
    return ParseIniInteger(ReadString(section, key, ""), value) ? value : fallback;
}

std::vector<std::string> IniFile::ReadSectionKeys(std::string_view section) const {
    std::vector<std::string> keys;
    for (auto& [key, value] : ReadSection(section)) keys.push_back(std::move(key));
    return keys;
}

IniFile::KeyValues IniFile::ReadSection(std::string_view section) const {
    KeyValues keys;
    const auto range = FindSection(lines_, section);
    if (!range) return keys;
    std::unordered_map<std::string, std::string_view> firstValues;  // by upper-case name
    for (std::size_t i = range->begin; i < range->end; ++i) {
        const auto parsed = ParseKeyLine(lines_[i]);
        if (!parsed) continue;
        const auto first = firstValues.try_emplace(Cp1251UpperCase(parsed->key), parsed->value);
        keys.emplace_back(parsed->key, Unquoted(first.first->second));
    }
    return keys;
}

bool IniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
    if (HasLineBreak(section) || HasLineBreak(key) || HasLineBreak(value)) return false;
    auto range = FindSection(lines_, section);
    if (!range) {
        lines_.push_back("[" + std::string(section) + "]");
        range = SectionRange{lines_.size() - 1, lines_.size(), lines_.size()};
    }
    if (const auto index = FindKey(lines_, *range, key)) {
        const auto stored_key = std::string(ParseKeyLine(lines_[*index])->key);
        lines_[*index] = KeyValueLine(stored_key, value);
    } else {
        const auto position = NewKeyPosition(lines_, *range);
        lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(position),
                      KeyValueLine(key, value));
    }
    return true;
}

void IniFile::EraseSection(std::string_view section) {
    const auto range = FindSection(lines_, section);
    if (!range) return;
    lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(range->header),
                 lines_.begin() + static_cast<std::ptrdiff_t>(range->end));
}

void IniFile::EraseKey(std::string_view section, std::string_view key) {
    const auto range = FindSection(lines_, section);
    if (!range) return;
    std::size_t end = range->end;
    for (std::size_t i = range->begin; i < end;) {
        const auto parsed = ParseKeyLine(lines_[i]);
        if (parsed && SameName(parsed->key, key)) {
            lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(i));
            --end;
        } else {
            ++i;
        }
    }
}

void IniFile::ReplaceSection(std::string_view section, const KeyValues& keys) {
    EraseSection(section);
    if (HasLineBreak(section) || FindSection(lines_, section)) {
        // A second section of the name takes the keys as WriteString puts them.
        for (const auto& [key, value] : keys) WriteString(section, key, value);
        return;
    }
    // A section of its own at the end: a key that comes again replaces its
    // earlier value in place.
    std::unordered_map<std::string, std::size_t> lineOfKey;  // by upper-case name
    bool headed = false;
    for (const auto& [key, value] : keys) {
        if (HasLineBreak(key) || HasLineBreak(value)) continue;
        if (!headed) lines_.push_back("[" + std::string(section) + "]");
        headed = true;
        const auto [at, added] = lineOfKey.try_emplace(Cp1251UpperCase(key), lines_.size());
        if (added) {
            lines_.push_back(KeyValueLine(key, value));
        } else {
            const auto stored_key = std::string(ParseKeyLine(lines_[at->second])->key);
            lines_[at->second] = KeyValueLine(stored_key, value);
        }
    }
}

}  // namespace korvat
