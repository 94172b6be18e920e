#include "workspace/ini_file.h"

#include <charconv>
#include <limits>
#include <optional>
#include <utility>

#include "filesystem/file_io.h"
#include "transcoding/cp1251.h"

namespace korvat {
namespace {

std::string_view Trim(std::string_view text) {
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
    if (line.size() < 2 || line.front() != '[') return std::nullopt;
    const auto close = line.find(']');
    if (close == std::string_view::npos) return std::nullopt;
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

IniFile::IniFile(std::filesystem::path path) : path_(std::move(path)) {}

std::vector<std::string> IniFile::LoadLines(Purpose purpose) const {
    std::vector<std::string> lines;
    std::optional<std::string> bytes;
    if (purpose == Purpose::Read)
        bytes = files::TryReadWholeFile(path_);
    else if (files::FileExists(path_))
        // A file that exists but cannot be read must not be replaced by one
        // holding only the new key: that would lose every other setting.
        bytes = files::ReadWholeFile(path_);
    if (!bytes || bytes->empty()) return lines;
    std::string_view rest(*bytes);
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

void IniFile::StoreLines(const std::vector<std::string>& lines) const {
    std::string bytes;
    for (const auto& line : lines) {
        bytes += line;
        bytes += "\r\n";
    }
    files::SafeWriteFile(path_, bytes);
}

std::string IniFile::ReadString(std::string_view section, std::string_view key,
                                std::string_view fallback) const {
    const auto lines = LoadLines(Purpose::Read);
    const auto range = FindSection(lines, section);
    if (!range) return std::string(fallback);
    const auto index = FindKey(lines, *range, key);
    if (!index) return std::string(fallback);
    return std::string(Unquoted(ParseKeyLine(lines[*index])->value));
}

int IniFile::ReadInteger(std::string_view section, std::string_view key, int fallback) const {
    int value = 0;
    return ParseIniInteger(ReadString(section, key, ""), value) ? value : fallback;
}

std::vector<std::string> IniFile::ReadSectionKeys(std::string_view section) const {
    std::vector<std::string> keys;
    const auto lines = LoadLines(Purpose::Read);
    const auto range = FindSection(lines, section);
    if (!range) return keys;
    for (std::size_t i = range->begin; i < range->end; ++i)
        if (const auto parsed = ParseKeyLine(lines[i])) keys.emplace_back(parsed->key);
    return keys;
}

bool IniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
    if (HasLineBreak(section) || HasLineBreak(key) || HasLineBreak(value)) return false;
    auto lines = LoadLines(Purpose::Change);
    auto range = FindSection(lines, section);
    if (!range) {
        lines.push_back("[" + std::string(section) + "]");
        range = SectionRange{lines.size() - 1, lines.size(), lines.size()};
    }
    if (const auto index = FindKey(lines, *range, key)) {
        const auto stored_key = std::string(ParseKeyLine(lines[*index])->key);
        lines[*index] = KeyValueLine(stored_key, value);
    } else {
        const auto position = NewKeyPosition(lines, *range);
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(position),
                     KeyValueLine(key, value));
    }
    StoreLines(lines);
    return true;
}

void IniFile::EraseSection(std::string_view section) {
    auto lines = LoadLines(Purpose::Change);
    const auto range = FindSection(lines, section);
    if (!range) return;
    lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(range->header),
                lines.begin() + static_cast<std::ptrdiff_t>(range->end));
    StoreLines(lines);
}

}  // namespace korvat
