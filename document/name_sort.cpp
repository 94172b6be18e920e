// Sorting a table's display order by entry name.
//
// The order is defined by an exchange sort: for each position a, every later
// position b whose name is smaller than the one now at a is exchanged with a.
// With distinct names that is simply the sorted order. Entries with equal
// names, though, come out in an order of their own, and the exchange sort is
// quadratic, so it is reproduced here in O(n log n) from the following facts.
//
// 1. Entries with greater names never change the relative order of the others:
//    a pass moves an entry only if no entry with a smaller or equal name lies
//    between the pass position and it, and moves it to the next entry with a
//    smaller name. So the order of a group of equal names N is decided by the
//    entries with names < N ("smaller") and the group itself alone.
// 2. Seen as a pattern of smaller (S) and group (E) entries, each pass that
//    still finds a smaller entry removes the first S. If the pattern starts
//    with a run of E, the run's first entry jumps to where that S was, which
//    moves it behind the rest of the run: the leading run rotates by one.
//    Once the S block after the leading run is used up, the next run of E
//    joins the leading run.
// 3. Hence, walking the group's rows in display order, with s_k the number of
//    smaller entries just before the k-th member and s_end those after the
//    last member: run = []; for each k: rotate run left by s_k, append the
//    k-th member; rotate run left by s_end. The result is the group's order,
//    and the group fills the rows right after all smaller entries.
// A stable sort by name gives the groups, each in display order, and step 3
// orders each group.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "document/SA_GXT.h"

namespace korvat {
namespace {

// Counts over slots 0..size-1, with prefix sums and search by rank.
class FenwickTree {
  public:
    explicit FenwickTree(std::size_t size) : tree_(size + 1, 0) {}

    void Add(std::size_t slot, int delta) {
        for (std::size_t i = slot + 1; i < tree_.size(); i += LowestBit(i)) tree_[i] += delta;
    }

    // Sum over slots [0, end).
    int PrefixSum(std::size_t end) const {
        int sum = 0;
        for (std::size_t i = end; i > 0; i -= LowestBit(i)) sum += tree_[i];
        return sum;
    }

    // The slot holding the (rank+1)-th unit, for counts of 0 and 1.
    std::size_t FindByRank(int rank) const {
        std::size_t pos = 0;
        std::size_t step = 1;
        while (step * 2 < tree_.size()) step *= 2;
        for (; step > 0; step /= 2) {
            if (pos + step < tree_.size() && tree_[pos + step] <= rank) {
                pos += step;
                rank -= tree_[pos];
            }
        }
        return pos;
    }

  private:
    static std::size_t LowestBit(std::size_t i) { return i & (~i + 1); }

    std::vector<int> tree_;
};

// Builds a sequence from insertions "put item k at index at[k]" (made into a
// sequence of length k) and returns the final arrangement of item numbers.
// Replayed backwards, the last item inserted keeps its index, so each item
// takes the at[k]-th slot still free.
std::vector<std::size_t> ReplayInsertions(const std::vector<std::size_t>& at) {
    const std::size_t count = at.size();
    FenwickTree freeSlots(count);
    for (std::size_t slot = 0; slot < count; ++slot) freeSlots.Add(slot, 1);
    std::vector<std::size_t> arrangement(count);
    for (std::size_t k = count; k-- > 0;) {
        const std::size_t slot = freeSlots.FindByRank(static_cast<int>(at[k]));
        arrangement[slot] = k;
        freeSlots.Add(slot, -1);
    }
    return arrangement;
}

// The order in which a group of equal names leaves the exchange sort.
// `members` are the group's rows in display order; smallerBefore[k] counts
// the smaller entries ahead of members[k], smallerTotal all of them. Returns
// indices into `members`.
//
// The growing run is kept as a stored sequence plus a rotation offset, so a
// rotation is a change of offset and an append is an insertion at the offset.
std::vector<std::size_t> EqualNameOrder(const std::vector<int>& smallerBefore, int smallerTotal) {
    const std::size_t count = smallerBefore.size();
    std::vector<std::size_t> insertAt(count);
    std::size_t offset = 0;
    int smallerSeen = 0;
    for (std::size_t k = 0; k < count; ++k) {
        const auto gap = static_cast<std::size_t>(smallerBefore[k] - smallerSeen);
        smallerSeen = smallerBefore[k];
        if (k > 0) offset = (offset + gap) % k;
        insertAt[k] = offset;
        offset += 1;
    }
    const auto tail = static_cast<std::size_t>(smallerTotal - smallerSeen);
    offset = (offset + tail) % count;

    std::vector<std::size_t> stored = ReplayInsertions(insertAt);
    std::rotate(stored.begin(), stored.begin() + static_cast<std::ptrdiff_t>(offset), stored.end());
    return stored;
}

// Room for a derived (hexadecimal) name that a row's view shows.
struct HexName {
    char Digits[8];
};

// A row of the display order with its entry's name, read once.
struct NamedRow {
    std::string_view Name;
    std::uint32_t Row;
};

// The rows of a table's display order by name, rows of equal names in row order.
std::vector<NamedRow> RowsByName(const TTable& table, std::vector<HexName>& hex) {
    const std::size_t rowCount = table.Order().size();
    hex.resize(rowCount);
    std::vector<NamedRow> rows(rowCount);
    for (std::size_t row = 0; row < rowCount; ++row)
        rows[row] = {
            table.Key(static_cast<std::size_t>(table.Order()[row])).NameView(hex[row].Digits),
            static_cast<std::uint32_t>(row)};
    // std::string_view compares bytes as unsigned char, shorter prefix first.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const NamedRow& a, const NamedRow& b) { return a.Name < b.Name; });
    return rows;
}

}  // namespace

void SortTableByName(TTable& table) {
    std::vector<HexName> hex;  // the derived names the rows' views show
    const std::vector<NamedRow> rows = RowsByName(table, hex);
    const std::size_t rowCount = rows.size();
    std::vector<std::int32_t> sorted(rowCount);
    FenwickTree smallerRows(rowCount);
    std::vector<std::size_t> members;
    std::vector<int> smallerBefore;
    for (std::size_t begin = 0; begin < rowCount;) {
        std::size_t end = begin + 1;
        while (end < rowCount && rows[end].Name == rows[begin].Name) ++end;
        members.clear();
        for (std::size_t i = begin; i < end; ++i) members.push_back(rows[i].Row);
        if (members.size() == 1) {
            sorted[begin] = table.Order()[members[0]];
        } else {
            smallerBefore.clear();
            for (const std::size_t row : members)
                smallerBefore.push_back(smallerRows.PrefixSum(row));
            const std::vector<std::size_t> order =
                EqualNameOrder(smallerBefore, static_cast<int>(begin));
            for (std::size_t k = 0; k < order.size(); ++k)
                sorted[begin + k] = table.Order()[members[order[k]]];
        }
        for (const std::size_t row : members) smallerRows.Add(row, 1);
        begin = end;
    }
    table.SetOrder(std::move(sorted));
}

void SortKeysByName(GxtDocument& doc) {
    for (TTable& table : doc.Tables) SortTableByName(table);
}

}  // namespace korvat
