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
constexpr std::uint32_t kGone = static_cast<std::uint32_t>(-1);

// How far ahead of its use a hash slot is fetched from memory: the lookups
// of a large dictionary miss the caches, and the next ones are known.
constexpr std::size_t kPrefetchDistance = 8;

inline void PrefetchLine(const void* address) {
#if defined(__GNUC__)
    __builtin_prefetch(address);
#else
    (void)address;
#endif
}

// What the passes need of one name, together so that one cache line holds it.
struct NameState {
    std::uint32_t Position = 0;  // in the list, kGone once used
    NameId Next = kNoName;       // next name with the same hash
    std::uint32_t Pass = 0;      // the table pass that meets this name (0: none yet)
    std::uint32_t Entry = 0;     // the entry the name goes to in that pass
};

// The first name of each hash, in an open-addressing table; the others
// follow through NameState::Next. A dictionary of 200,000 names costs a few
// allocations, not one per hash.
class NamesByHash {
public:
    NamesByHash(const std::vector<std::uint32_t>& hashes, std::vector<NameState>& states) {
        const std::size_t capacity = std::bit_ceil(2 * hashes.size() + 2);
        mask_ = capacity - 1;
        shift_ = 64 - std::countr_zero(capacity);
        slots_.resize(capacity);
        // Chained from the last name down, so each chain lists names in order.
        for (std::size_t id = hashes.size(); id-- > 0;) {
            if (id >= kPrefetchDistance) PrefetchLine(&slots_[Home(hashes[id - kPrefetchDistance])]);
            Slot& slot = slots_[Find(hashes[id])];
            slot.Hash = hashes[id];
            states[id].Next = slot.First;
            slot.First = static_cast<NameId>(id);
        }
    }

    NameId First(std::uint32_t hash) const { return slots_[Find(hash)].First; }
    void Prefetch(std::uint32_t hash) const { PrefetchLine(&slots_[Home(hash)]); }
    // The first name of the slot where `hash` would sit without collisions,
    // or kNoName: a guess, good enough to fetch that name's state ahead.
    NameId LikelyFirst(std::uint32_t hash) const { return slots_[Home(hash)].First; }

private:
    struct Slot {
        std::uint32_t Hash = 0;
        NameId First = kNoName;  // kNoName: the slot is free
    };

    // Fibonacci hashing: the high bits of the product mix every bit in.
    std::size_t Home(std::uint32_t hash) const {
        return static_cast<std::size_t>((hash * 0x9E3779B97F4A7C15ULL) >> shift_);
    }
    // The slot of `hash`, or the free slot where it would go.
    std::size_t Find(std::uint32_t hash) const {
        std::size_t at = Home(hash);
        while (slots_[at].First != kNoName && slots_[at].Hash != hash) at = (at + 1) & mask_;
        return at;
    }

    std::size_t mask_ = 0;
    int shift_ = 64;
    std::vector<Slot> slots_;
};

// Sorts values by their high 32 bits, which are distinct, so the order is
// std::sort's. Long lists go by radix, 11 bits a pass over the bits in use.
void SortByHighHalf(std::vector<std::uint64_t>& values, std::vector<std::uint64_t>& scratch) {
    constexpr std::size_t kRadixFrom = 512;
    constexpr int kBits = 11;
    if (values.size() < kRadixFrom) {
        std::sort(values.begin(), values.end());
        return;
    }
    std::uint64_t highest = 0;
    for (const std::uint64_t value : values) highest = std::max(highest, value);
    const int used = std::bit_width(highest >> 32);
    scratch.resize(values.size());
    for (int shift = 32; shift < 32 + used; shift += kBits) {
        std::size_t starts[(1u << kBits) + 1] = {};
        const auto digit = [shift](std::uint64_t value) {
            return static_cast<std::size_t>(value >> shift) & ((1u << kBits) - 1);
        };
        for (const std::uint64_t value : values) ++starts[digit(value) + 1];
        for (std::size_t d = 1; d <= (1u << kBits); ++d) starts[d] += starts[d - 1];
        for (const std::uint64_t value : values) scratch[starts[digit(value)]++] = value;
        values.swap(scratch);
    }
}

std::vector<std::uint32_t> HashesOf(const KeyNameDictionary& names,
                                    const std::function<std::uint32_t(std::string_view)>& keyHash) {
    std::vector<std::uint32_t> hashes(names.Size());
    for (std::size_t id = 0; id < names.Size(); ++id) hashes[id] = keyHash(names.Name(id));
    return hashes;
}

std::vector<NameState> InitialStates(std::size_t count) {
    std::vector<NameState> states(count);
    for (std::size_t id = 0; id < count; ++id) states[id].Position = static_cast<std::uint32_t>(id);
    return states;
}

class NameList {
public:
    NameList(const KeyNameDictionary& names, std::vector<std::uint32_t> references,
             const std::function<std::uint32_t(std::string_view)>& keyHash)
        : names_(std::move(references)), states_(InitialStates(names.Size())),
          byHash_(HashesOf(names, keyHash), states_), slots_(names.Size()) {
        for (std::size_t id = 0; id < names.Size(); ++id) slots_[id] = static_cast<NameId>(id);
    }

    bool Empty() const { return slots_.empty(); }

    void NameTable(TTable& table);

private:
    // Removes the name at `position`, moving the last name into it; returns
    // the name now there, or kNoName.
    NameId RemoveAt(std::uint32_t position) {
        states_[slots_[position]].Position = kGone;
        const NameId last = slots_.back();
        slots_.pop_back();
        if (position == slots_.size()) return kNoName;
        slots_[position] = last;
        states_[last].Position = position;
        return last;
    }

    // The table's hashes with the first entry (in key order) of each.
    void CollectFirstEntries(const TTable& table);

    std::vector<std::uint32_t> names_;  // each name's reference into the store
    std::vector<NameState> states_;
    NamesByHash byHash_;
    std::vector<NameId> slots_;  // the list: position -> name
    std::uint32_t pass_ = 0;
    // Scratch of one pass, kept to save allocations.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> firstEntries_;  // hash, entry
    std::vector<std::uint64_t> visits_;  // position << 32 | name
    std::vector<std::uint64_t> sortScratch_;
};

void NameList::CollectFirstEntries(const TTable& table) {
    firstEntries_.clear();
    for (std::size_t k = 0; k < table.Keys.size(); ++k)
        firstEntries_.emplace_back(table.Keys[k].Hash, static_cast<std::uint32_t>(k));
    // Tables are mostly stored in hash order, and then the pairs are in order already.
    if (!std::is_sorted(firstEntries_.begin(), firstEntries_.end()))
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
    // Each lookup misses the caches, so the slots are fetched two strides
    // ahead and the states of their first names one stride ahead.
    const std::size_t count = firstEntries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (i + 2 * kPrefetchDistance < count)
            byHash_.Prefetch(firstEntries_[i + 2 * kPrefetchDistance].first);
        if (i + kPrefetchDistance < count) {
            const NameId likely = byHash_.LikelyFirst(firstEntries_[i + kPrefetchDistance].first);
            if (likely != kNoName) PrefetchLine(&states_[likely]);
        }
        const auto [hash, entry] = firstEntries_[i];
        for (NameId id = byHash_.First(hash); id != kNoName; id = states_[id].Next) {
            NameState& state = states_[id];
            if (state.Position == kGone) continue;
            state.Pass = pass_;
            state.Entry = entry;
            visits_.push_back(std::uint64_t{state.Position} << 32 | id);
        }
    }
    // The pass meets them in order of position (the high half); nothing is
    // added meanwhile.
    SortByHighHalf(visits_, sortScratch_);
    for (std::size_t v = 0; v < visits_.size(); ++v) {
        if (v + kPrefetchDistance < visits_.size()) {
            const auto ahead = static_cast<NameId>(visits_[v + kPrefetchDistance]);
            PrefetchLine(&table.Keys[states_[ahead].Entry]);
        }
        const auto position = static_cast<std::uint32_t>(visits_[v] >> 32);
        const auto id = static_cast<NameId>(visits_[v]);
        if (states_[id].Position != position) continue;  // moved or used since
        NameId current = id;
        while (current != kNoName && states_[current].Pass == pass_) {
            table.Keys[states_[current].Entry].NameRef = names_[current];
            current = RemoveAt(position);
        }
    }
}

// The dictionary's image becomes part of the document's store; returns each
// name's reference into it.
std::vector<std::uint32_t> StoreNames(GxtDocument& doc, const KeyNameDictionary& names) {
    const std::uint32_t base = SharedStore(doc).AddChunk(names.Image);
    std::vector<std::uint32_t> references(names.Size());
    for (std::size_t id = 0; id < names.Size(); ++id)
        references[id] = (base + names.Starts[id]) | kZeroEndedName;
    return references;
}

// Names given one by one, as the image of a dictionary.
KeyNameDictionary DictionaryOf(const std::vector<std::string>& names) {
    auto image = std::make_shared<std::string>();
    KeyNameDictionary dictionary;
    dictionary.Starts.reserve(names.size());
    for (const std::string& name : names) {
        dictionary.Starts.push_back(static_cast<std::uint32_t>(image->size()));
        image->append(name);
        image->push_back('\0');
    }
    dictionary.Image = std::move(image);
    return dictionary;
}

}  // namespace

void ApplyKeyNamesWithHash(GxtDocument& doc, const KeyNameDictionary& names,
                           const std::function<std::uint32_t(std::string_view)>& keyHash) {
    if (doc.Tables.empty() || names.Size() == 0) return;
    NameList list(names, StoreNames(doc, names), keyHash);
    for (TTable& table : doc.Tables) {
        if (list.Empty()) break;
        list.NameTable(table);
    }
}

void ApplyKeyNamesWithHash(GxtDocument& doc, const std::vector<std::string>& names,
                           const std::function<std::uint32_t(std::string_view)>& keyHash) {
    ApplyKeyNamesWithHash(doc, DictionaryOf(names), keyHash);
}

void ApplyKeyNames(GxtDocument& doc, const KeyNameDictionary& names, bool gtasa) {
    ApplyKeyNamesWithHash(doc, names, [gtasa](std::string_view name) { return KeyHash(name, gtasa); });
}

void ApplyKeyNames(GxtDocument& doc, const std::vector<std::string>& names, bool gtasa) {
    ApplyKeyNames(doc, DictionaryOf(names), gtasa);
}

}  // namespace korvat
