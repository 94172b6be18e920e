// Giving dictionary names to the document's entries.
//
// The defining procedure walks, for each table, a position j over the name
// list: when name j's hash is a hash of the table, the first entry with that
// hash gets the name and the list's last name moves into j (tried next);
// otherwise j moves on. Run directly that is names x tables. Two facts make
// it one pass over the names:
// - in a table's pass every name still listed is looked at exactly once, so
//   a name goes to the first entry of the document with its hash (tables in
//   order, each table's entries in key order);
// - the order in which names are given matters only where one entry gets
//   several (names sharing a hash): the last one given stays. For those the
//   list is replayed, pass by pass, up to the last table where that happens.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <numeric>
#include <unordered_map>
#include <utility>

#include "document/CRC32u.h"
#include "document/key_names.h"

namespace korvat {
namespace {

using NameId = std::uint32_t;
constexpr std::uint32_t kNoTable = 0xFFFFFFFFu;

// An entry of the document; a name that no entry's hash matches has none.
struct Target {
    std::uint32_t Table = kNoTable;
    std::uint32_t Key = 0;
};

struct FirstEntry {
    Target Entry;
    std::uint32_t NamesGiven = 0;
};

// The first entry with each hash, tables in order, keys in key order.
std::unordered_map<std::uint32_t, FirstEntry> FirstEntriesByHash(const GxtDocument& doc) {
    std::size_t entries = 0;
    for (const TTable& table : doc.Tables) entries += table.Keys().size();
    std::unordered_map<std::uint32_t, FirstEntry> first;
    first.reserve(entries);
    for (std::size_t t = 0; t < doc.Tables.size(); ++t) {
        const std::vector<TGxtKey>& keys = doc.Tables[t].Keys();
        for (std::size_t k = 0; k < keys.size(); ++k)
            first.try_emplace(keys[k].Hash, FirstEntry{{static_cast<std::uint32_t>(t),
                                                        static_cast<std::uint32_t>(k)}});
    }
    return first;
}

// The name list of the procedure through the passes 0 to `lastPass`: calls
// give(name) for the names those passes use, in the order they use them.
// A pass meets its own names in the order of their places at its start,
// except that a name moved into the place it has just used is met at once;
// the other names matter only as they move.
template <typename Give>
void ReplayPasses(const std::vector<Target>& targets, std::uint32_t lastPass, Give&& give) {
    std::vector<NameId> list(targets.size());  // place -> name
    std::iota(list.begin(), list.end(), NameId{0});
    std::vector<std::uint32_t> placeOf(list.begin(), list.end());  // name -> place
    std::vector<std::vector<NameId>> namesOfPass(std::size_t{lastPass} + 1);
    for (NameId id = 0; id < targets.size(); ++id)
        if (targets[id].Table <= lastPass) namesOfPass[targets[id].Table].push_back(id);

    std::vector<std::uint32_t> places;
    for (std::uint32_t pass = 0; pass <= lastPass; ++pass) {
        places.clear();
        for (const NameId id : namesOfPass[pass]) places.push_back(placeOf[id]);
        std::sort(places.begin(), places.end());
        // A place beyond the list's end held a name met and used since.
        for (const std::uint32_t place : places) {
            while (place < list.size() && targets[list[place]].Table == pass) {
                give(list[place]);
                const NameId last = list.back();
                list.pop_back();
                if (place == list.size()) break;
                list[place] = last;
                placeOf[last] = place;
            }
        }
    }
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

template <typename KeyHashOf>
void ApplyNames(GxtDocument& doc, const KeyNameDictionary& names, const KeyHashOf& keyHash) {
    if (doc.Tables.empty() || names.Size() == 0) return;
    // The dictionary's image becomes part of the document's store.
    const std::uint32_t base = SharedStore(doc).AddChunk(names.Image);
    std::vector<Target> targets(names.Size());
    const auto give = [&](NameId id) {
        const Target& to = targets[id];
        doc.Tables[to.Table].KeyRecords()[to.Key].NameRef =
            (base + names.Starts[id]) | kZeroEndedName;
    };
    std::unordered_map<std::uint32_t, FirstEntry> firstEntries = FirstEntriesByHash(doc);
    bool shared = false;
    std::uint32_t lastSharedPass = 0;  // the last table where an entry gets several names
    for (NameId id = 0; id < names.Size(); ++id) {
        const auto found = firstEntries.find(keyHash(names.Name(id)));
        if (found == firstEntries.end()) continue;
        FirstEntry& first = found->second;
        targets[id] = first.Entry;
        give(id);
        if (++first.NamesGiven > 1) {
            shared = true;
            lastSharedPass = std::max(lastSharedPass, first.Entry.Table);
        }
    }
    if (shared) ReplayPasses(targets, lastSharedPass, give);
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
