/*
 * Merges a translation into a copy of a new original and reports what changed. UpdateTranslation
 * builds an Updater and calls Run once; Run pairs the tables, UpdateTable pairs their keys by hash
 * and occurrence, and Decide settles for each matched key which text stays and what its record
 * becomes. Translation entries left without a partner go through DropEntries and become obsolete.
 * The results gather in update_, which Run moves out at the end, so an Updater serves for a single
 * run.
 */
#include "document/source_update.h"

#include <algorithm>
#include <map>
#include <optional>
#include <string_view>
#include <utility>

#include "document/hash_index.h"

namespace korvat {

namespace {

// A table's entries found by hash and occurrence.
class AddressIndex {
  public:
    explicit AddressIndex(const TTable& table) : index_(table) {}

    // Occurrences count from 1, and the entries must be sorted by hash, then key. If hash 7
    // belongs to keys 2 and 5, occurrence 2 starts at the pair (7, 2), moves on by one and gives
    // key 5; occurrence 3 runs off the end or lands on another hash, and both give nullopt.
    // Occurrence 0 wraps to the largest value and fails the range test.
    std::optional<std::size_t> Find(std::uint32_t hash, std::uint32_t occurrence) const {
        const auto& entries = index_.Entries();
        auto it = std::lower_bound(entries.begin(), entries.end(),
                                   std::pair<std::uint32_t, std::size_t>(hash, 0));
        const auto left = static_cast<std::size_t>(entries.end() - it);
        if (occurrence - 1 >= left) return std::nullopt;
        it += occurrence - 1;
        if (it->first != hash) return std::nullopt;
        return it->second;
    }

  private:
    HashIndex index_;
};

// The k-th table of a name on one side pairs with the k-th of that name on
// the other.
class TablePairs {
  public:
    explicit TablePairs(const GxtDocument& doc) {
        for (std::size_t t = 0; t < doc.Tables.size(); ++t)
            byName_[TableName(doc.Tables[t])].push_back(t);
    }
    // Removes the table it returns, so none is paired twice; the order of calls decides which of
    // several tables of one name is handed out.
    std::optional<std::size_t> Take(const std::string& name) {
        auto it = byName_.find(name);
        if (it == byName_.end() || it->second.empty()) return std::nullopt;
        const std::size_t t = it->second.front();
        it->second.erase(it->second.begin());
        return t;
    }

  private:
    std::map<std::string, std::vector<std::size_t>> byName_;
};

bool IsHexName(const TGxtKey& key) { return key.NameRef == kHexName; }

struct Decision {
    std::optional<UpdateKind> Listed;
    bool TakesNewText = false;
    EntryRecord Record;
};

Decision Decide(std::string_view text, const EntryRecord& earlier, std::string_view newText,
                const GxtDocument* previous, std::optional<std::string_view> previousText) {
    Decision decision;
    const TextHash newHash = OriginalTextHash(newText);
    decision.Record = earlier;
    decision.Record.OriginalHash = newHash;
    // One match is enough; a missing previous text or recorded hash just drops its own test.
    const bool stillEnglish =
        text == newText || (previousText && text == *previousText) ||
        (earlier.OriginalHash && OriginalTextHash(text) == *earlier.OriginalHash);
    if (stillEnglish) {
        decision.TakesNewText = true;
        // The text under review gives way to the new original's, so neither the flag nor the saved
        // earlier text applies any longer.
        if (earlier.State == EntryState::NeedsReview) decision.Record.State = EntryState::None;
        decision.Record.EarlierOriginal.reset();
        return decision;
    }
    const bool stillNeedsReview = earlier.State == EntryState::NeedsReview;
    // A key that a given previous original lacks counts as changed. With neither a previous
    // original nor a recorded hash there is nothing to compare, and the entry passes as unchanged
    // unless it already needs review.
    const bool changed = (previous != nullptr && (!previousText || *previousText != newText)) ||
                         stillNeedsReview ||
                         (earlier.OriginalHash && *earlier.OriginalHash != newHash);
    if (!changed) return decision;
    decision.Listed = UpdateKind::Changed;
    decision.Record.State = EntryState::NeedsReview;
    // An open review keeps its first saved text. If the original goes from A to B to C while the
    // translation still renders A, the first update saves A and the second leaves it there instead
    // of replacing it with B.
    if (!stillNeedsReview) {
        decision.Record.EarlierOriginal.reset();
        if (previousText) decision.Record.EarlierOriginal = std::string(*previousText);
    }
    return decision;
}

class Updater {
  public:
    Updater(const GxtDocument& translation, const EntryStates& states,
            const GxtDocument& newOriginal, const GxtDocument* previous)
        : translation_(translation), states_(states), new_(newOriginal), previous_(previous) {}

    SourceUpdate Run() {
        // Starting from a copy brings in the new original's tables, keys and order, so later steps
        // write only what the translation keeps.
        update_.Result = new_;
        for (const auto& [address, text] : states_.Obsolete())
            update_.States.SetObsolete(address, text);
        TablePairs translationTables(translation_);
        std::optional<TablePairs> previousTables;
        if (previous_ != nullptr) previousTables.emplace(*previous_);
        used_.assign(translation_.Tables.size(), false);
        for (std::size_t t = 0; t < new_.Tables.size(); ++t) {
            const std::string name = TableName(new_.Tables[t]);
            const std::optional<std::size_t> from = translationTables.Take(name);
            // Taken even when the translation lacks the table, so that the k-th tables of a name
            // stay aligned on the previous side too.
            const std::optional<std::size_t> before =
                previousTables ? previousTables->Take(name) : std::nullopt;
            UpdateTable(t, from, before);
        }
        for (std::size_t t = 0; t < translation_.Tables.size(); ++t)
            if (!used_[t]) DropTable(translation_.Tables[t]);
        return std::move(update_);
    }

  private:
    void UpdateTable(std::size_t t, std::optional<std::size_t> from,
                     std::optional<std::size_t> before) {
        TTable& result = update_.Result.Tables[t];
        const TTable& fresh = new_.Tables[t];
        const std::vector<std::uint32_t> occurrences = Occurrences(fresh);
        const TTable* old = from ? &translation_.Tables[*from] : nullptr;
        const TTable* earlier = before ? &previous_->Tables[*before] : nullptr;
        if (from) used_[*from] = true;
        const std::optional<AddressIndex> oldIndex =
            old ? std::optional<AddressIndex>(std::in_place, *old) : std::nullopt;
        const std::optional<AddressIndex> earlierIndex =
            earlier ? std::optional<AddressIndex>(std::in_place, *earlier) : std::nullopt;
        std::vector<bool> paired(old ? old->Keys().size() : 0, false);
        std::vector<UpdateLine> lines;

        for (std::size_t k = 0; k < fresh.Keys().size(); ++k) {
            const EntryAddress address = AddressOf(fresh, k, occurrences);
            const std::string_view newText = fresh.Key(k).Text();
            const std::optional<std::size_t> match =
                oldIndex ? oldIndex->Find(address.Hash, address.Occurrence) : std::nullopt;
            // The copy already holds the new text, so only the line, the count and the record are
            // added.
            if (!match) {
                lines.push_back({address, UpdateKind::New});
                ++update_.Counts.New;
                EntryRecord record;
                record.OriginalHash = OriginalTextHash(newText);
                update_.States.Set(address, record);
                continue;
            }
            paired[*match] = true;
            std::optional<std::string_view> previousText;
            // previousText stays empty when the previous original lacks the table or the key;
            // Decide tells this from having no previous original by the pointer.
            if (const auto e = earlierIndex ? earlierIndex->Find(address.Hash, address.Occurrence)
                                            : std::nullopt)
                previousText = earlier->Key(*e).Text();
            const EntryRecord* recorded = states_.Find(address);
            const std::string_view text = old->Key(*match).Text();
            const Decision decision = Decide(text, recorded ? *recorded : EntryRecord{}, newText,
                                             previous_, previousText);
            if (!decision.TakesNewText) result.SetText(k, text);
            // A name stored in the translation is carried over even when its text is not. A
            // derived one is skipped, which leaves the key as the new original has it.
            if (!IsHexName(old->Keys()[*match])) result.SetName(k, old->Key(*match).Name());
            update_.States.Set(address, decision.Record);
            if (decision.Listed) {
                lines.push_back({address, *decision.Listed});
                ++update_.Counts.Changed;
            } else {
                // Also counts entries that took the new original's text, since Decide lists
                // nothing for them.
                ++update_.Counts.Unchanged;
            }
        }
        // Dropped entries join the list before it is sorted, so they stand among the table's new
        // and changed lines.
        if (old) DropEntries(*old, paired, lines);
        Append(lines);
    }

    void DropEntries(const TTable& old, const std::vector<bool>& paired,
                     std::vector<UpdateLine>& lines) {
        const std::vector<std::uint32_t> occurrences = Occurrences(old);
        for (std::size_t k = 0; k < old.Keys().size(); ++k) {
            if (paired[k]) continue;
            const EntryAddress address = AddressOf(old, k, occurrences);
            update_.States.SetObsolete(address, std::string(old.Key(k).Text()));
            lines.push_back({address, UpdateKind::Obsolete});
            ++update_.Counts.Obsolete;
        }
    }

    void DropTable(const TTable& old) {
        std::vector<UpdateLine> lines;
        DropEntries(old, std::vector<bool>(old.Keys().size(), false), lines);
        Append(lines);
    }

    // Sorts just the lines passed in, so the order of tables in Lines is the order of the calls.
    void Append(std::vector<UpdateLine>& lines) {
        std::stable_sort(lines.begin(), lines.end(), [](const UpdateLine& a, const UpdateLine& b) {
            return std::pair(a.Entry.Hash, a.Entry.Occurrence) <
                   std::pair(b.Entry.Hash, b.Entry.Occurrence);
        });
        update_.Lines.insert(update_.Lines.end(), lines.begin(), lines.end());
    }

    // The caller's documents and states are referred to, not copied, and must outlive Run.
    const GxtDocument& translation_;
    const EntryStates& states_;
    const GxtDocument& new_;
    const GxtDocument* previous_;
    std::vector<bool> used_;
    SourceUpdate update_;
};

}  // namespace

const char* UpdateKindName(UpdateKind kind) {
    switch (kind) {
        case UpdateKind::New:
            return "new";
        case UpdateKind::Changed:
            return "changed";
        case UpdateKind::Obsolete:
            return "obsolete";
    }
    // Reached only for a value outside the enum.
    return "";
}

SourceUpdate UpdateTranslation(const GxtDocument& translation, const EntryStates& states,
                               const GxtDocument& newOriginal, const GxtDocument* previous) {
    return Updater(translation, states, newOriginal, previous).Run();
}

std::string UpdateSummary(const UpdateCounts& counts) {
    return std::to_string(counts.New) + " new, " + std::to_string(counts.Changed) + " changed, " +
           std::to_string(counts.Obsolete) + " obsolete, " + std::to_string(counts.Unchanged) +
           " unchanged";
}

}  // namespace korvat
