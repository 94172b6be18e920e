// FONTS.fmp as found on disk: any bytes. The load either succeeds with the
// slots the file holds, or says the file is not a font map, or reports an I/O
// error; it never leaves a half-filled map, and the default-map rule always
// ends with a usable map.

#include "transcoding/font_map.h"

#include <cstdint>
#include <fstream>
#include <string>

#include "base/errors.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/fuzz_targets.h"
#include "fuzz/scratch_folder.h"

namespace korvat::fuzz {

namespace {

// Truncating drops whatever a previous input left in FONTS.fmp, so the slots loaded next can only
// come from these bytes. The stream closes on return, before the target opens the file for
// reading.
void PutFile(std::string_view bytes) {
    std::ofstream out(ScratchFolder() / "FONTS.fmp", std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    Require(static_cast<bool>(out), "the scratch FONTS.fmp could not be written");
}

// The caller must have checked that `data` holds at least 8 bytes. Bytes 4 to 7 are joined from
// the highest down, so 03 00 00 00 gives 3 and FF FF FF FF gives -1.
std::int32_t SlotCount(std::string_view data) {
    std::uint32_t count = 0;
    for (int i = 3; i >= 0; --i) count = count << 8 | static_cast<unsigned char>(data[4 + i]);
    return static_cast<std::int32_t>(count);
}

bool AllSpaces(const FontMapTable& map) {
    for (unsigned char slot : map.Slots()) {
        if (slot != ' ') return false;
    }
    return true;
}

void RequireLoadedAsFileSays(std::string_view data, bool loaded, bool threw,
                             const FontMapTable& map) {
    const bool magic = data.substr(0, 4) == "FONT";
    // This stands before the early returns so that it covers every kind of failed load, thrown or
    // returned.
    if (!loaded) Require(AllSpaces(map), "a failed load left slots other than spaces");
    if (!magic) {
        Require(!loaded, "a file without the FONT mark was loaded");
        // Below 8 bytes a file without the mark may be refused either way, by a false result or by
        // an error.
        if (data.size() >= 8) Require(!threw, "a long enough file without the mark is an error");
        return;
    }
    if (data.size() < 8) {
        Require(threw, "a FONT file cut inside its header is not an I/O error");
        return;
    }
    const std::int32_t count = SlotCount(data);
    if (count > kFontSlots) return;  // the program may refuse or cut such a count
    // A zero or negative count asks for no slots, so the 8-byte header alone is then a whole file
    // and all slots must be spaces.
    const std::size_t wanted = count > 0 ? static_cast<std::size_t>(count) : 0;
    if (data.size() < 8 + wanted) {
        Require(threw, "a FONT file shorter than its slot count is not an I/O error");
        return;
    }
    Require(loaded && !threw, "a whole FONT file was not loaded");
    for (std::size_t s = 0; s < kFontSlots; ++s) {
        // With a count of 3, slots 0 to 2 come from bytes 8 to 10 and the rest must be spaces.
        const unsigned char expected = s < wanted ? static_cast<unsigned char>(data[8 + s]) : ' ';
        Require(map.Slots()[s] == expected, "slot " + std::to_string(s + 1) + " is wrong");
    }
}

void RequireConversionsKeepLength(const FontMapTable& map) {
    // One string with each byte value once shows whether any single byte is dropped or widened by
    // a conversion.
    std::string every(256, '\0');
    for (int c = 0; c < 256; ++c) every[c] = static_cast<char>(c);
    Require(map.Decode(every).size() == every.size(), "decoding changed the length");
    Require(map.Encode(every).size() == every.size(), "encoding changed the length");
}

}  // namespace

void FontMapTarget(std::string_view data) {
    PutFile(data);
    FontMapTable map;
    bool loaded = false;
    bool threw = false;
    try {
        loaded = LoadFontMap(ScratchFolder(), map);
    } catch (const GxtError&) {
        threw = true;
    }
    RequireLoadedAsFileSays(data, loaded, threw, map);
    RequireConversionsKeepLength(map);

    FontMapTable fallback;
    try {
        // An error is swallowed here because the checks below must hold for `fallback` even when
        // the call throws.
        LoadFontMapOrDefault(ScratchFolder(), fallback);
    } catch (const GxtError&) {
    }
    if (!loaded) Require(fallback.Slots() == MapCodes, "the default map is not in place");
    RequireConversionsKeepLength(fallback);
}

}  // namespace korvat::fuzz
