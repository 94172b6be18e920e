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
// So each pass visits only its own names, through a heap of their positions.

#include <functional>
#include <queue>
#include <unordered_map>

#include "document/CRC32u.h"
#include "document/key_names.h"

namespace korvat {
namespace {

using NameId = std::size_t;
constexpr std::size_t kGone = static_cast<std::size_t>(-1);

class NameList {
public:
    NameList(std::vector<std::string> names,
             const std::function<std::uint32_t(std::string_view)>& keyHash)
        : names_(std::move(names)), slots_(names_.size()), positions_(names_.size()),
          hashes_(names_.size()), visitedIn_(names_.size(), 0) {
        for (NameId id = 0; id < names_.size(); ++id) {
            slots_[id] = id;
            positions_[id] = id;
            hashes_[id] = keyHash(names_[id]);
            byHash_[hashes_[id]].push_back(id);
        }
    }

    bool Empty() const { return slots_.empty(); }

    void NameTable(TTable& table);

private:
    // The names still listed whose hash is `hash`; drops the removed ones.
    const std::vector<NameId>& LiveNamesWith(std::uint32_t hash) {
        static const std::vector<NameId> kNone;
        const auto found = byHash_.find(hash);
        if (found == byHash_.end()) return kNone;
        std::vector<NameId>& ids = found->second;
        std::erase_if(ids, [&](NameId id) { return positions_[id] == kGone; });
        return ids;
    }

    // Removes the name at `position`, moving the last name into it; returns
    // the name now there, or kGone.
    NameId RemoveAt(std::size_t position) {
        positions_[slots_[position]] = kGone;
        const NameId last = slots_.back();
        slots_.pop_back();
        if (position == slots_.size()) return kGone;
        slots_[position] = last;
        positions_[last] = position;
        return last;
    }

    std::vector<std::string> names_;
    std::vector<NameId> slots_;         // the list: position -> name
    std::vector<std::size_t> positions_;  // name -> position, kGone once used
    std::vector<std::uint32_t> hashes_;
    // Number of the table pass whose names include this one (0: none yet).
    std::vector<std::size_t> visitedIn_;
    std::size_t pass_ = 0;
    std::unordered_map<std::uint32_t, std::vector<NameId>> byHash_;
};

void NameList::NameTable(TTable& table) {
    // First entry of each hash, in key order.
    std::unordered_map<std::uint32_t, std::size_t> firstEntry;
    firstEntry.reserve(table.Keys.size());
    ++pass_;
    using Visit = std::pair<std::size_t, NameId>;  // position, name
    std::priority_queue<Visit, std::vector<Visit>, std::greater<>> visits;
    for (std::size_t k = 0; k < table.Keys.size(); ++k) {
        if (!firstEntry.emplace(table.Keys[k].Hash, k).second) continue;
        for (const NameId id : LiveNamesWith(table.Keys[k].Hash)) {
            visitedIn_[id] = pass_;
            visits.emplace(positions_[id], id);
        }
    }
    while (!visits.empty()) {
        const auto [position, id] = visits.top();
        visits.pop();
        if (positions_[id] != position) continue;  // moved or used since
        NameId current = id;
        while (current != kGone && visitedIn_[current] == pass_) {
            table.Keys[firstEntry.at(hashes_[current])].Name = names_[current];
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
