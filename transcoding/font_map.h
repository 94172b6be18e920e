#pragma once
// The font-map scheme (GTA SA mode): 144 glyph slots, each naming the
// Windows-1251 character drawn there; the file FONTS.fmp that stores them.

#include <array>
#include <filesystem>
#include <string>
#include <string_view>

#include "transcoding/byte_tables.h"

namespace korvat {

inline constexpr int kFontSlots = 144;

// The file code of each slot: 0x1F + slot, except slot 95, which holds 0x28.
extern const std::array<unsigned char, kFontSlots> MapCodes;

// A font map with the lookup tables its conversions use, rebuilt whenever the
// slots change.
class FontMapTable {
  public:
    FontMapTable();  // the default map (every slot shows its own code)

    const std::array<unsigned char, kFontSlots>& Slots() const { return slots_; }
    void SetSlots(const std::array<unsigned char, kFontSlots>& slots);
    void SetDefault();

    std::string Decode(std::string_view text) const;
    std::string Encode(std::string_view text) const;
    // The precomputed tables behind Decode and Encode.
    const ByteTable& DecodeTable() const { return decode_; }
    const ByteTable& EncodeTable() const { return encode_; }

  private:
    void Rebuild();
    std::array<unsigned char, kFontSlots> slots_{};
    std::array<unsigned char, 256> decode_{};
    std::array<unsigned char, 256> encode_{};
};

// Reads folder/FONTS.fmp into `map`. Returns false when the file is missing or
// does not begin with "FONT" (the map is then all spaces; callers apply the
// default map). Throws GxtError when the file exists but cannot be read whole;
// the map is then left all spaces too.
bool LoadFontMap(const std::filesystem::path& folder, FontMapTable& map);

// LoadFontMap followed by the default-map rule; true when the map came from
// the file. Rethrows the I/O error after putting the default map in place.
bool LoadFontMapOrDefault(const std::filesystem::path& folder, FontMapTable& map);

// The 156 bytes of FONTS.fmp for the given slots.
std::string FontMapFileBytes(const std::array<unsigned char, kFontSlots>& slots);
// Writes folder/FONTS.fmp with a safe save. Throws GxtError.
void WriteFontMapFile(const std::filesystem::path& folder,
                      const std::array<unsigned char, kFontSlots>& slots);

std::string MapDecode(std::string_view text, const FontMapTable& map);
std::string MapEncode(std::string_view text, const FontMapTable& map);

}  // namespace korvat
