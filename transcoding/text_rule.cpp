#include "transcoding/text_rule.h"

#include <algorithm>

#include "transcoding/fixed_transcoding.h"

namespace korvat {

namespace {

const FontMapTable& MapOf(const TextSettings& settings) {
    return settings.Map != nullptr ? *settings.Map : FontMap();
}

std::string Converted(std::string_view text, const ByteTable* table) {
    return table == nullptr ? std::string(text) : TranslateBytes(text, *table);
}

}  // namespace

const ByteTable* DisplayTable(const TextSettings& settings) {
    if (!settings.Usedecoding) return nullptr;
    return settings.GTASA ? &MapOf(settings).DecodeTable() : &FixedDecodeTable();
}

const ByteTable* StorageTable(const TextSettings& settings) {
    if (!settings.Usedecoding) return nullptr;
    return settings.GTASA ? &MapOf(settings).EncodeTable() : &FixedEncodeTable();
}

std::string DecodeForDisplay(std::string_view text, const TextSettings& settings) {
    return Converted(text, DisplayTable(settings));
}

std::string EncodeForStorage(std::string_view text, const TextSettings& settings) {
    std::string stored = Converted(text, StorageTable(settings));
    // A zero byte would end the text in the file; like every byte without a
    // place it is stored as a space. Only text passed unchanged can hold one.
    std::replace(stored.begin(), stored.end(), '\0', ' ');
    return stored;
}

}  // namespace korvat
