/*
 * Pairs each entry of a translation with the original's entry of the same table name and hash, and
 * derives the marks, the progress and the single lookups from that pair. Pair finds the table
 * once; passes over a whole table then walk both sides together, while single lookups search by
 * hash. The overloads without a TextPairs make one for the call, so a caller with many tables
 * passes its own to share the comparisons. The memory methods are const yet change what held_
 * points to.
 */
#include "workspace/original.h"

namespace korvat {

Original::TablePairing Original::Pair(std::string_view tableName) const {
    TablePairing pairing{View().TableNamed(tableName)};
    const std::optional<int> cutFrom = View().CutShortFrom();
    // The tables lie in one array, so the pointer difference is the table's index: with a cut from
    // 3, tables 3 and later are Cut and tables 0 to 2 are not. A name the original lacks has no
    // index and stays not Cut.
    pairing.Cut =
        cutFrom && pairing.Table != nullptr && pairing.Table - View().Tables().data() >= *cutFrom;
    return pairing;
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

bool Original::TablePairing::Untranslated(std::uint32_t hash, std::string_view text,
                                          EntryState state) const {
    TextPairs pairs;
    return Untranslated(hash, text, state, pairs);
}

bool Original::TablePairing::Untranslated(std::uint32_t hash, std::string_view text,
                                          EntryState state, TextPairs& pairs) const {
    // Exempt states are settled before the lookup, so such an entry is not untranslated even where
    // the original was cut short.
    if (ExemptFromTranslation(state)) return false;
    const std::optional<std::size_t> key = KeyFor(hash);
    if (!key) return Cut;
    return pairs.LikenessOf(text, *Table, *key) == Likeness::Untranslated;
}

std::optional<std::string_view> Original::TextFor(std::string_view tableName,
                                                  std::uint32_t hash) const {
    return Pair(tableName).TextFor(hash);
}

namespace {

EntryMark MarkOf(PairMark mark) {
    switch (mark) {
        case PairMark::None:
            return EntryMark::None;
        case PairMark::Untranslated:
            return EntryMark::Untranslated;
        case PairMark::Tokens:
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
            // The walk only moves rank forward, which is right while hashes rise. A searched hash
            // leaves previous and rank alone: with 5, 9, 7, 10 the 7 is searched for, and 10 goes
            // on from where 9 stopped. An equal hash takes the walk again and pairs with the same
            // rank.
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
    TextPairs pairs;
    return KeyMarks(translation, states, pairs);
}

Progress Original::ProgressOf(const TTable& translation, KeyStates states) const {
    TextPairs pairs;
    return ProgressOf(translation, states, pairs);
}

std::vector<EntryMark> Original::KeyMarks(const TTable& translation, KeyStates states,
                                          TextPairs& pairs) const {
    const TablePairing pairing = Pair(TableName(translation));
    std::vector<EntryMark> marks(translation.Keys().size());
    ForEachPaired(pairing, translation, [&](std::size_t k, std::optional<std::size_t> original) {
        const EntryState state = StateAt(states, k);
        if (state == EntryState::NeedsReview) {
            marks[k] = EntryMark::NeedsReview;
        } else if (!original) {
            // An entry lost to the cut is still to be translated, unless its state exempts it;
            // then it is shown as not in the original.
            marks[k] = pairing.Cut && !ExemptFromTranslation(state) ? EntryMark::Untranslated
                                                                    : EntryMark::NotInOriginal;
        } else {
            marks[k] = MarkOf(pairs.MarkOf(translation.Key(k).Text(), *pairing.Table, *original,
                                           ExemptFromTranslation(state)));
        }
    });
    return marks;
}

Progress Original::ProgressOf(const TTable& translation, KeyStates states, TextPairs& pairs) const {
    const TablePairing pairing = Pair(TableName(translation));
    Progress progress;
    ForEachPaired(pairing, translation, [&](std::size_t k, std::optional<std::size_t> original) {
        const EntryState state = StateAt(states, k);
        if (!CountsInProgress(state)) return;
        ++progress.Total;
        if (state == EntryState::NeedsReview) return;
        // Must decide as KeyMarks does, because Workspace::MarksOf gets the same count from the
        // marks. An entry the original lacks counts as translated unless the table is Cut.
        const bool untranslated =
            !ExemptFromTranslation(state) &&
            (original ? pairs.LikenessOf(translation.Key(k).Text(), *pairing.Table, *original) ==
                            Likeness::Untranslated
                      : pairing.Cut);
        if (!untranslated) ++progress.Translated;
    });
    return progress;
}

void Original::StartMemory() const {
    // The builder keeps a reference to the view and may read it on another thread. The view sits
    // on the heap behind held_, so its address survives a move of the Original. A second call
    // finds the builder and does nothing.
    if (!held_->Memory) held_->Memory = std::make_unique<MemoryBuilder>(held_->View);
}

bool Original::MemoryReady() const { return held_->Memory && held_->Memory->Finished(); }

const MemoryIndex* Original::Memory() const {
    StartMemory();
    // Index is null during a build as well as after a failed one; once the wait is over, null can
    // only mean failure.
    held_->Memory->WaitUntilFinished();
    return held_->Memory->Index();
}

}  // namespace korvat
