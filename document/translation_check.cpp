#include "document/translation_check.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "document/check_kinds.h"
#include "document/hash_index.h"
#include "document/original_pairing.h"
#include "document/quality_check.h"

namespace korvat {
namespace {

// Setting bit 5 turns 'A'..'Z' into 'a'..'z' and no other byte into one.
bool IsLatinLetter(char c) {
    return static_cast<unsigned char>((static_cast<unsigned char>(c) | 0x20) - 'a') < 26;
}

// Eight bytes at a time, every byte at once: setting bit 5 turns 'A'..'Z'
// into 'a'..'z' and no other byte into one; then, on the low seven bits of
// each byte, adding 0x80 - 'a' sets bit 7 from 'a' on, adding 0x80 - '{'
// sets it past 'z' (neither sum reaches the next byte), and bytes that had
// bit 7 set are no letters. Bit 7 of each letter byte is set in the result.
std::uint64_t LetterBits(std::uint64_t word) {
    constexpr std::uint64_t kEach = 0x0101010101010101u;
    const std::uint64_t folded = word | 0x20 * kEach;
    const std::uint64_t low = folded & 0x7F * kEach;
    const std::uint64_t fromA = low + (0x80 - 'a') * kEach;
    const std::uint64_t pastZ = low + (0x80 - 'z' - 1) * kEach;
    return fromA & ~pastZ & ~folded & 0x80 * kEach;
}

bool HasLetterByte(std::uint64_t word) { return LetterBits(word) != 0; }

bool HasLatinLetter(std::string_view text) {
    const auto letterAt = [&](std::size_t at) {
        std::uint64_t word = 0;
        std::memcpy(&word, text.data() + at, 8);
        return HasLetterByte(word);
    };
    if (text.size() < 8) return std::any_of(text.begin(), text.end(), IsLatinLetter);
    for (std::size_t at = 0; at + 8 < text.size(); at += 8)
        if (letterAt(at)) return true;
    return letterAt(text.size() - 8);  // the last eight, overlapping those before
}

// Nonzero when a byte of the word is zero (exact where it says none is).
std::uint64_t ZeroBits(std::uint64_t word) {
    constexpr std::uint64_t kEach = 0x0101010101010101u;
    return (word - kEach) & ~word & 0x80 * kEach;
}

std::vector<std::string_view> SortedTokens(std::string_view text) {
    std::vector<std::string_view> tokens = TextTokens(text);
    std::sort(tokens.begin(), tokens.end());
    return tokens;
}

std::string Joined(const std::vector<std::string>& tokens) {
    std::string out;
    for (const auto& token : tokens) {
        if (!out.empty()) out += ' ';
        out += token;
    }
    return out;
}

// The findings of one paired table, entries by hash.
void CheckTable(const TTable& original, const TTable& translation, const CheckInputs& inputs,
                std::vector<Finding>& out) {
    const HashIndex originals(original);
    const HashIndex translations(translation);
    const std::string name = TableName(translation);
    const auto add = [&](std::uint32_t hash, FindingKind kind, std::string detail = {}) {
        if (inputs.Enabled.On(kind)) out.push_back(Finding{name, hash, kind, std::move(detail)});
    };
    std::vector<EntryFinding> found;
    const auto& left = originals.Entries();
    const auto& right = translations.Entries();
    std::size_t l = 0;
    for (std::size_t r = 0; r < right.size();) {
        const std::uint32_t hash = right[r].first;
        for (; l < left.size() && left[l].first < hash; ++l) {
            if (l == 0 || left[l - 1].first != left[l].first)
                add(left[l].first, FindingKind::Missing);
        }
        const bool paired = l < left.size() && left[l].first == hash;
        for (; r < right.size() && right[r].first == hash; ++r) {
            if (!paired) {
                add(hash, FindingKind::Extra);
                continue;
            }
            const std::string_view mine = translation.Key(right[r].second).Text();
            const std::string_view theirs = original.Key(left[l].second).Text();
            found.clear();
            CheckPairedEntry(name, hash, theirs, mine, inputs, found);
            for (EntryFinding& finding : found) add(hash, finding.Kind, std::move(finding.Detail));
        }
        while (l < left.size() && left[l].first == hash) ++l;
    }
    for (; l < left.size(); ++l) {
        if (l == 0 || left[l - 1].first != left[l].first) add(left[l].first, FindingKind::Missing);
    }
}

}  // namespace

std::vector<std::string_view> TextTokens(std::string_view text) {
    std::vector<std::string_view> tokens;
    for (std::size_t at = text.find('~'); at != std::string_view::npos;) {
        const std::size_t end = text.find('~', at + 1);
        if (end == std::string_view::npos) break;
        tokens.push_back(text.substr(at, end - at + 1));
        at = text.find('~', end + 1);
    }
    return tokens;
}

bool HasOddTildes(std::string_view text) {
    return std::count(text.begin(), text.end(), '~') % 2 != 0;
}

bool IsUntranslated(std::string_view translation, std::string_view original) {
    return translation == original && IsUntranslatedUnchanged(translation);
}

bool IsUntranslatedUnchanged(std::string_view text) { return HasLatinLetter(text); }

Likeness CompareWithStored(std::string_view translation, StoredText original) {
    const std::size_t length = translation.size();
    // The stored text is the translation's when its first `length` bytes are
    // the same, none of them zero, and a zero (or the end) follows.
    if (length > original.Room || (length < original.Room && original.Bytes[length] != 0))
        return Likeness::Differs;
    const char* const mine = translation.data();
    bool letter = false;
    if (length < 8) {
        for (std::size_t at = 0; at < length; ++at) {
            if (mine[at] != original.Bytes[at] || mine[at] == 0) return Likeness::Differs;
            letter |= IsLatinLetter(mine[at]);
        }
    } else {
        // Eight bytes at a time, the last eight overlapping those before;
        // zeros and letters are gathered over the whole text and looked at
        // once, so that the loop has no branch but the comparison.
        std::uint64_t zeros = 0, letters = 0;
        const auto sameAt = [&](std::size_t at) {
            std::uint64_t word = 0, stored = 0;
            std::memcpy(&word, mine + at, 8);
            std::memcpy(&stored, original.Bytes + at, 8);
            zeros |= ZeroBits(word);
            letters |= LetterBits(word);
            return word == stored;
        };
        for (std::size_t at = 0; at + 8 < length; at += 8)
            if (!sameAt(at)) return Likeness::Differs;
        if (!sameAt(length - 8) || zeros != 0) return Likeness::Differs;
        letter = letters != 0;
    }
    return letter ? Likeness::Untranslated : Likeness::Unchanged;
}

TokenDifference CompareTokens(std::string_view original, std::string_view translation) {
    const auto theirs = SortedTokens(original);
    const auto mine = SortedTokens(translation);
    TokenDifference difference;
    std::size_t i = 0, j = 0;
    while (i < theirs.size() || j < mine.size()) {
        if (j == mine.size() || (i < theirs.size() && theirs[i] < mine[j])) {
            difference.Missing.emplace_back(theirs[i++]);
        } else if (i == theirs.size() || mine[j] < theirs[i]) {
            difference.Extra.emplace_back(mine[j++]);
        } else {
            ++i;
            ++j;
        }
    }
    return difference;
}

EntryCheck CheckUnchangedEntry(std::string_view text) {
    if (IsUntranslatedUnchanged(text)) return EntryCheck::Untranslated;
    // Equal texts hold equal tokens.
    return HasOddTildes(text) ? EntryCheck::Unbalanced : EntryCheck::Fine;
}

EntryCheck CheckEntry(std::string_view translation, std::string_view original) {
    if (translation == original) return CheckUnchangedEntry(translation);
    if (HasOddTildes(translation)) return EntryCheck::Unbalanced;
    // Most texts hold no "~" at all: nothing to sort.
    if (translation.find('~') == std::string_view::npos &&
        original.find('~') == std::string_view::npos)
        return EntryCheck::Fine;
    return CompareTokens(original, translation).Empty() ? EntryCheck::Fine : EntryCheck::Tokens;
}

std::string TokenDetail(const TokenDifference& difference) {
    std::string detail;
    if (!difference.Missing.empty()) detail = "missing " + Joined(difference.Missing);
    if (!difference.Extra.empty()) {
        if (!detail.empty()) detail += "; ";
        detail += "extra " + Joined(difference.Extra);
    }
    return detail;
}

const char* FindingKindName(FindingKind kind) { return CheckKindOf(kind).Name.data(); }

std::vector<Finding> CheckTranslation(const GxtDocument& original, const GxtDocument& translation) {
    return CheckTranslation(original, translation, CheckInputs{});
}

std::vector<Finding> CheckTranslation(const GxtDocument& original, const GxtDocument& translation,
                                      const CheckInputs& inputs) {
    std::vector<Finding> findings;
    const bool extraTables = inputs.Enabled.On(FindingKind::ExtraTable);
    for (const TTable& table : translation.Tables) {
        if (const TTable* theirs = OriginalTableOf(original, table))
            CheckTable(*theirs, table, inputs, findings);
        else if (extraTables)
            findings.push_back(
                Finding{TableName(table), std::nullopt, FindingKind::ExtraTable, {}});
    }
    if (!inputs.Enabled.On(FindingKind::MissingTable)) return findings;
    for (const TTable& table : original.Tables) {
        if (!TableIndexNamed(translation, TableName(table)))
            findings.push_back(
                Finding{TableName(table), std::nullopt, FindingKind::MissingTable, {}});
    }
    return findings;
}

}  // namespace korvat
