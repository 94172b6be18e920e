/*
 * Chooses the conversion that the settings call for and applies it byte for byte. DisplayTable and
 * StorageTable make the choice, with a null pointer meaning that text passes unchanged. All
 * encoding goes through StoredByte, which keeps zero bytes out of stored text, whereas decoding
 * applies its table as it is.
 */
#include "transcoding/text_rule.h"

#include <stdexcept>

#include "transcoding/fixed_transcoding.h"

namespace korvat {

namespace {

const FontMapTable& MapOf(const TextSettings& settings) {
    // Reached only with decoding on in GTA SA mode, so other settings may leave Map null.
    if (settings.Map == nullptr)
        throw std::invalid_argument("GTA SA mode with decoding on needs a font map");
    return *settings.Map;
}

std::string Converted(std::string_view text, const ByteTable* table) {
    return table == nullptr ? std::string(text) : TranslateBytes(text, *table);
}

}  // namespace

// In GTA SA mode the pointer leads into the map of the settings: it must not outlive that map, and
// a later SetSlots changes the table behind it.
const ByteTable* DisplayTable(const TextSettings& settings) {
    if (!settings.Usedecoding) return nullptr;
    return settings.GTASA ? &MapOf(settings).DecodeTable() : &FixedDecodeTable();
}

const ByteTable* StorageTable(const TextSettings& settings) {
    if (!settings.Usedecoding) return nullptr;
    return settings.GTASA ? &MapOf(settings).EncodeTable() : &FixedEncodeTable();
}

std::array<bool, 256> StorableScreenBytes(const TextSettings& settings) {
    std::array<bool, 256> storable{};
    if (!settings.Usedecoding) {
        storable.fill(true);
        // StoredByte turns a zero into a space, so zero has no code of its own even here.
        storable[0] = false;
        return storable;
    }
    auto mark = [&storable](const auto& bytes) {
        for (unsigned char c : bytes) storable[c] = true;
    };
    if (settings.GTASA) {
        mark(MapOf(settings).Slots());
    } else {
        mark(FixedChars);
    }
    mark(FallbackFrom);
    // Marked outright, so the answer does not depend on a slot or table naming the space.
    storable[' '] = true;
    return storable;
}

std::string DecodeForDisplay(std::string_view text, const TextSettings& settings) {
    return Converted(text, DisplayTable(settings));
}

namespace {

unsigned char StoredByte(unsigned char byte, const ByteTable* storage) {
    const unsigned char stored = storage != nullptr ? (*storage)[byte] : byte;
    // A zero byte would end the text in the file; like every byte without a
    // place it is stored as a space. Only text passed unchanged holds one.
    return stored == 0 ? ' ' : stored;
}

}  // namespace

void EncodeForStorageInto(std::string& target, std::string_view text, const ByteTable* storage) {
    // `text` must not be a view of `target`, because the resize can move or cut the bytes still to
    // be read.
    target.resize(text.size());
    for (std::size_t i = 0; i < text.size(); ++i)
        target[i] = static_cast<char>(StoredByte(static_cast<unsigned char>(text[i]), storage));
}

ByteTable StoredBytesTable(const ByteTable* storage) {
    ByteTable table{};
    // Asks StoredByte for each value, so the table cannot differ from EncodeForStorageInto. The
    // counter is wider than a byte because it has to reach 256 to end the loop.
    for (std::size_t byte = 0; byte < table.size(); ++byte)
        table[byte] = StoredByte(static_cast<unsigned char>(byte), storage);
    return table;
}

std::string EncodeForStorage(std::string_view text, const TextSettings& settings) {
    std::string stored;
    EncodeForStorageInto(stored, text, StorageTable(settings));
    return stored;
}

}  // namespace korvat
