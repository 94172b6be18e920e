// Giving dictionary names to the document's entries.
//
// The defining procedure walks, for each table, a position j over the name
// list: when name j's hash is a hash of the table, the first entry with that
// hash gets the name and the list's last name moves into j (tried next);
// otherwise j moves on. Run directly that is names x tables; it is replayed
// here exactly from two facts:
// - in a table's pass every name is looked at exactly once, so the names
//   removed are precisely those whose hash occurs in the table;
// - only the order in which the pass meets those names, and where the moved
//   names end up, matter. The pass meets them in order of their positions,
//   except that a name moved into the current position is met at once.
// So each pass visits only its own names, in order of their positions.

#include <algorithm>
#include <bit>
#include <functional>

#include "document/CRC32u.h"
#include "document/key_names.h"

namespace korvat {
namespace {

using NameId = std::uint32_t;
constexpr NameId kNoName = static_cast<NameId>(-1);
constexpr std::size_t kGone = static_cast<std::size_t>(-1);

// The names of each hash, chained through flat arrays: a dictionary of
// 200,000 names costs a few allocations, not one per hash.
class NamesByHash {
public:
    explicit NamesByHash(const std::vector<std::uint32_t>& hashes)
        : next_(hashes.size(), kNoName) {
        const std::size_t capacity = std::bit_ceil(2 * hashes.size() + 2);
        mask_ = capacity - 1;
        shift_ = 64 - std::countr_zero(capacity);
        keys_.resize(capacity);
        heads_.assign(capacity, kNoName);
        // Chained from the last name down, so each chain lists names in order.
        for (std::size_t id = hashes.size(); id-- > 0;) {
            const std::size_t slot = Slot(hashes[id]);
            keys_[slot] = hashes[id];
            next_[id] = heads_[slot];
            heads_[slot] = static_cast<NameId>(id);
        }
    }

    NameId First(std::uint32_t hash) const { return heads_[Slot(hash)]; }
    NameId Next(NameId id) const { return next_[id]; }

private:
    // The slot of `hash`, or the empty slot where it would go.
    std::size_t Slot(std::uint32_t hash) const {
        // Fibonacci hashing: the high bits of the product mix every bit in.
        std::size_t slot = static_cast<std::size_t>((hash * 0x9E3779B97F4A7C15ULL) >> shift_);
        while (heads_[slot] != kNoName && keys_[slot] != hash) slot = (slot + 1) & mask_;
        return slot;
    }

    std::size_t mask_ = 0;
    int shift_ = 64;
    std::vector<std::uint32_t> keys_;
    std::vector<NameId> heads_;
    std::vector<NameId> next_;
};

std::vector<std::uint32_t> HashesOf(const std::vector<std::string>& names,
                                    const std::function<std::uint32_t(std::string_view)>& keyHash) {
    std::vector<std::uint32_t> hashes(names.size());
    for (std::size_t id = 0; id < names.size(); ++id) hashes[id] = keyHash(names[id]);
    return hashes;
}

class NameList {
public:
    NameList(std::vector<std::string> names,
             const std::function<std::uint32_t(std::string_view)>& keyHash)
        : names_(std::move(names)), hashes_(HashesOf(names_, keyHash)), byHash_(hashes_),
          slots_(names_.size()), positions_(names_.size()), visitedIn_(names_.size(), 0),
          entryOf_(names_.size(), 0) {
        for (std::size_t id = 0; id < names_.size(); ++id) {
            slots_[id] = static_cast<NameId>(id);
            positions_[id] = id;
        }
    }

    bool Empty() const { return slots_.empty(); }

    void NameTable(TTable& table);

private:
    // Removes the name at `position`, moving the last name into it; returns
    // the name now there, or kNoName.
    NameId RemoveAt(std::size_t position) {
        positions_[slots_[position]] = kGone;
        const NameId last = slots_.back();
        slots_.pop_back();
        if (position == slots_.size()) return kNoName;
        slots_[position] = last;
        positions_[last] = position;
        return last;
    }

    // The table's hashes with the first entry (in key order) of each.
    void CollectFirstEntries(const TTable& table);

    std::vector<std::string> names_;
    std::vector<std::uint32_t> hashes_;
    NamesByHash byHash_;
    std::vector<NameId> slots_;           // the list: position -> name
    std::vector<std::size_t> positions_;  // name -> position, kGone once used
    // Number of the table pass whose names include this one (0: none yet),
    // and the entry that the name goes to in that pass.
    std::vector<std::size_t> visitedIn_;
    std::vector<std::uint32_t> entryOf_;
    std::size_t pass_ = 0;
    // Scratch of one pass, kept to save allocations.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> firstEntries_;  // hash, entry
    std::vector<std::pair<std::size_t, NameId>> visits_;                 // position, name
};

void NameList::CollectFirstEntries(const TTable& table) {
    firstEntries_.clear();
    for (std::size_t k = 0; k < table.Keys.size(); ++k)
        firstEntries_.emplace_back(table.Keys[k].Hash, static_cast<std::uint32_t>(k));
    std::sort(firstEntries_.begin(), firstEntries_.end());
    const auto sameHash = [](const auto& a, const auto& b) { return a.first == b.first; };
    firstEntries_.erase(std::unique(firstEntries_.begin(), firstEntries_.end(), sameHash),
                        firstEntries_.end());
}

void NameList::NameTable(TTable& table) {
    ++pass_;
    CollectFirstEntries(table);
    // The names this pass removes are exactly those whose hash the table has.
    visits_.clear();
    for (const auto& [hash, entry] : firstEntries_) {
        for (NameId id = byHash_.First(hash); id != kNoName; id = byHash_.Next(id)) {
            if (positions_[id] == kGone) continue;
            visitedIn_[id] = pass_;
            entryOf_[id] = entry;
            visits_.emplace_back(positions_[id], id);
        }
    }
    // The pass meets them in order of position; nothing is added meanwhile.
    std::sort(visits_.begin(), visits_.end());
    for (const auto& [position, id] : visits_) {
        if (positions_[id] != position) continue;  // moved or used since
        NameId current = id;
        while (current != kNoName && visitedIn_[current] == pass_) {
            // Each name is used once, so it can be handed over.
            table.Keys[entryOf_[current]].Name = std::move(names_[current]);
            current = RemoveAt(position);
        }
    }
}

}  // namespace

void ApplyKeyNamesWithHash(GxtDocument& doc, std::vector<std::string> names,
                           const std::function<std::uint32_t(std::string_view)>& keyHash) {
    NameList list(std::move(names), keyHash);
    for (TTable& table : doc.Tables) {
        if (list.Empty()) break;
        list.NameTable(table);
    }
}

void ApplyKeyNames(GxtDocument& doc, std::vector<std::string> names, bool gtasa) {
    ApplyKeyNamesWithHash(doc, std::move(names),
                          [gtasa](std::string_view name) { return KeyHash(name, gtasa); });
}

}  // namespace korvat
