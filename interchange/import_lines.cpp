#include <algorithm>

#include "interchange/text_exchange.h"

namespace korvat {

namespace {

constexpr std::string_view kBars = "||";

std::string_view Trimmed(std::string_view text) {
    auto blank = [](char c) { return static_cast<unsigned char>(c) <= 0x20; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

void AddLine(std::vector<ImportLine>& lines, std::string_view line) {
    const std::string_view trimmed = Trimmed(line);
    const std::size_t bars = trimmed.find(kBars);
    if (bars == std::string_view::npos) return;  // also every empty line
    lines.push_back({std::string(Trimmed(trimmed.substr(0, bars))),
                     std::string(Trimmed(trimmed.substr(bars + kBars.size())))});
}

}  // namespace

std::vector<ImportLine> ParseImportBytes(std::string_view bytes) {
    std::vector<ImportLine> lines;
    lines.reserve(static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n')) + 1);
    std::string withoutCr;
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        if (end == std::string_view::npos) end = bytes.size();
        std::string_view line = bytes.substr(start, end - start);
        start = end + 1;
        // The CR of a CR LF ends the line; any other CR is dropped from it.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.find('\r') != std::string_view::npos) {
            withoutCr.assign(line);
            withoutCr.erase(std::remove(withoutCr.begin(), withoutCr.end(), '\r'), withoutCr.end());
            line = withoutCr;
        }
        AddLine(lines, line);
    }
    return lines;
}

}  // namespace korvat
