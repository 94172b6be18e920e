#include "interchange/import_lines.h"

#include <algorithm>

#include "transcoding/blanks.h"

namespace korvat {

namespace {

constexpr std::string_view kBars = "||";

void AddLine(std::vector<ImportLineView>& lines, std::string_view line) {
    const std::string_view trimmed = TrimBlanks(line);
    const std::size_t bars = trimmed.find(kBars);
    if (bars == std::string_view::npos) return;  // also every empty line
    lines.push_back(
        {TrimBlanks(trimmed.substr(0, bars)), TrimBlanks(trimmed.substr(bars + kBars.size()))});
}

// Drops every CR of bytes[start, end) in place; returns the new end.
std::size_t DropCarriageReturns(std::span<char> bytes, std::size_t start, std::size_t end) {
    const auto first = bytes.begin() + static_cast<std::ptrdiff_t>(start);
    const auto last = bytes.begin() + static_cast<std::ptrdiff_t>(end);
    return static_cast<std::size_t>(std::remove(first, last, '\r') - bytes.begin());
}

}  // namespace

std::vector<ImportLineView> SplitImportLines(std::span<char> bytes) {
    const std::string_view all(bytes.data(), bytes.size());
    std::vector<ImportLineView> lines;
    // About one line per 64 bytes; counting the line feeds would cost a pass.
    lines.reserve(bytes.size() / 64 + 1);
    std::size_t start = 0;
    while (start < all.size()) {
        const std::size_t lineFeed = all.find('\n', start);
        const std::size_t next = lineFeed == std::string_view::npos ? all.size() : lineFeed + 1;
        std::size_t end = lineFeed == std::string_view::npos ? all.size() : lineFeed;
        // The CR of a CR LF ends the line; any other CR is dropped from it.
        if (end > start && all[end - 1] == '\r') --end;
        if (all.substr(start, end - start).find('\r') != std::string_view::npos) {
            end = DropCarriageReturns(bytes, start, end);
        }
        AddLine(lines, all.substr(start, end - start));
        start = next;
    }
    return lines;
}

std::vector<ImportLine> ParseImportBytes(std::string_view bytes) {
    std::string copy(bytes);
    const std::vector<ImportLineView> views = SplitImportLines(copy);
    std::vector<ImportLine> lines;
    lines.reserve(views.size());
    for (const ImportLineView& view : views) {
        lines.push_back({std::string(view.Key), std::string(view.Text)});
    }
    return lines;
}

}  // namespace korvat
