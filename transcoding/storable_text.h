#pragma once
// Which screen characters survive being stored. A character is storable under
// the current settings when storing it and showing it again gives back the
// same character or its look-alike (lookalikes.h): А stored as the Latin A
// reads as written, Б stored as 6, « stored as a space or ё stored as a code
// that shows к do not. Save, Replace All and every import judge a text by
// this one rule.
//
// Texts are screen bytes (Windows-1251), one byte a character.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "transcoding/text_rule.h"

namespace korvat {

// For each screen byte, whether `settings` store it as written. Throws
// std::invalid_argument as DecodeForDisplay does without a needed map.
std::array<bool, 256> StorableCharacters(const TextSettings& settings);

// What a character comes back as once stored and shown again.
unsigned char ShownAfterStoring(unsigned char byte, const TextSettings& settings);

struct AlteredCharacter {
    std::size_t Position;  // in the screen text
    unsigned char Byte;    // as written
    unsigned char Shown;   // as it comes back from the file
};

// The characters of `text` that storing would alter, in text order.
std::vector<AlteredCharacter> FindAlteredCharacters(std::string_view text,
                                                    const TextSettings& settings);
// How many characters of `text` the table marks as not storable, and where
// the first of them is; for callers that judge many texts.
struct AlteredCount {
    std::size_t Count = 0;
    std::optional<std::size_t> First;
};
AlteredCount CountAlteredCharacters(std::string_view text, const std::array<bool, 256>& storable);

// The typographic substitute of a screen byte (« » „ “ ” -> ", ‘ ’ -> ',
// — – -> -, … -> ..., ё -> е, Ё -> Е, № -> N); nullopt for any other byte.
std::optional<std::string_view> TypographicSubstitute(unsigned char byte);

// `text` with every character that is not storable replaced by its
// typographic substitute, where it has one and the substitute is storable;
// every other character is kept, storable or not.
std::string WithTypographicSubstitutes(std::string_view text, const TextSettings& settings);

// A character for a message (UTF-8): the character itself, "line break" for
// CR and LF, "tab", or U+XXXX for other control characters.
std::string CharacterForMessage(unsigned char byte);

}  // namespace korvat
