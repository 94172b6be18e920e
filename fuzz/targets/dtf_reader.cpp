// FONTS.dtf as found on disk: any bytes. The slots read from it are compared
// with a direct rendering of the rule: the first line that begins with "SYMB=",
// trailing characters up to 0x20 removed, cut or filled with spaces to 144.

#include "transcoding/dtf_reader.h"

#include <optional>
#include <string>

#include "fuzz/fuzz_check.h"
#include "fuzz/fuzz_targets.h"

namespace korvat::fuzz {

namespace {

std::optional<std::string> SymbolsAsDefined(std::string_view data) {
    std::size_t start = 0;
    while (start < data.size()) {
        std::size_t end = data.find('\n', start);
        if (end == std::string_view::npos) end = data.size();
        std::string_view line = data.substr(start, end - start);
        start = end + 1;
        if (line.substr(0, 5) != "SYMB=") continue;
        line.remove_prefix(5);
        while (!line.empty() && static_cast<unsigned char>(line.back()) <= 0x20)
            line.remove_suffix(1);
        std::string symbols(line.substr(0, kFontSlots));
        symbols.resize(kFontSlots, ' ');
        return symbols;
    }
    return std::nullopt;
}

}  // namespace

void DtfReaderTarget(std::string_view data) {
    const auto slots = ReadDtfSymbols(data);
    const auto expected = SymbolsAsDefined(data);
    Require(slots.has_value() == expected.has_value(), "the SYMB= line is found wrongly");
    if (!slots) return;
    Require(std::string(slots->begin(), slots->end()) == *expected,
            "the slots differ from the line");
    FontMapTable map;
    map.SetSlots(*slots);
    Require(map.Slots() == *slots, "the map does not hold the slots read");
}

}  // namespace korvat::fuzz
