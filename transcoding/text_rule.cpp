#include "transcoding/text_rule.h"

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
    return Converted(text, StorageTable(settings));
}

}  // namespace korvat
