/*
 * Judges which screen characters survive a trip into the file and back, and offers replacements
 * for those that do not. The judgement rests on one 256-entry table that chains storing and
 * showing, compared after look-alike letters are folded together. StorableCharacters condenses it
 * to a yes or no for each byte; a caller with many texts builds that once and hands it to
 * CountAlteredCharacters, while the functions that take settings build their table on each call.
 */
#include "transcoding/storable_text.h"

#include <cstdio>

#include "transcoding/cp1251.h"
#include "transcoding/lookalikes.h"
#include "transcoding/utf8.h"

namespace korvat {

namespace {

// Each screen byte as it comes back from the file.
ByteTable ShownAfterStoringTable(const TextSettings& settings) {
    // With decoding off there is no display table, so the stored bytes are the result: only the
    // zero byte changes, and it comes back as a space.
    ByteTable shown = StoredBytesTable(StorageTable(settings));
    if (const ByteTable* display = DisplayTable(settings)) {
        // The entry holds the stored byte at this point and is itself the index into the display
        // table, which chains the two conversions.
        for (unsigned char& byte : shown) byte = (*display)[byte];
    }
    return shown;
}

// FoldLookalikeByte of every byte: an import judges each of its files under
// the settings, 2,000 files for a whole translation.
const ByteTable& FoldTable() {
    // Filled once, on the first call, and shared by all later ones.
    static const ByteTable table = [] {
        ByteTable fold{};
        for (std::size_t byte = 0; byte < fold.size(); ++byte)
            fold[byte] = FoldLookalikeByte(static_cast<unsigned char>(byte));
        return fold;
    }();
    return table;
}

// А (0xC0) shown as Latin A (0x41) passes, since both fold to 0xC0. Б (0xC1) shown as 6 (0x36)
// fails, since each folds to itself.
bool ReadsAsWritten(unsigned char written, unsigned char shown) {
    const ByteTable& fold = FoldTable();
    return fold[written] == fold[shown];
}

struct Substitute {
    unsigned char Byte;
    std::string_view Text;
};

// Windows-1251: « » „ “ ” ‘ ’ — – … ё Ё №.
constexpr std::array<Substitute, 13> kSubstitutes = {{
    {0xAB, "\""},
    {0xBB, "\""},
    {0x84, "\""},
    {0x93, "\""},
    {0x94, "\""},
    {0x91, "'"},
    {0x92, "'"},
    {0x97, "-"},
    {0x96, "-"},
    {0x85, "..."},
    {0xB8, "\xE5"},  // е
    {0xA8, "\xC5"},  // Е
    {0xB9, "N"},
}};

// One byte that cannot be stored rejects the whole text; an empty text passes.
bool AllStorable(std::string_view text, const std::array<bool, 256>& storable) {
    for (const char c : text) {
        if (!storable[static_cast<unsigned char>(c)]) return false;
    }
    return true;
}

}  // namespace

std::array<bool, 256> StorableCharacters(const TextSettings& settings) {
    const ByteTable shown = ShownAfterStoringTable(settings);
    std::array<bool, 256> storable{};
    for (std::size_t byte = 0; byte < storable.size(); ++byte)
        storable[byte] = ReadsAsWritten(static_cast<unsigned char>(byte), shown[byte]);
    return storable;
}

unsigned char ShownAfterStoring(unsigned char byte, const TextSettings& settings) {
    // Builds the whole table for a single byte; for a run of text FindAlteredCharacters builds it
    // only once.
    return ShownAfterStoringTable(settings)[byte];
}

std::vector<AlteredCharacter> FindAlteredCharacters(std::string_view text,
                                                    const TextSettings& settings) {
    const ByteTable shown = ShownAfterStoringTable(settings);
    std::vector<AlteredCharacter> altered;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (!ReadsAsWritten(byte, shown[byte])) altered.push_back({i, byte, shown[byte]});
    }
    return altered;
}

AlteredCount CountAlteredCharacters(std::string_view text, const std::array<bool, 256>& storable) {
    AlteredCount count;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (storable[static_cast<unsigned char>(text[i])]) continue;
        // Tests whether a position was recorded, not its value, so a first hit at position 0 is
        // kept. First stays empty when Count is 0.
        if (!count.First) count.First = i;
        ++count.Count;
    }
    return count;
}

std::optional<std::string_view> TypographicSubstitute(unsigned char byte) {
    for (const Substitute& substitute : kSubstitutes) {
        if (substitute.Byte == byte) return substitute.Text;
    }
    return std::nullopt;
}

std::string WithTypographicSubstitutes(std::string_view text, const TextSettings& settings) {
    const std::array<bool, 256> storable = StorableCharacters(settings);
    std::string result;
    result.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        const std::optional<std::string_view> substitute = TypographicSubstitute(byte);
        // A storable character is never replaced, and a substitute that would itself be altered is
        // not used. The result can outgrow `text`, as one … becomes three full stops.
        if (!storable[byte] && substitute && AllStorable(*substitute, storable)) {
            result += *substitute;
        } else {
            result += c;
        }
    }
    return result;
}

std::string CharacterForMessage(unsigned char byte) {
    if (byte == '\r' || byte == '\n') return "line break";
    if (byte == '\t') return "tab";
    const char32_t code = Cp1251ToUnicode(byte);
    // This and the soft hyphen are named because they lie above the control range tested below and
    // would appear in the message as nothing visible.
    if (code == 0xA0) return "no-break space";
    if (code == 0xAD) return "soft hyphen";
    if (code < 0x20 || (code >= 0x7F && code < 0xA0)) {
        char name[16];
        // Four hex digits at least: 0x7F gives U+007F.
        std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(code));
        return name;
    }
    std::string shown;
    AppendUtf8(shown, code);
    return shown;
}

}  // namespace korvat
