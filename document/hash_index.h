#pragma once
// The entries of a table ordered by hash, then by index, so that all entries
// of one hash are found at once and in key order. Imports use it to reach
// every entry a key names; the PO export to pair a translation's entry with
// the original's.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "document/SA_GXT.h"

namespace korvat {

class HashIndex {
  public:
    explicit HashIndex(const TTable& table) {
        entries_.reserve(table.Keys().size());
        for (std::size_t k = 0; k < table.Keys().size(); ++k) {
            entries_.emplace_back(table.Keys()[k].Hash, k);
        }
        // Tables are normally kept in hash order already.
        if (!std::is_sorted(entries_.begin(), entries_.end()))
            std::sort(entries_.begin(), entries_.end());
    }

    template <typename Visit>
    void ForEachEntry(std::uint32_t hash, Visit visit) const {
        for (auto it = First(hash); it != entries_.end() && it->first == hash; ++it)
            visit(it->second);
    }

    // The first entry (in key order) with the hash, if any.
    const std::size_t* FirstEntry(std::uint32_t hash) const {
        const auto it = First(hash);
        return it != entries_.end() && it->first == hash ? &it->second : nullptr;
    }

    // The entry of the hash at `occurrence` among them (1 for the first, in
    // key order), if the table has that many.
    const std::size_t* NthEntry(std::uint32_t hash, std::size_t occurrence) const {
        auto it = First(hash);
        if (occurrence == 0 || static_cast<std::size_t>(entries_.end() - it) < occurrence)
            return nullptr;
        it += static_cast<std::ptrdiff_t>(occurrence - 1);
        return it->first == hash ? &it->second : nullptr;
    }

    // Every (hash, entry index) pair, by hash, then by index.
    const std::vector<std::pair<std::uint32_t, std::size_t>>& Entries() const { return entries_; }

  private:
    using Entry = std::pair<std::uint32_t, std::size_t>;
    std::vector<Entry>::const_iterator First(std::uint32_t hash) const {
        return std::lower_bound(entries_.begin(), entries_.end(), Entry(hash, 0));
    }

    std::vector<Entry> entries_;
};

}  // namespace korvat
