#include "workspace/original.h"

namespace korvat {

Original::TablePairing Original::Pair(std::string_view tableName) const {
    return TablePairing{view_.TableNamed(tableName)};
}

std::optional<std::size_t> Original::TablePairing::KeyFor(std::uint32_t hash) const {
    if (Table == nullptr) return std::nullopt;
    return Table->FirstKey(hash);
}

std::optional<std::string_view> Original::TablePairing::TextFor(std::uint32_t hash) const {
    const std::optional<std::size_t> key = KeyFor(hash);
    if (!key) return std::nullopt;
    return Table->Text(*key);
}

namespace {

Likeness LikenessOf(std::string_view translation, const GxtViewTable& original, std::size_t key) {
    if (const std::optional<StoredText> stored = original.Stored(key))
        return CompareWithStored(translation, *stored);
    if (translation != original.Text(key)) return Likeness::Differs;
    return IsUntranslatedUnchanged(translation) ? Likeness::Untranslated : Likeness::Unchanged;
}

bool UntranslatedAgainst(const GxtViewTable& original, std::size_t key, std::string_view text) {
    return LikenessOf(text, original, key) == Likeness::Untranslated;
}

}  // namespace

bool Original::TablePairing::Untranslated(std::uint32_t hash, std::string_view text,
                                          EntryState state) const {
    if (ExemptFromTranslation(state)) return false;
    const std::optional<std::size_t> key = KeyFor(hash);
    return key && UntranslatedAgainst(*Table, *key, text);
}

std::optional<std::string_view> Original::TextFor(std::string_view tableName,
                                                  std::uint32_t hash) const {
    return Pair(tableName).TextFor(hash);
}

namespace {

EntryMark MarkOf(EntryCheck check) {
    switch (check) {
        case EntryCheck::Fine:
            return EntryMark::None;
        case EntryCheck::Untranslated:
            return EntryMark::Untranslated;
        case EntryCheck::Unbalanced:
        case EntryCheck::Tokens:
            return EntryMark::Tokens;
    }
    return EntryMark::None;
}

// Visits every entry of the translation in key order with the original's
// entry for it, if any: the first of its hash in the original. Tables are
// normally in hash order on both sides, so the original's entries are walked
// alongside instead of searched for each.
template <typename Visit>
void ForEachPaired(const Original::TablePairing& pairing, const TTable& translation, Visit visit) {
    const GxtViewTable* original = pairing.Table;
    const std::size_t count = original != nullptr ? original->KeyCount() : 0;
    std::size_t rank = 0;
    std::uint32_t previous = 0;
    for (std::size_t k = 0; k < translation.Keys().size(); ++k) {
        const std::uint32_t hash = translation.Keys()[k].Hash;
        std::optional<std::size_t> paired;
        if (original != nullptr) {
            if (hash < previous) {
                paired = original->FirstKey(hash);  // out of hash order: searched
            } else {
                while (rank < count && original->Hash(original->KeyOfRank(rank)) < hash) ++rank;
                if (rank < count && original->Hash(original->KeyOfRank(rank)) == hash)
                    paired = original->KeyOfRank(rank);
                previous = hash;
            }
        }
        visit(k, paired);
    }
}

}  // namespace

namespace {

EntryState StateAt(KeyStates states, std::size_t key) {
    return states != nullptr ? (*states)[key] : EntryState::None;
}

}  // namespace

std::vector<EntryMark> Original::KeyMarks(const TTable& translation, KeyStates states) const {
    const TablePairing pairing = Pair(TableName(translation));
    std::vector<EntryMark> marks(translation.Keys().size());
    ForEachPaired(pairing, translation, [&](std::size_t k, std::optional<std::size_t> original) {
        const EntryState state = StateAt(states, k);
        if (state == EntryState::NeedsReview) {
            marks[k] = EntryMark::NeedsReview;
            return;
        }
        if (!original) {
            marks[k] = EntryMark::NotInOriginal;
            return;
        }
        const std::string_view text = translation.Key(k).Text();
        switch (LikenessOf(text, *pairing.Table, *original)) {
            case Likeness::Untranslated:
                if (!ExemptFromTranslation(state)) {
                    marks[k] = EntryMark::Untranslated;
                    break;
                }
                [[fallthrough]];
            // Byte-equal and no letter: only an odd "~" can mark it.
            case Likeness::Unchanged:
                marks[k] = HasOddTildes(text) ? EntryMark::Tokens : EntryMark::None;
                break;
            case Likeness::Differs:
                marks[k] = MarkOf(CheckEntry(text, pairing.Table->Text(*original)));
                break;
        }
    });
    return marks;
}

Progress Original::ProgressOf(const TTable& translation, KeyStates states) const {
    const TablePairing pairing = Pair(TableName(translation));
    Progress progress;
    ForEachPaired(pairing, translation, [&](std::size_t k, std::optional<std::size_t> original) {
        const EntryState state = StateAt(states, k);
        if (!CountsInProgress(state)) return;
        ++progress.Total;
        if (state == EntryState::NeedsReview) return;
        const std::string_view text = translation.Key(k).Text();
        if (!original || ExemptFromTranslation(state) ||
            !UntranslatedAgainst(*pairing.Table, *original, text))
            ++progress.Translated;
    });
    return progress;
}

const MemoryIndex& Original::Memory() const {
    if (!memory_) memory_ = std::make_unique<MemoryIndex>(view_);
    return *memory_;
}

}  // namespace korvat
