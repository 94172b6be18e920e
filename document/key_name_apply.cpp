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
//
// Where every name goes is a join of the names and the entries on the hash.
// Both are split by hash into parts small enough for the cache, each part
// keeping the entries in order, and the parts are joined one by one: their
// hashes differ, so they can be joined on several threads, each writing only
// its own entries' names.
// (parts: ApplyKeyNames 24 -> 13 ms on one thread, 8-bit L file, against sorting both by hash)

#include <algorithm>
#include <bit>
#include <functional>
#include <memory>
#include <utility>

#include "concurrency/run_in_parallel.h"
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
    explicit EntryNumbers(GxtDocument& doc) : doc_(doc), starts_(doc.Tables.size() + 1, 0) {
        for (std::size_t t = 0; t < doc.Tables.size(); ++t)
            starts_[t + 1] = starts_[t] + static_cast<std::uint32_t>(doc.Tables[t].Keys().size());
    }

    std::uint32_t Count() const { return starts_.back(); }
    std::size_t TableCount() const { return starts_.size() - 1; }
    std::uint32_t TableOf(std::uint32_t entry) const {
        return static_cast<std::uint32_t>(std::upper_bound(starts_.begin(), starts_.end(), entry) -
                                          starts_.begin() - 1);
    }
    // The table of each entry, by entry: for many lookups, cheaper than
    // TableOf's search each time.
    std::vector<std::uint32_t> TablesOfEntries() const {
        std::vector<std::uint32_t> tables(Count());
        for (std::uint32_t t = 0; t < TableCount(); ++t)
            std::fill(tables.begin() + starts_[t], tables.begin() + starts_[t + 1], t);
        return tables;
    }
    TGxtKey& Key(std::uint32_t table, std::uint32_t entry) const {
        return doc_.Tables[table].KeyRecords()[entry - starts_[table]];
    }

    // Calls visit(entry, key) for the entries from `begin` to `end`, in order.
    template <typename Visit>
    void ForEach(std::uint32_t begin, std::uint32_t end, Visit&& visit) const {
        if (begin >= end) return;
        for (std::uint32_t table = TableOf(begin), entry = begin; entry < end; ++table) {
            const std::span<TGxtKey> keys = doc_.Tables[table].KeyRecords();
            for (std::uint32_t k = entry - starts_[table]; k < keys.size() && entry < end;
                 ++k, ++entry)
                visit(entry, keys[k]);
        }
    }

  private:
    GxtDocument& doc_;
    std::vector<std::uint32_t> starts_;  // by table, then the count
};

// Work goes in pieces of this many names or entries, on several threads only
// where there are many (a few thousand entries stay on the calling thread).
constexpr std::uint32_t kPiece = 16384;
constexpr unsigned kMostThreads = 4;  // (threads: 13 ms -> 6 to 7 ms on the 8-bit L file)

std::uint32_t PiecesOf(std::size_t count) {
    return static_cast<std::uint32_t>((count + kPiece - 1) / kPiece);
}

struct Range {
    std::uint32_t Begin;
    std::uint32_t End;
};
Range PieceOf(std::uint32_t piece, std::uint32_t count) {
    return {piece * kPiece, std::min(count, (piece + 1) * kPiece)};
}

// The hash spread over 64 bits: its top bits tell the part, the bits after
// them the slot in the part's index.
std::uint64_t Spread(std::uint32_t hash) { return hash * 0x9E3779B97F4A7C15ull; }

struct NameRecord {
    std::uint32_t Hash;
    NameId Id;
    std::uint32_t Start;  // in the dictionary's image
};

struct EntryRecord {
    std::uint32_t Hash;
    std::uint32_t Entry;
};

// Records split into parts by hash, each part keeping them in the order they
// come. They are counted and then copied piece by piece, each piece writing
// only its own places: Count(piece, each) on every piece, Place() once, then
// Fill(piece, each) on every piece, where each(sink) gives the piece's hashes
// or records to sink, in order. Part p then holds Records[PartStarts[p]] up
// to Records[PartStarts[p + 1]].
template <typename Record>
class Parts {
  public:
    Parts(std::uint32_t count, int partBits)
        : count_(count), partBits_(partBits), places_(std::size_t{Pieces()} << partBits, 0) {}

    std::uint32_t Count() const { return count_; }
    std::uint32_t Pieces() const { return PiecesOf(count_); }
    std::uint32_t PartCount() const { return 1u << partBits_; }
    std::uint32_t PartOf(std::uint32_t hash) const {
        return partBits_ == 0 ? 0u : static_cast<std::uint32_t>(Spread(hash) >> (64 - partBits_));
    }

    template <typename Each>
    void Count(std::uint32_t piece, Each&& each) {
        std::uint32_t* counts = Places(piece);
        each([&](std::uint32_t hash) { ++counts[PartOf(hash)]; });
    }

    void Place() {
        PartStarts.resize(PartCount() + 1);
        std::uint32_t place = 0;
        for (std::uint32_t p = 0; p < PartCount(); ++p) {
            PartStarts[p] = place;
            for (std::uint32_t piece = 0; piece < Pieces(); ++piece)
                place += std::exchange(Places(piece)[p], place);
        }
        PartStarts[PartCount()] = place;
        pieceStarts_ = places_;
        Records = std::make_unique_for_overwrite<Record[]>(count_);
    }

    template <typename Each>
    void Fill(std::uint32_t piece, Each&& each) {
        std::uint32_t* next = Places(piece);
        each([&](const Record& record) { Records[next[PartOf(record.Hash)]++] = record; });
    }

    // Where the records of a piece start in each part.
    const std::uint32_t* PieceStarts(std::uint32_t piece) const {
        return &pieceStarts_[std::size_t{piece} << partBits_];
    }

    std::unique_ptr<Record[]> Records;
    std::vector<std::uint32_t> PartStarts;

  private:
    std::uint32_t* Places(std::uint32_t piece) { return &places_[std::size_t{piece} << partBits_]; }

    std::uint32_t count_;
    int partBits_;
    std::vector<std::uint32_t> places_;  // piece by piece, part by part
    std::vector<std::uint32_t> pieceStarts_;
};

// Parts of up to 16,384 names keep a part's index in the cache, and few
// enough parts keep the copying into them fast.
int PartBitsFor(std::size_t names) {
    int bits = 0;
    while (bits < 12 && (names >> bits) > 16384) ++bits;
    return bits;
}

// One part's names by hash, in an open-addressing table: a slot holds a hash,
// the first of the part's names with it, whether others share it and whether
// an entry has claimed it.
class PartIndex {
  public:
    // Record numbers stay below kShared: a dictionary fits in a store, and
    // every name takes at least two of its bytes.
    PartIndex(const NameRecord* names, std::uint32_t count, int partBits) : partBits_(partBits) {
        std::size_t capacity = 16;
        while (capacity < 2 * std::size_t{count}) capacity *= 2;
        slotBits_ = std::countr_zero(capacity);
        slots_.assign(capacity, Slot{0, kEmpty});
        for (std::uint32_t record = 0; record < count; ++record) {
            Slot& slot = slots_[SlotOf(names[record].Hash)];
            if (slot.Record == kEmpty)
                slot = Slot{names[record].Hash, record};
            else
                slot.Record |= kShared;
        }
    }

    std::size_t Capacity() const { return slots_.size(); }
    // The slot of `hash`, or kNowhere when no name of the part has it.
    std::uint32_t Find(std::uint32_t hash) const {
        const std::uint32_t slot = SlotOf(hash);
        return slots_[slot].Record == kEmpty ? kNowhere : slot;
    }
    // The part's first name with the slot's hash.
    std::uint32_t Record(std::uint32_t slot) const { return slots_[slot].Record & kRecordBits; }
    bool Shared(std::uint32_t slot) const { return (slots_[slot].Record & kShared) != 0; }
    // True on the first claim of a slot only.
    bool Claim(std::uint32_t slot) {
        std::uint32_t& record = slots_[slot].Record;
        if (record & kClaimed) return false;
        record |= kClaimed;
        return true;
    }

  private:
    struct Slot {
        std::uint32_t Hash;
        std::uint32_t Record;  // record number | kShared | kClaimed, or kEmpty
    };
    static constexpr std::uint32_t kEmpty = 0xFFFFFFFFu;
    static constexpr std::uint32_t kClaimed = 0x80000000u;
    static constexpr std::uint32_t kShared = 0x40000000u;
    static constexpr std::uint32_t kRecordBits = kShared - 1;

    // The slot holding `hash`, or the empty one where it would go.
    std::uint32_t SlotOf(std::uint32_t hash) const {
        const std::size_t mask = slots_.size() - 1;
        std::size_t slot =
            static_cast<std::size_t>((Spread(hash) << partBits_) >> (64 - slotBits_));
        while (slots_[slot].Record != kEmpty && slots_[slot].Hash != hash) slot = (slot + 1) & mask;
        return static_cast<std::uint32_t>(slot);
    }

    std::vector<Slot> slots_;
    int partBits_;
    int slotBits_ = 0;
};

// The names and the entries split into the same parts, joined part by part:
// each entry, in order, claims the names of its hash unless an earlier entry
// has. Parts can be joined at once, each writing only its own results.
class Join {
  public:
    Join(const Parts<NameRecord>& names, const Parts<EntryRecord>& entries,
         const EntryNumbers& numbers, int partBits, std::uint32_t base)
        : Given(std::make_unique_for_overwrite<std::uint32_t[]>(entries.Count())),
          names_(names),
          entries_(entries),
          numbers_(numbers),
          partBits_(partBits),
          base_(base),
          lastShared_(names.PartCount(), kNowhere) {}

    // By entry record: the name reference the entry gets, or kNowhere.
    std::unique_ptr<std::uint32_t[]> Given;

    // Joins part p; with `targets`, also writes there, by name, the entry
    // each of the part's names goes to, or kNowhere.
    void JoinPart(std::uint32_t p, std::uint32_t* targets = nullptr) {
        const NameRecord* names = &names_.Records[names_.PartStarts[p]];
        const std::uint32_t nameCount = names_.PartStarts[p + 1] - names_.PartStarts[p];
        PartIndex index(names, nameCount, partBits_);
        std::vector<std::uint32_t> claimedBy(targets ? index.Capacity() : 0, kNowhere);
        for (std::uint32_t i = entries_.PartStarts[p]; i < entries_.PartStarts[p + 1]; ++i) {
            const EntryRecord entry = entries_.Records[i];
            const std::uint32_t slot = index.Find(entry.Hash);
            if (slot == kNowhere || !index.Claim(slot)) {
                Given[i] = kNowhere;
                continue;
            }
            Given[i] = (base_ + names[index.Record(slot)].Start) | kZeroEndedName;
            // Entries come in order, so this ends as the part's last such table.
            if (index.Shared(slot)) lastShared_[p] = numbers_.TableOf(entry.Entry);
            if (targets) claimedBy[slot] = entry.Entry;
        }
        for (std::uint32_t n = 0; targets && n < nameCount; ++n)
            targets[names[n].Id] = claimedBy[index.Find(names[n].Hash)];
    }

    // The last table where an entry gets several names, or kNowhere.
    std::uint32_t LastSharedPass() const {
        std::uint32_t last = kNowhere;
        for (const std::uint32_t pass : lastShared_)
            if (pass != kNowhere && (last == kNowhere || pass > last)) last = pass;
        return last;
    }

  private:
    const Parts<NameRecord>& names_;
    const Parts<EntryRecord>& entries_;
    const EntryNumbers& numbers_;
    int partBits_;
    std::uint32_t base_;
    std::vector<std::uint32_t> lastShared_;  // by part
};

// The name list of the defining procedure, replayed pass by pass to find
// which of the names an entry gets is met last. Each place of the list
// carries its name's pass and entry, found once (a replay of 200,000 names
// over the 8-bit L file: 32 -> 24 ms, against a search for each).
class NameList {
  public:
    NameList(const EntryNumbers& entries, const std::vector<std::uint32_t>& targets)
        : positions_(targets.size()), slots_(targets.size()) {
        const std::vector<std::uint32_t> tableOf = entries.TablesOfEntries();
        for (NameId id = 0; id < slots_.size(); ++id) {
            const std::uint32_t entry = targets[id];
            slots_[id] = {id, entry == kNowhere ? kNowhere : tableOf[entry], entry};
            positions_[id] = id;
        }
        GroupByPass(entries.TableCount());
    }

    // Calls give(table, entry, name) in the order the procedure gives names,
    // up to and including pass `lastPass` (the table's pass).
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
                    const Slot& current = slots_[position];
                    give(pass, current.Entry, current.Id);
                    RemoveAt(position);
                }
            }
        }
    }

  private:
    struct Slot {
        NameId Id;
        std::uint32_t Pass;   // the table pass that uses the name, or kNowhere
        std::uint32_t Entry;  // the entry it goes to, or kNowhere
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

struct SplitDocument {
    Parts<NameRecord> Names;
    Parts<EntryRecord> Entries;
};

// The names (hashed on the way) and the entries split into the same parts,
// both in one run over their pieces, then both copied in another.
template <typename KeyHashOf>
SplitDocument SplitByHash(const KeyNameDictionary& names, const EntryNumbers& numbers,
                          const KeyHashOf& keyHash, int partBits, unsigned threads) {
    const auto nameCount = static_cast<std::uint32_t>(names.Size());
    SplitDocument split{Parts<NameRecord>(nameCount, partBits),
                        Parts<EntryRecord>(numbers.Count(), partBits)};
    const std::uint32_t namePieces = split.Names.Pieces();
    const std::uint32_t pieces = namePieces + split.Entries.Pieces();
    const auto forEntries = [&](std::uint32_t piece, auto&& visit) {
        const Range range = PieceOf(piece, numbers.Count());
        numbers.ForEach(range.Begin, range.End, visit);
    };
    const auto hashes = std::make_unique_for_overwrite<std::uint32_t[]>(nameCount);
    RunInParallel(pieces, threads, [&](std::size_t i) {
        const auto piece = static_cast<std::uint32_t>(i);
        if (piece < namePieces) {
            const Range range = PieceOf(piece, nameCount);
            split.Names.Count(piece, [&](auto&& sink) {
                for (NameId id = range.Begin; id < range.End; ++id)
                    sink(hashes[id] = keyHash(names.Name(id)));
            });
        } else {
            split.Entries.Count(piece - namePieces, [&](auto&& sink) {
                forEntries(piece - namePieces,
                           [&](std::uint32_t, const TGxtKey& key) { sink(key.Hash); });
            });
        }
    });
    split.Names.Place();
    split.Entries.Place();
    RunInParallel(pieces, threads, [&](std::size_t i) {
        const auto piece = static_cast<std::uint32_t>(i);
        if (piece < namePieces) {
            const Range range = PieceOf(piece, nameCount);
            split.Names.Fill(piece, [&](auto&& sink) {
                for (NameId id = range.Begin; id < range.End; ++id)
                    sink(NameRecord{hashes[id], id, names.Starts[id]});
            });
        } else {
            split.Entries.Fill(piece - namePieces, [&](auto&& sink) {
                forEntries(piece - namePieces, [&](std::uint32_t entry, const TGxtKey& key) {
                    sink(EntryRecord{key.Hash, entry});
                });
            });
        }
    });
    return split;
}

template <typename KeyHashOf>
void ApplyNames(GxtDocument& doc, const KeyNameDictionary& names, const KeyHashOf& keyHash) {
    if (doc.Tables.empty() || names.Size() == 0) return;
    // The dictionary's image becomes part of the document's store.
    const std::uint32_t base = SharedStore(doc).AddChunk(names.Image);
    const EntryNumbers numbers(doc);
    const auto nameCount = static_cast<std::uint32_t>(names.Size());
    const unsigned threads =
        ThreadsFor(std::size_t{nameCount} + numbers.Count(), 2 * kPiece, kMostThreads);
    const int partBits = PartBitsFor(nameCount);
    const SplitDocument split = SplitByHash(names, numbers, keyHash, partBits, threads);
    const Parts<NameRecord>& nameParts = split.Names;
    const Parts<EntryRecord>& entryParts = split.Entries;

    Join join(nameParts, entryParts, numbers, partBits, base);
    RunInParallel(nameParts.PartCount(), threads,
                  [&](std::size_t p) { join.JoinPart(static_cast<std::uint32_t>(p)); });
    // Each piece of entries meets its entries' results in order in each part.
    // Where an entry gets one name, the order of giving does not matter.
    RunInParallel(entryParts.Pieces(), threads, [&](std::size_t i) {
        const auto piece = static_cast<std::uint32_t>(i);
        std::vector<std::uint32_t> next(entryParts.PieceStarts(piece),
                                        entryParts.PieceStarts(piece) + entryParts.PartCount());
        const Range range = PieceOf(piece, numbers.Count());
        numbers.ForEach(range.Begin, range.End, [&](std::uint32_t, TGxtKey& key) {
            const std::uint32_t given = join.Given[next[entryParts.PartOf(key.Hash)]++];
            if (given != kNowhere) key.NameRef = given;
        });
    });
    const std::uint32_t lastSharedPass = join.LastSharedPass();
    if (lastSharedPass == kNowhere) return;

    // Where an entry gets several, the last one the procedure gives stays;
    // after the last such pass, the order no longer matters.
    std::vector<std::uint32_t> targets(nameCount);
    RunInParallel(nameParts.PartCount(), threads, [&](std::size_t p) {
        join.JoinPart(static_cast<std::uint32_t>(p), targets.data());
    });
    NameList(numbers, targets)
        .Replay(lastSharedPass, [&](std::uint32_t table, std::uint32_t entry, NameId id) {
            numbers.Key(table, entry).NameRef = (base + names.Starts[id]) | kZeroEndedName;
        });
}

}  // namespace

void ApplyKeyNamesWithHash(GxtDocument& doc, const KeyNameDictionary& names,
                           const std::function<std::uint32_t(std::string_view)>& keyHash) {
    ApplyNames(doc, names, keyHash);
}

void ApplyKeyNamesWithHash(GxtDocument& doc, const std::vector<std::string>& names,
                           const std::function<std::uint32_t(std::string_view)>& keyHash) {
    ApplyNames(doc, DictionaryOf(names), keyHash);
}

void ApplyKeyNames(GxtDocument& doc, const KeyNameDictionary& names, bool gtasa) {
    ApplyNames(doc, names, [gtasa](std::string_view name) { return KeyHash(name, gtasa); });
}

void ApplyKeyNames(GxtDocument& doc, const std::vector<std::string>& names, bool gtasa) {
    ApplyKeyNames(doc, DictionaryOf(names), gtasa);
}

}  // namespace korvat
