#pragma once
// The checks of one entry's stored texts that look past the tokens: blanks
// at the ends and inside, the ending punctuation, and the length a rule
// allows. Each returns the finding's detail, empty when the entry is fine.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace korvat {

// The text without its "~...~" tokens (as TextTokens finds them: a last "~"
// without a partner stays).
std::string TextWithoutTokens(std::string_view text);

// "leading", "trailing", "double" (two spaces in a row), those that apply
// to the translation and not to the original, in that order, by spaces.
std::string SpacesDetail(std::string_view original, std::string_view translation);

// The ending of a text: its last character once its tokens (when its "~"
// pair up) and trailing blanks are gone, when that is one of ". ! ? :";
// else "none". Empty for a text with nothing left.
std::string TextEnding(std::string_view text);
// "original X, translation Y" when both texts have an ending and they differ.
std::string EndingDetail(std::string_view original, std::string_view translation);

// A line of the rules file: entries whose "TABLE/KEY" (KEY as HexKeyName
// writes it) the pattern matches may hold at most MaxCharacters characters
// without their tokens and, when given, MaxLines lines ("~n~" starts a line).
struct LengthRule {
    std::string Pattern;
    std::size_t MaxCharacters = 0;
    std::optional<std::size_t> MaxLines;
};

// A shell pattern over the whole subject, letter case counting: "*" any
// characters ("/" too), "?" one, "[...]" one of a set ("[!...]" or
// "[^...]" one not in it, "a-z" ranges), "\" takes the next character as
// it is. Bytes compare as bytes.
bool ShellPatternMatches(std::string_view pattern, std::string_view subject);

// The first rule whose pattern matches the entry, nullptr when none does.
const LengthRule* RuleFor(std::span<const LengthRule> rules, std::string_view tableName,
                          std::uint32_t hash);

// "N > MAX characters" and/or "L > MAX lines", joined by "; ".
std::string LengthDetail(std::string_view translation, const LengthRule& rule);

}  // namespace korvat
