/*
 * Compares a translation's texts with the original's and gives each its mark, keeping every answer
 * in a map keyed by where the two texts lie. LikenessOf and MarkOf both go through VerdictOf,
 * which compares a pair the first time it is asked about; the token check waits until MarkOf needs
 * it. As the keys are addresses, the texts must neither move nor change while a TextPairs is in
 * use.
 */
#include "workspace/text_pairs.h"

#include <functional>

namespace korvat {
namespace {

// Where the original's text of an entry lies: the stored bytes, or the text
// as read where the file's bytes are not simply it (16-bit files).
const char* OriginalPlace(const GxtViewTable& original, std::size_t key) {
    if (const std::optional<StoredText> stored = original.Stored(key)) return stored->Bytes;
    return original.Text(key).data();
}

Likeness Compare(std::string_view text, const GxtViewTable& original, std::size_t key) {
    if (const std::optional<StoredText> stored = original.Stored(key))
        return CompareWithStored(text, *stored);
    if (text != original.Text(key)) return Likeness::Differs;
    return IsUntranslatedUnchanged(text) ? Likeness::Untranslated : Likeness::Unchanged;
}

}  // namespace

// Takes in the same three fields that operator== compares. A collision costs only time, since the
// map still compares the places themselves.
std::size_t TextPairs::PlaceHash::operator()(const Place& place) const {
    const std::hash<const void*> hash;
    return hash(place.Text) ^ (hash(place.Original) * 31) ^ (place.Size * 1099511628211ULL);
}

TextPairs::Verdict& TextPairs::VerdictOf(std::string_view text, const GxtViewTable& original,
                                         std::size_t key) {
    // The size belongs to the key because two texts of different lengths can start at one address.
    // For a pair already known nothing is inserted and its verdict stays as it was.
    const auto [it, isNew] =
        pairs_.try_emplace(Place{text.data(), text.size(), OriginalPlace(original, key)});
    if (isNew) it->second.Compared = Compare(text, original, key);
    return it->second;
}

Likeness TextPairs::LikenessOf(std::string_view text, const GxtViewTable& original,
                               std::size_t key) {
    return VerdictOf(text, original, key).Compared;
}

PairMark TextPairs::MarkOf(std::string_view text, const GxtViewTable& original, std::size_t key,
                           bool exempt) {
    Verdict& verdict = VerdictOf(text, original, key);
    // Exempt is not part of the key, so it is applied here and not kept: the same pair can give
    // Untranslated for one entry and its token mark for an exempt one.
    if (verdict.Compared == Likeness::Untranslated && !exempt) return PairMark::Untranslated;
    if (!verdict.Tokens) {
        ++token_checks_;
        // Byte-equal: only an odd "~" can mark it.
        if (verdict.Compared != Likeness::Differs) {
            verdict.Tokens = HasOddTildes(text) ? PairMark::Tokens : PairMark::None;
        } else {
            const EntryCheck check = CheckEntry(text, original.Text(key));
            verdict.Tokens = check == EntryCheck::Unbalanced || check == EntryCheck::Tokens
                                 ? PairMark::Tokens
                                 : PairMark::None;
        }
    }
    return *verdict.Tokens;
}

}  // namespace korvat
