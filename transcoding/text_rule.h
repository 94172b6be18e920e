#pragma once
// The one rule that turns stored text into screen text and back:
// unchanged with decoding off; the font map in GTA SA mode; the fixed tables
// in GTA IV mode.

#include <array>
#include <string>
#include <string_view>

#include "transcoding/font_map.h"

namespace korvat {

struct TextSettings {
    bool Usedecoding = false;
    bool GTASA = true;
    // The font map of GTA SA mode; needed only with decoding on in that mode,
    // where the functions below throw std::invalid_argument without it.
    const FontMapTable* Map = nullptr;
};

std::string DecodeForDisplay(std::string_view text, const TextSettings& settings);
std::string EncodeForStorage(std::string_view text, const TextSettings& settings);

// The table each direction uses under `settings`; nullptr when text passes
// unchanged. For callers that convert many texts into buffers of their own.
const ByteTable* DisplayTable(const TextSettings& settings);
const ByteTable* StorageTable(const TextSettings& settings);

// For each screen byte, whether `settings` store it as a code of its own: with
// decoding off every byte but zero; otherwise the bytes that the scheme (the
// font map's slots or the fixed table) or the fall-back table names, and the
// space. EncodeForStorage turns every other byte into a space. Whether a
// character reads as written once stored is storable_text.h's rule.
std::array<bool, 256> StorableScreenBytes(const TextSettings& settings);

// EncodeForStorage into an existing string, with the table StorageTable gives.
void EncodeForStorageInto(std::string& target, std::string_view text, const ByteTable* storage);

// The same conversion as one table, for callers that encode many texts: for
// each screen byte, the byte EncodeForStorageInto stores for it.
ByteTable StoredBytesTable(const ByteTable* storage);

}  // namespace korvat
