#include "document/translation_check.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <unordered_map>

#include "document/check_kinds.h"
#include "document/hash_index.h"
#include "document/quality_check.h"
#include "document/tables_by_name.h"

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

// The sorted tokens of each stored text of a table, computed once: entries
// that share a text share its bytes, and a long text of tokens shared by
// thousands of entries is sorted once, not once for each.
class TokenLists {
  public:
    const std::vector<std::string_view>& Sorted(std::string_view text) {
        const auto [it, isNew] = lists_.try_emplace(Place{text.data(), text.size()});
        if (isNew) it->second = SortedTokens(text);
        return it->second;
    }

  private:
    struct Place {
        const char* Data;
        std::size_t Size;
        bool operator==(const Place&) const = default;
    };
    struct PlaceHash {
        std::size_t operator()(const Place& place) const {
            return std::hash<const char*>()(place.Data) ^ place.Size;
        }
    };
    std::unordered_map<Place, std::vector<std::string_view>, PlaceHash> lists_;
};

TokenDifference DifferenceOf(const std::vector<std::string_view>& theirs,
                             const std::vector<std::string_view>& mine) {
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

// CheckEntry, with the sorted tokens of a text from `sorted`; the detail of a
// Tokens finding goes to `detail` when it is given.
template <typename SortedOf>
EntryCheck CheckWith(std::string_view mine, std::string_view theirs, SortedOf&& sorted,
                     std::string* detail, EntryState state) {
    if (mine == theirs) return CheckUnchangedEntry(mine, state);
    if (HasOddTildes(mine)) return EntryCheck::Unbalanced;
    // Most texts hold no "~" at all: nothing to sort.
    if (mine.find('~') == std::string_view::npos && theirs.find('~') == std::string_view::npos)
        return EntryCheck::Fine;
    const auto& theirTokens = sorted(theirs);
    const auto& myTokens = sorted(mine);
    if (theirTokens == myTokens) return EntryCheck::Fine;
    if (detail != nullptr) *detail = TokenDetail(DifferenceOf(theirTokens, myTokens));
    return EntryCheck::Tokens;
}

// The findings of an entry both tables hold, through `add`: the kinds of
// this file, then the added kinds unless the entry is untranslated.
template <typename Add>
void CheckPaired(std::string_view tableName, std::uint32_t hash, std::string_view mine,
                 std::string_view theirs, EntryState state, TokenLists& tokens,
                 const CheckInputs& inputs, const Add& add, std::vector<EntryFinding>& added) {
    std::string detail;
    const auto sorted = [&](std::string_view text) -> const auto& { return tokens.Sorted(text); };
    switch (CheckWith(mine, theirs, sorted, &detail, state)) {
        case EntryCheck::Fine:
            break;
        case EntryCheck::Untranslated:
            add(hash, FindingKind::Untranslated, {});
            return;  // nothing else looks at an untranslated entry
        case EntryCheck::Unbalanced:
            add(hash, FindingKind::Unbalanced, {});
            break;
        case EntryCheck::Tokens:
            add(hash, FindingKind::Tokens, std::move(detail));
            break;
    }
    added.clear();
    CheckAddedKinds(tableName, hash, theirs, mine, inputs, added);
    for (EntryFinding& more : added) add(hash, more.Kind, std::move(more.Detail));
}

// The states of a table's entries by key index; empty without states.
std::vector<EntryState> StatesFor(const CheckInputs& inputs, const TTable& table) {
    if (inputs.States == nullptr) return {};
    return StatesOf(*inputs.States, table);
}

EntryState StateAt(const std::vector<EntryState>& states, std::size_t key) {
    return key < states.size() ? states[key] : EntryState::None;
}

// The findings of one paired table, entries by hash.
void CheckTable(const TTable& original, const TTable& translation, const CheckInputs& inputs,
                const FindingSink& report) {
    const HashIndex originals(original);
    const HashIndex translations(translation);
    TokenLists tokens;
    Finding finding;
    finding.Table = TableName(translation);
    std::vector<EntryFinding> added;
    const std::vector<EntryState> states = StatesFor(inputs, translation);
    const auto add = [&](std::uint32_t hash, FindingKind kind, std::string detail = {}) {
        if (!inputs.Enabled.On(kind)) return;
        finding.Hash = hash;
        finding.Kind = kind;
        finding.Detail = std::move(detail);
        report(finding);
    };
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
            CheckPaired(finding.Table, hash, translation.Key(right[r].second).Text(),
                        original.Key(left[l].second).Text(), StateAt(states, right[r].second),
                        tokens, inputs, add, added);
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

bool ExemptFromTranslation(EntryState state) {
    return state == EntryState::KeepOriginal || state == EntryState::NotForTranslation;
}

bool IsUntranslated(std::string_view translation, std::string_view original, EntryState state) {
    return translation == original && IsUntranslatedUnchanged(translation, state);
}

bool IsUntranslatedUnchanged(std::string_view text, EntryState state) {
    return !ExemptFromTranslation(state) && HasLatinLetter(text);
}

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
    return DifferenceOf(SortedTokens(original), SortedTokens(translation));
}

EntryCheck CheckUnchangedEntry(std::string_view text, EntryState state) {
    if (IsUntranslatedUnchanged(text, state)) return EntryCheck::Untranslated;
    // Equal texts hold equal tokens.
    return HasOddTildes(text) ? EntryCheck::Unbalanced : EntryCheck::Fine;
}

EntryCheck CheckEntry(std::string_view translation, std::string_view original, EntryState state) {
    return CheckWith(translation, original, SortedTokens, nullptr, state);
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

void CheckTranslation(const GxtDocument& original, const GxtDocument& translation,
                      const FindingSink& report) {
    CheckTranslation(original, translation, CheckInputs{}, report);
}

void CheckTranslation(const GxtDocument& original, const GxtDocument& translation,
                      const CheckInputs& inputs, const FindingSink& report) {
    const TablesByName originals(original);
    for (const TTable& table : translation.Tables) {
        if (const TTable* theirs = PairedTable(original, originals, table)) {
            CheckTable(*theirs, table, inputs, report);
        } else if (inputs.Enabled.On(FindingKind::ExtraTable)) {
            report(Finding{TableName(table), std::nullopt, FindingKind::ExtraTable, {}});
        }
    }
    if (!inputs.Enabled.On(FindingKind::MissingTable)) return;
    const TablesByName translations(translation);
    for (const TTable& table : original.Tables) {
        if (!translations.Find(TableName(table)))
            report(Finding{TableName(table), std::nullopt, FindingKind::MissingTable, {}});
    }
}

std::vector<Finding> CheckTranslation(const GxtDocument& original, const GxtDocument& translation) {
    std::vector<Finding> findings;
    CheckTranslation(original, translation,
                     [&](const Finding& finding) { findings.push_back(finding); });
    return findings;
}

}  // namespace korvat
