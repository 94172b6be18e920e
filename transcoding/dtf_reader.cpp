#include "transcoding/dtf_reader.h"

#include <algorithm>
#include <string>

#include "transcoding/blanks.h"
#include "transcoding/fixed_transcoding.h"

namespace korvat {
namespace {

constexpr std::string_view kSymbolsPrefix = "SYMB=";

// The next line of `bytes` from `pos`, without its LF or CR LF ending; moves
// `pos` past the ending. The last line may end at the end of the data.
std::string_view NextLine(std::string_view bytes, std::size_t& pos) {
    std::size_t end = bytes.find('\n', pos);
    std::size_t next = end == std::string_view::npos ? bytes.size() : end + 1;
    if (end == std::string_view::npos) end = bytes.size();
    std::string_view line = bytes.substr(pos, end - pos);
    if (end < bytes.size() && !line.empty() && line.back() == '\r') line.remove_suffix(1);
    pos = next;
    return line;
}

}  // namespace

std::optional<std::array<unsigned char, kFontSlots>> ReadDtfSymbols(std::string_view bytes) {
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        std::string_view line = NextLine(bytes, pos);
        if (!line.starts_with(kSymbolsPrefix)) continue;
        std::string symbols =
            PadToLength(TrimTrailingBlanks(line.substr(kSymbolsPrefix.size())), kFontSlots);
        std::array<unsigned char, kFontSlots> slots{};
        std::copy(symbols.begin(), symbols.end(), slots.begin());
        return slots;
    }
    return std::nullopt;
}

}  // namespace korvat
