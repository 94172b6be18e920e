// Giving dictionary names to the document's entries.
//
// The defining procedure walks, for each table, a position j over the name
// list: when name j's hash is a hash of the table, the first entry with that
// hash gets the name and the list's last name moves into j (tried next);
// otherwise j moves on. Run directly that is names x tables; it is worked
// out here from three facts:
// - in a table's pass every name is looked at exactly once, so a name is
//   used by the first table holding its hash, and goes to that table's first
//   entry with the hash: where every name goes is known without the list;
// - the order in which a pass meets its names only matters where one entry
//   gets several names (names sharing a hash): the last one met stays;
// - then the list is replayed, each pass visiting only its own names in
//   order of their positions, except that a name moved into the current
//   position is met at once.

#include <algorithm>
#include <functional>
#include <utility>

#include "document/CRC32u.h"
#include "document/key_names.h"

namespace korvat {
namespace {

using NameId = std::uint32_t;
constexpr std::uint32_t kNowhere = static_cast<std::uint32_t>(-1);

// The entries of the document in one numbering: tables in order, each
// table's entries in key order.
class EntryNumbers {
public:
    explicit EntryNumbers(GxtDocument& doc) {
        std::size_t count = 0;
        for (const TTable& table : doc.Tables) count += table.Keys.size();
        keys_.reserve(count);
        tables_.reserve(count);
        for (std::size_t t = 0; t < doc.Tables.size(); ++t) {
            for (TGxtKey& key : doc.Tables[t].Keys) {
                keys_.push_back(&key);
                tables_.push_back(static_cast<std::uint32_t>(t));
            }
        }
    }

    std::size_t Count() const { return keys_.size(); }
    TGxtKey& Key(std::uint32_t entry) const { return *keys_[entry]; }
    std::uint32_t TableOf(std::uint32_t entry) const { return tables_[entry]; }
    std::size_t TableCount() const { return tables_.empty() ? 0 : tables_.back() + 1; }

private:
    std::vector<TGxtKey*> keys_;
    std::vector<std::uint32_t> tables_;
};

// Pairs hash << 32 | number, given in order of number, sorted by hash;
// equal hashes stay in order of number. A radix sort, 11 bits of the hash a
// pass (radix: ApplyKeyNames 39 ms -> 23 ms on the 8-bit L file, against std::sort).
std::vector<std::uint64_t> SortedByHash(std::vector<std::uint64_t> pairs) {
    constexpr int kBits = 11;
    constexpr std::size_t kDigits = std::size_t{1} << kBits;
    std::vector<std::uint64_t> scratch(pairs.size());
    for (int shift = 32; shift < 64; shift += kBits) {
        const auto digit = [shift](std::uint64_t pair) { return (pair >> shift) & (kDigits - 1); };
        std::vector<std::size_t> starts(kDigits + 1, 0);
        for (const std::uint64_t pair : pairs) ++starts[digit(pair) + 1];
        for (std::size_t d = 1; d <= kDigits; ++d) starts[d] += starts[d - 1];
        for (const std::uint64_t pair : pairs) scratch[starts[digit(pair)]++] = pair;
        pairs.swap(scratch);
    }
    return pairs;
}

std::uint32_t HashOf(std::uint64_t pair) { return static_cast<std::uint32_t>(pair >> 32); }
std::uint32_t NumberOf(std::uint64_t pair) { return static_cast<std::uint32_t>(pair); }

// Where each name goes: the entry number of the first entry with its hash,
// or kNowhere.
struct Targets {
    std::vector<std::uint32_t> EntryOf;  // by name
    // The last table pass in which an entry gets several names, or kNowhere.
    std::uint32_t LastSharedPass = kNowhere;
};

Targets FindTargets(const KeyNameDictionary& names, const EntryNumbers& entries,
                    const std::function<std::uint32_t(std::string_view)>& keyHash) {
    std::vector<std::uint64_t> nameHashes(names.Size());
    for (std::size_t id = 0; id < names.Size(); ++id)
        nameHashes[id] = std::uint64_t{keyHash(names.Name(id))} << 32 | id;
    std::vector<std::uint64_t> entryHashes(entries.Count());
    for (std::uint32_t e = 0; e < entries.Count(); ++e)
        entryHashes[e] = std::uint64_t{entries.Key(e).Hash} << 32 | e;
    nameHashes = SortedByHash(std::move(nameHashes));
    entryHashes = SortedByHash(std::move(entryHashes));

    Targets targets;
    targets.EntryOf.assign(names.Size(), kNowhere);
    std::size_t e = 0;
    for (std::size_t n = 0; n < nameHashes.size();) {
        const std::uint32_t hash = HashOf(nameHashes[n]);
        std::size_t end = n + 1;
        while (end < nameHashes.size() && HashOf(nameHashes[end]) == hash) ++end;
        while (e < entryHashes.size() && HashOf(entryHashes[e]) < hash) ++e;
        if (e < entryHashes.size() && HashOf(entryHashes[e]) == hash) {
            const std::uint32_t entry = NumberOf(entryHashes[e]);
            if (end - n > 1 && (targets.LastSharedPass == kNowhere ||
                                entries.TableOf(entry) > targets.LastSharedPass))
                targets.LastSharedPass = entries.TableOf(entry);
            for (; n < end; ++n) targets.EntryOf[NumberOf(nameHashes[n])] = entry;
        }
        n = end;
    }
    return targets;
}

// The name list of the defining procedure, replayed pass by pass to find
// which of the names an entry gets is met last.
class NameList {
public:
    NameList(const EntryNumbers& entries, const Targets& targets)
        : targets_(targets), positions_(targets.EntryOf.size()), slots_(targets.EntryOf.size()) {
        for (NameId id = 0; id < slots_.size(); ++id) {
            const std::uint32_t entry = targets.EntryOf[id];
            slots_[id] = {id, entry == kNowhere ? kNowhere : entries.TableOf(entry)};
            positions_[id] = id;
        }
        GroupByPass(entries.TableCount());
    }

    // Calls give(entry, name) in the order the procedure gives names, up to
    // and including pass `lastPass`.
    template <typename Give>
    void Replay(std::uint32_t lastPass, Give&& give) {
        std::vector<std::pair<std::uint32_t, NameId>> visits;  // position, name
        for (std::uint32_t pass = 0; pass <= lastPass; ++pass) {
            visits.clear();
            for (std::uint32_t i = passStarts_[pass]; i < passStarts_[pass + 1]; ++i)
                visits.emplace_back(positions_[byPass_[i]], byPass_[i]);
            std::sort(visits.begin(), visits.end());
            for (const auto& [position, id] : visits) {
                if (positions_[id] != position) continue;  // met and used since
                while (position < slots_.size() && slots_[position].Pass == pass) {
                    const NameId current = slots_[position].Id;
                    give(targets_.EntryOf[current], current);
                    RemoveAt(position);
                }
            }
        }
    }

private:
    struct Slot {
        NameId Id;
        std::uint32_t Pass;  // the table pass that uses the name, or kNowhere
    };

    // The names each pass uses, pass by pass, in order of name.
    void GroupByPass(std::size_t passes) {
        passStarts_.assign(passes + 1, 0);
        for (const Slot& slot : slots_)
            if (slot.Pass != kNowhere) ++passStarts_[slot.Pass + 1];
        for (std::size_t p = 1; p <= passes; ++p) passStarts_[p] += passStarts_[p - 1];
        byPass_.resize(passStarts_[passes]);
        std::vector<std::uint32_t> next(passStarts_.begin(), passStarts_.end() - 1);
        for (const Slot& slot : slots_)
            if (slot.Pass != kNowhere) byPass_[next[slot.Pass]++] = slot.Id;
    }

    // Removes the name at `position`, moving the last name into it.
    void RemoveAt(std::uint32_t position) {
        positions_[slots_[position].Id] = kNowhere;
        const Slot last = slots_.back();
        slots_.pop_back();
        if (position == slots_.size()) return;
        slots_[position] = last;
        positions_[last.Id] = position;
    }

    const Targets& targets_;
    std::vector<std::uint32_t> positions_;  // by name; kNowhere once used
    std::vector<Slot> slots_;               // the list: position -> name
    std::vector<std::uint32_t> passStarts_;
    std::vector<NameId> byPass_;
};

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
    const EntryNumbers entries(doc);
    const Targets targets = FindTargets(names, entries, keyHash);
    // The dictionary's image becomes part of the document's store.
    const std::uint32_t base = SharedStore(doc).AddChunk(names.Image);
    const auto give = [&](std::uint32_t entry, NameId id) {
        entries.Key(entry).NameRef = (base + names.Starts[id]) | kZeroEndedName;
    };
    // Where an entry gets one name, the order of giving does not matter.
    for (NameId id = 0; id < names.Size(); ++id)
        if (targets.EntryOf[id] != kNowhere) give(targets.EntryOf[id], id);
    // Where it gets several, the last one the procedure gives stays; after
    // the last such pass, the order no longer matters.
    if (targets.LastSharedPass != kNowhere)
        NameList(entries, targets).Replay(targets.LastSharedPass, give);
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
