/*
 * Checks a translation for stray blanks, a different ending mark and too great a length, and finds
 * the length rule for an entry. SpacesDetail and EndingDetail compare it with the original, so
 * what both texts share is not reported. For length, RuleFor matches "TABLE/KEY" against the
 * rules' shell patterns through ShellPatternMatches, and LengthDetail then measures the
 * translation against the rule found. Nothing is kept between calls.
 */
#include "document/text_quality.h"

#include <algorithm>

#include "document/SA_GXT.h"
#include "document/translation_check.h"
#include "transcoding/blanks.h"

namespace korvat {
namespace {

bool HasDoubleSpace(std::string_view text) { return text.find("  ") != std::string_view::npos; }

bool IsEndingMark(char c) { return c == '.' || c == '!' || c == '?' || c == ':'; }

// Matches one "[...]" set at `pattern[at]` (just past the "[") against `c`;
// `at` moves past the closing "]". False with `at` unchanged when the set
// never closes, so that the "[" is taken as itself.
bool MatchSet(std::string_view pattern, std::size_t& at, char c, bool& matched) {
    std::size_t i = at;
    const bool negated = i < pattern.size() && (pattern[i] == '!' || pattern[i] == '^');
    if (negated) ++i;
    bool found = false;
    bool first = true;
    // `first` makes a "]" right after the opening (or the negation) a member of the set: "[]a]"
    // matches "]" or "a".
    for (; i < pattern.size() && (first || pattern[i] != ']'); first = false) {
        const char low = pattern[i];
        // A "-" just before the closing "]" is a plain member, so "[a-]" matches "a" or "-". A
        // range whose ends are reversed matches nothing.
        if (i + 2 < pattern.size() && pattern[i + 1] == '-' && pattern[i + 2] != ']') {
            const auto value = static_cast<unsigned char>(c);
            found |= static_cast<unsigned char>(low) <= value &&
                     value <= static_cast<unsigned char>(pattern[i + 2]);
            i += 3;
        } else {
            found |= low == c;
            ++i;
        }
    }
    if (i >= pattern.size()) return false;
    at = i + 1;
    // For "[!a-c]" and 'b', `found` and `negated` are both true, so the set does not match.
    matched = found != negated;
    return true;
}

}  // namespace

std::string TextWithoutTokens(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t from = 0;
    for (const std::string_view token : TextTokens(text)) {
        const auto at = static_cast<std::size_t>(token.data() - text.data());
        out.append(text.substr(from, at - from));
        from = at + token.size();
    }
    out.append(text.substr(from));
    return out;
}

std::string SpacesDetail(std::string_view original, std::string_view translation) {
    std::string detail;
    const auto add = [&](const char* what) {
        if (!detail.empty()) detail += ' ';
        detail += what;
    };
    const auto leading = [](std::string_view t) { return !t.empty() && IsBlankByte(t.front()); };
    const auto trailing = [](std::string_view t) { return !t.empty() && IsBlankByte(t.back()); };
    if (leading(translation) && !leading(original)) add("leading");
    if (trailing(translation) && !trailing(original)) add("trailing");
    if (HasDoubleSpace(translation) && !HasDoubleSpace(original)) add("double");
    return detail;
}

std::string TextEnding(std::string_view text) {
    // The text's trailing blanks and tokens taken off from its end, one after
    // the other, as TrimTrailingBlanks of TextWithoutTokens leaves it; with
    // "~" paired up, the last "~" closes a token opened by the one before.
    const bool paired = !HasOddTildes(text);
    for (;;) {
        text = TrimTrailingBlanks(text);
        if (!paired || text.empty() || text.back() != '~') break;
        // Each pass takes off two tildes, so paired ones stay paired and a last "~" has a partner
        // at size - 2 or before. "Hello.~n~ " loses its blank, then "~n~", and ends in ".".
        text = text.substr(0, text.rfind('~', text.size() - 2));
    }
    if (text.empty()) return {};
    if (IsEndingMark(text.back())) return std::string(1, text.back());
    return "none";
}

std::string EndingDetail(std::string_view original, std::string_view translation) {
    const std::string theirs = TextEnding(original);
    const std::string mine = TextEnding(translation);
    // An empty ending means that only blanks and tokens were there, which is not compared. Only
    // the last character counts, so "..." and "." end alike.
    if (theirs.empty() || mine.empty() || theirs == mine) return {};
    return "original " + theirs + ", translation " + mine;
}

bool ShellPatternMatches(std::string_view pattern, std::string_view subject) {
    // The usual walk with one point to go back to: the last "*" and the
    // subject position it was tried at.
    std::size_t p = 0, s = 0;
    std::optional<std::size_t> starP;
    std::size_t starS = 0;
    while (s < subject.size()) {
        bool advanced = false;
        if (p < pattern.size()) {
            const char c = pattern[p];
            if (c == '*') {
                // `starP` is the pattern position after the "*", which at first takes no
                // characters.
                starP = ++p;
                starS = s;
                continue;
            }
            // `next` is where the pattern goes on if this element matches. MatchSet sets both
            // `next` and `matched`, so its branch has an empty body; for a set that never closes
            // it returns false and the "[" falls through to the literal comparison, as does a "\"
            // that ends the pattern.
            std::size_t next = p + 1;
            bool matched = false;
            if (c == '?') {
                matched = true;
            } else if (c == '[' && MatchSet(pattern, next, subject[s], matched)) {
            } else if (c == '\\' && p + 1 < pattern.size()) {
                matched = pattern[p + 1] == subject[s];
                next = p + 2;
            } else {
                matched = c == subject[s];
            }
            if (matched) {
                p = next;
                ++s;
                advanced = true;
            }
        }
        if (advanced) continue;
        if (!starP) return false;
        // The last "*" takes one character more and the rest is tried again. For "*ab" on "aab",
        // "b" fails against the second "a"; the walk returns to pattern position 1 and subject
        // position 1, and "ab" then matches. Earlier stars need no retry, since the latest one can
        // take up any further characters.
        p = *starP;
        s = ++starS;
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

const LengthRule* RuleFor(std::span<const LengthRule> rules, std::string_view tableName,
                          std::uint32_t hash) {
    if (rules.empty()) return nullptr;
    std::string subject(tableName);
    subject += '/';
    subject += HexKeyName(hash);
    // The first match wins, so a narrow rule has to stand before a broader one. The pointer
    // returned leads into the caller's rules and lasts no longer than they do.
    const auto found = std::find_if(rules.begin(), rules.end(), [&](const LengthRule& rule) {
        return ShellPatternMatches(rule.Pattern, subject);
    });
    return found == rules.end() ? nullptr : &*found;
}

std::string LengthDetail(std::string_view translation, const LengthRule& rule) {
    std::size_t characters = translation.size();
    std::size_t lines = 1;
    for (std::size_t at = translation.find('~'); at != std::string_view::npos;) {
        const std::size_t end = translation.find('~', at + 1);
        // A "~" without a partner opens no token: it and the text after it count as characters.
        if (end == std::string_view::npos) break;
        characters -= end - at + 1;
        // "Go~n~left" has 9 bytes less 3 for the token, so 6 characters on 2 lines. Limits of 5
        // and 1 give "6 > 5 characters; 2 > 1 lines".
        if (translation.substr(at, end - at + 1) == "~n~") ++lines;
        at = translation.find('~', end + 1);
    }
    std::string detail;
    if (characters > rule.MaxCharacters)
        detail =
            std::to_string(characters) + " > " + std::to_string(rule.MaxCharacters) + " characters";
    if (rule.MaxLines && lines > *rule.MaxLines) {
        if (!detail.empty()) detail += "; ";
        detail += std::to_string(lines) + " > " + std::to_string(*rule.MaxLines) + " lines";
    }
    return detail;
}

}  // namespace korvat
