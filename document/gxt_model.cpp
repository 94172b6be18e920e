// The small helpers every command on a document shares.

#include <algorithm>
#include <cstring>
#include <numeric>
#include <stdexcept>
#include <unordered_map>

#include "document/SA_GXT.h"

namespace korvat {

const char* const kBadHeaderMessage =
    "Не правильный заголовок GXT файла.\r\n"
    "Программа работает только с GXT файлами GTA SA и GTAIV.";
const char* const kNoTablMessage = "Ваши Вирусы программа читать не будет. :)";

std::string TableName(const TTable& table) {
    // The name may fill the whole field with no terminating zero, so the search is bounded by the
    // field's size.
    const void* zero = std::memchr(table.Name, 0, sizeof table.Name);
    const std::size_t length =
        zero != nullptr ? static_cast<std::size_t>(static_cast<const char*>(zero) - table.Name)
                        : sizeof table.Name;
    return std::string(table.Name, length);
}

bool IsSixteenBit(const GxtDocument& doc) { return doc.GxtVersion == kGxtVersionIV; }

namespace {

// Digits are written from the end of the buffer backwards, and the view returned points into it,
// so the caller's buffer must outlive the view. Eight places are enough for 32 bits.
std::string_view HexDigits(std::uint32_t hash, char (&buffer)[8]) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    int start = 8;
    // The body runs at least once, so zero still gives a digit. Together with the padding below, 0
    // becomes "00", 0x5 becomes "05" and 0x1A3 stays "1A3".
    do {
        buffer[--start] = kDigits[hash & 0xF];
        hash >>= 4;
    } while (hash != 0);
    if (start == 7) buffer[--start] = '0';
    return {buffer + start, static_cast<std::size_t>(8 - start)};
}

}  // namespace

std::string HexKeyName(std::uint32_t hash) {
    char buffer[8];
    return std::string(HexDigits(hash, buffer));
}

void ClearGxt(GxtDocument& doc) {
    // Clearing alone would keep the vector's memory; the shrink asks for it to be released.
    doc.Tables.clear();
    doc.Tables.shrink_to_fit();
    doc.GxtReadOk = true;
}

std::uint32_t KeyView::Hash() const { return table_->Keys()[key_].Hash; }

std::string_view KeyView::Text() const {
    const TGxtKey& key = table_->Keys()[key_];
    // Must come before the store is touched: a table whose texts are all empty may have no store
    // at all.
    if (key.TextLength == 0) return {};
    return table_->Store()->Slice(key.TextStart, key.TextLength);
}

// The view points either into the table's store or into `hex`, so it is good only while both live;
// Name() copies it for that reason.
std::string_view KeyView::NameView(char (&hex)[8]) const {
    const TGxtKey& key = table_->Keys()[key_];
    if (key.NameRef != kHexName) return table_->Store()->NameAt(key.NameRef);
    return HexDigits(key.Hash, hex);
}

std::string KeyView::Name() const {
    char hex[8];
    return std::string(NameView(hex));
}

GxtStore& TTable::WritableStore() {
    // A store is made at the first text or name written; tables may also share one, so writing
    // here can grow a store that others use.
    if (!store_) store_ = std::make_shared<GxtStore>();
    return *store_;
}

void TTable::SetText(std::size_t key, std::string_view text) {
    TGxtKey& record = keys_.at(key);
    // The new text is appended and the record pointed at it. The old bytes stay in the store,
    // since other entries may share them, until a compaction drops them.
    record.TextStart = text.empty() ? 0 : WritableStore().Append(text);
    record.TextLength = static_cast<std::uint32_t>(text.size());
}

void TTable::SetName(std::size_t key, std::string_view name) {
    keys_.at(key).NameRef = WritableStore().InternName(name);
}

void TTable::AddKey(std::uint32_t hash, std::string_view text, std::string_view name) {
    // The entry starts with a name derived from its hash and keeps it unless a name is given. It
    // is shown last.
    keys_.push_back(TGxtKey{hash, 0, 0, kHexName});
    order_.push_back(static_cast<std::int32_t>(keys_.size() - 1));
    const std::size_t key = keys_.size() - 1;
    SetText(key, text);
    if (!name.empty()) SetName(key, name);
}

void TTable::InsertKey(std::size_t at, std::uint32_t hash, std::string_view text,
                       std::string_view name) {
    if (at > keys_.size()) throw std::out_of_range("no such entry");
    keys_.insert(keys_.begin() + static_cast<std::ptrdiff_t>(at), TGxtKey{hash, 0, 0, kHexName});
    const auto inserted = static_cast<std::int32_t>(at);
    // Display places at or after the new key move up by one to keep showing the same entries.
    // Inserting at 1 into the order {2,0,1} gives {3,0,2}, and the new key is then shown last:
    // {3,0,2,1}.
    for (std::int32_t& shown : order_)
        if (shown >= inserted) ++shown;
    order_.push_back(inserted);
    SetText(at, text);
    if (!name.empty()) SetName(at, name);
}

void TTable::ResetKeys(std::size_t count) {
    keys_.assign(count, TGxtKey{});
    ResetOrder();
}

void TTable::RemoveKey(std::size_t key) {
    if (key >= keys_.size()) throw std::out_of_range("no such entry");
    keys_.erase(keys_.begin() + static_cast<std::ptrdiff_t>(key));
    const auto removed = static_cast<std::int32_t>(key);
    // The removed key leaves the display order first, then the higher indices close the gap:
    // removing key 1 from {2,0,1} gives {2,0}, then {1,0}.
    std::erase(order_, removed);
    for (std::int32_t& shown : order_)
        if (shown > removed) --shown;
}

// `from[k]` is the old index of the entry that goes to place k. Everything is checked before
// anything is changed, so a refused order leaves the table as it was.
void TTable::ReorderKeys(const std::vector<std::size_t>& from) {
    const auto refused = [] {
        return std::invalid_argument("a new key order must name every entry once");
    };
    if (from.size() != keys_.size()) throw refused();
    // The inverse of `from`, old index to new place: {2,0,1} gives {1,2,0}. A value of -1 means
    // not named yet, which is how a repeated entry is noticed.
    std::vector<std::int32_t> placeOf(keys_.size(), -1);
    for (std::size_t k = 0; k < from.size(); ++k) {
        if (from[k] >= keys_.size() || placeOf[from[k]] >= 0) throw refused();
        placeOf[from[k]] = static_cast<std::int32_t>(k);
    }
    std::vector<TGxtKey> moved(keys_.size());
    for (std::size_t k = 0; k < from.size(); ++k) moved[k] = keys_[from[k]];
    keys_ = std::move(moved);
    // Display places are translated to the new indices, so the entries are still shown in the same
    // sequence.
    for (std::int32_t& shown : order_) shown = placeOf[static_cast<std::size_t>(shown)];
}

void TTable::SetOrder(std::vector<std::int32_t> order) {
    if (!IsPermutationOf(order, keys_.size()))
        throw std::invalid_argument("a display order must show every entry once");
    order_ = std::move(order);
}

void TTable::ResetOrder() {
    order_.resize(keys_.size());
    std::iota(order_.begin(), order_.end(), 0);
}

bool IsPermutationOf(const std::vector<std::int32_t>& order, std::size_t keys) {
    // With the length equal and no index repeated or out of range, every key must be present, so
    // no final count is needed.
    if (order.size() != keys) return false;
    std::vector<bool> seen(keys, false);
    for (const std::int32_t key : order) {
        // The range tests must come before `seen` is indexed.
        if (key < 0 || static_cast<std::size_t>(key) >= keys || seen[key]) return false;
        seen[key] = true;
    }
    return true;
}

namespace {

// The distinct stores of a document's tables.
std::vector<GxtStore*> StoresOf(const GxtDocument& doc) {
    std::vector<GxtStore*> stores;
    for (const TTable& table : doc.Tables) {
        GxtStore* store = table.Store().get();
        if (store != nullptr && std::find(stores.begin(), stores.end(), store) == stores.end())
            stores.push_back(store);
    }
    return stores;
}

// Where an entry's text lies in its table's store.
struct TextSpan {
    const GxtStore* Store;
    std::uint32_t Start;
    std::uint32_t End;
    // Points into the table's own records, so no key may be added or removed while the spans are
    // in use.
    TGxtKey* Key;
};

// The document's texts by store and place, each longest first where they
// start alike.
std::vector<TextSpan> TextSpansByPlace(GxtDocument& doc) {
    std::vector<TextSpan> spans;
    for (TTable& table : doc.Tables)
        for (TGxtKey& key : table.KeyRecords())
            if (key.TextLength > 0)
                spans.push_back(
                    {table.Store().get(), key.TextStart, key.TextStart + key.TextLength, &key});
    std::sort(spans.begin(), spans.end(), [](const TextSpan& a, const TextSpan& b) {
        // std::less orders pointers to unrelated objects consistently, which the built-in
        // comparison does not promise.
        if (a.Store != b.Store) return std::less<>()(a.Store, b.Store);
        return a.Start != b.Start ? a.Start < b.Start : a.End > b.End;
    });
    return spans;
}

// A run of overlapping spans: it lies inside one chunk of its store.
struct Region {
    std::uint32_t Start;
    std::uint32_t End;
    std::size_t FirstSpan;
    std::size_t EndSpan;
};

// Needs the spans sorted by store and start. Spans [0,10), [4,6), [8,14) and [14,20) make two
// regions, [0,14) and [14,20): touching without overlapping starts a new one.
std::vector<Region> RegionsOf(const std::vector<TextSpan>& spans) {
    std::vector<Region> regions;
    for (std::size_t i = 0; i < spans.size();) {
        std::size_t j = i + 1;
        std::uint32_t end = spans[i].End;
        while (j < spans.size() && spans[j].Store == spans[i].Store && spans[j].Start < end) {
            // A later span may end earlier, as one inside another does, so the end only ever
            // grows.
            end = std::max(end, spans[j].End);
            ++j;
        }
        regions.push_back({spans[i].Start, end, i, j});
        i = j;
    }
    return regions;
}

// Copies each region once into `fresh`, in one block, and points its
// entries there: texts shared before stay shared.
void CopyTexts(const std::vector<TextSpan>& spans, GxtStore& fresh) {
    const std::vector<Region> regions = RegionsOf(spans);
    std::size_t copied = 0;
    // The total is summed first so that the new store can give one block for everything.
    for (const Region& region : regions) copied += region.End - region.Start;
    if (copied == 0) return;
    std::uint32_t base = 0;
    char* const out = fresh.AppendSpace(copied, base);
    std::uint32_t written = 0;
    for (const Region& region : regions) {
        const std::string_view bytes =
            spans[region.FirstSpan].Store->Slice(region.Start, region.End - region.Start);
        std::memcpy(out + written, bytes.data(), bytes.size());
        // Each entry keeps its distance from the start of its region: a text at 108 in a region
        // starting at 100, copied when 40 bytes are written, lands at base + 48.
        for (std::size_t s = region.FirstSpan; s < region.EndSpan; ++s)
            spans[s].Key->TextStart = base + written + (spans[s].Start - region.Start);
        written += static_cast<std::uint32_t>(bytes.size());
    }
}

// Names given by key name are interned again; the derived ones cost nothing.
void InternNames(GxtDocument& doc, GxtStore& fresh) {
    // The keys are views into the old stores, which must therefore outlive this map. It spans all
    // tables, so a name used in several is interned once.
    std::unordered_map<std::string_view, std::uint32_t> interned;
    for (TTable& table : doc.Tables) {
        for (TGxtKey& key : table.KeyRecords()) {
            if (key.NameRef == kHexName) continue;
            // Read through the old reference before it is overwritten below.
            const std::string_view name = table.Store()->NameAt(key.NameRef);
            auto [at, added] = interned.try_emplace(name, 0);
            if (added) at->second = fresh.InternName(name);
            key.NameRef = at->second;
        }
    }
}

}  // namespace

void CompactStores(GxtDocument& doc) {
    auto fresh = std::make_shared<GxtStore>();
    // Texts and names are both read through the tables' old stores, so the switch to the new store
    // has to come last. From here until then the records no longer fit the store their table
    // holds.
    CopyTexts(TextSpansByPlace(doc), *fresh);
    InternNames(doc, *fresh);
    // The old stores, which the names' views pointed into, go with the last
    // table that holds them, unless a copy of the document still does.
    for (TTable& table : doc.Tables) table.UseStore(fresh);
}

// Gives the one store that all tables use, compacting first if they differ or the first has none.
// A document without tables throws from at(0).
GxtStore& SharedStore(GxtDocument& doc) {
    const auto& first = doc.Tables.at(0).Store();
    const bool shared = first && std::all_of(doc.Tables.begin(), doc.Tables.end(),
                                             [&](const TTable& t) { return t.Store() == first; });
    if (!shared) CompactStores(doc);
    return *doc.Tables.front().Store();
}

void CompactStoresIfWasteful(GxtDocument& doc) {
    const std::vector<GxtStore*> stores = StoresOf(doc);
    // Stores that have not grown since they were last weighed are not counted again, which keeps
    // repeated calls cheap.
    if (std::none_of(stores.begin(), stores.end(),
                     [](const GxtStore* s) { return s->GrewSinceWeighed(); }))
        return;
    // The texts and names in use, counted once per entry: shared texts count
    // more than they cost, so a store is compacted only when surely wasteful.
    std::size_t inUse = 0;
    for (const TTable& table : doc.Tables)
        for (const TGxtKey& key : table.Keys())
            inUse += key.TextLength + (key.NameRef == kHexName ? 0 : 16);
    std::size_t stored = 0;
    for (const GxtStore* store : stores) stored += store->Size();
    // Bytes no longer used that outweigh half of those in use: after an
    // import of every table, the file's texts are dropped.
    if (stored - std::min(stored, inUse) > inUse / 2 + 65536) {
        CompactStores(doc);
        // `stores` may now point to freed stores, so the new one is fetched from the document and
        // marked, and the function returns.
        SharedStore(doc).MarkWeighed();
        return;
    }
    for (GxtStore* store : stores) store->MarkWeighed();
}

}  // namespace korvat
