/*
 * Translates text through a font map of 144 slots, and loads and saves the file that keeps those
 * slots. Every change of slots passes through SetSlots, which rebuilds both lookup tables, so
 * Decode and Encode are plain table look-ups. LoadFontMap blanks the map before it touches the
 * file; LoadFontMapOrDefault replaces that blank state with the default map when nothing was
 * loaded.
 */
#include "transcoding/font_map.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "base/errors.h"
#include "filesystem/file_io.h"

namespace korvat {

namespace {

constexpr std::array<unsigned char, kFontSlots> MakeMapCodes() {
    std::array<unsigned char, kFontSlots> codes{};
    for (int slot = 1; slot <= kFontSlots; ++slot) {
        // Slot 1 gets 0x20 and slot 144 gets 0xAF.
        codes[slot - 1] = static_cast<unsigned char>(0x1F + slot);
    }
    codes[95 - 1] = 0x28;  // slot 95 repeats "(", so 0x7E (~) belongs to no slot
    return codes;
}

constexpr const char* kFontMapFileName = "FONTS.fmp";
constexpr std::size_t kHeaderSize = 8;  // "FONT" and the slot count

std::int32_t ReadInt32LE(std::string_view bytes, std::size_t at) {
    std::uint32_t value = 0;
    // Goes from the highest byte down, so 90 00 00 00 gives 144. The cast keeps a byte above 0x7F
    // from being sign-extended over the others.
    for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return static_cast<std::int32_t>(value);
}

// The magic is compared as text up to its first zero byte.
bool HasFontMagic(std::string_view bytes) {
    const std::string_view magic = bytes.substr(0, 4);
    return magic.substr(0, magic.find('\0')) == "FONT";
}

[[noreturn]] void ThrowCutShort(const std::filesystem::path& file) {
    throw GxtError("Read beyond end of file: " + files::PathText(file));
}

}  // namespace

const std::array<unsigned char, kFontSlots> MapCodes = MakeMapCodes();

FontMapTable::FontMapTable() { SetDefault(); }

void FontMapTable::SetSlots(const std::array<unsigned char, kFontSlots>& slots) {
    slots_ = slots;
    Rebuild();
}

void FontMapTable::SetDefault() { SetSlots(MapCodes); }

void FontMapTable::Rebuild() {
    // Decoding shows the code itself where a slot holds a space.
    std::array<unsigned char, kFontSlots> shown{};
    for (int s = 0; s < kFontSlots; ++s) shown[s] = slots_[s] == ' ' ? MapCodes[s] : slots_[s];
    decode_ = BuildByteTable(MapCodes, shown);
    // Built from the raw slots, not from `shown`: a blank slot enters as a space, so the two
    // tables need not be inverses of each other.
    encode_ = BuildByteTable(slots_, MapCodes);
}

std::string FontMapTable::Decode(std::string_view text) const {
    return TranslateBytes(text, decode_);
}

std::string FontMapTable::Encode(std::string_view text) const {
    return TranslateBytes(text, encode_);
}

bool LoadFontMap(const std::filesystem::path& folder, FontMapTable& map) {
    std::array<unsigned char, kFontSlots> slots{};
    slots.fill(' ');
    // Blanked before anything can fail, so each early return or throw below leaves the same known
    // state.
    map.SetSlots(slots);

    const std::filesystem::path file =
        folder.empty() ? std::filesystem::path(kFontMapFileName) : folder / kFontMapFileName;
    if (!files::FileExists(file)) return false;
    const std::string bytes = files::ReadWholeFile(file);
    if (bytes.size() < kHeaderSize) ThrowCutShort(file);
    if (!HasFontMagic(bytes)) return false;

    // Slots beyond the 144 the map has are ignored, whether the file holds them or not.
    const std::int32_t count = ReadInt32LE(bytes, 4);
    // The sign is tested before the conversion to size_t, where -1 would turn into a huge number
    // and be cut to 144 instead of 0. A count of 200 gives 144.
    const std::size_t wanted = count <= 0 ? 0 : std::min<std::size_t>(count, kFontSlots);
    if (bytes.size() < kHeaderSize + wanted) ThrowCutShort(file);
    // Slots beyond `wanted` keep their space: a count of 10 leaves slots 11 to 144 blank.
    std::memcpy(slots.data(), bytes.data() + kHeaderSize, wanted);
    map.SetSlots(slots);
    return true;
}

bool LoadFontMapOrDefault(const std::filesystem::path& folder, FontMapTable& map) {
    bool loaded = false;
    try {
        loaded = LoadFontMap(folder, map);
    } catch (const GxtError&) {
        // Put in place before the rethrow, so a caller that catches the error and goes on does not
        // work with a blank map.
        map.SetDefault();
        throw;
    }
    if (!loaded) map.SetDefault();
    return loaded;
}

std::string FontMapFileBytes(const std::array<unsigned char, kFontSlots>& slots) {
    std::string bytes = "FONT";
    const std::uint32_t count = kFontSlots;
    // Low byte first, the order ReadInt32LE expects.
    for (int i = 0; i < 4; ++i) bytes += static_cast<char>((count >> (8 * i)) & 0xFF);
    bytes.append(reinterpret_cast<const char*>(slots.data()), slots.size());
    // Brings the size to 4 + 4 + 144 + 4 = 156 bytes. LoadFontMap does not look at these four, so
    // a file without them loads too.
    bytes.append(4, '\0');
    return bytes;
}

void WriteFontMapFile(const std::filesystem::path& folder,
                      const std::array<unsigned char, kFontSlots>& slots) {
    files::SafeWriteFile(folder / kFontMapFileName, FontMapFileBytes(slots));
}

std::string MapDecode(std::string_view text, const FontMapTable& map) { return map.Decode(text); }

std::string MapEncode(std::string_view text, const FontMapTable& map) { return map.Encode(text); }

}  // namespace korvat
