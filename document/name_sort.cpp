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

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <numeric>
#include <string_view>
#include <utility>
#include <vector>

#include "concurrency/run_in_parallel.h"
#include "document/SA_GXT.h"
#include "document/gxt_store.h"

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

// Documents with this many entries for each thread share their tables out
// over a few threads, largest first (150,000 entries: 11 ms on one, 5 on four).
constexpr std::size_t kEntriesPerThread = 20000;
constexpr unsigned kMostThreads = 4;
// Small tables go to the threads a few at a time.
constexpr std::size_t kPieceRows = 2048;
// From this many rows a radix sort beats std::sort (50,000 rows: 1.6 ms
// against 4.4 ms).
constexpr std::size_t kRadixRows = 256;

struct PrefixRow {
    std::uint64_t prefix;  // the name's first eight bytes, big-endian, zero-padded
    std::uint32_t row;
};

// The first eight bytes of a name, big-endian and zero-padded: comparing
// two of them orders names as their bytes do, except where they are equal.
std::uint64_t PrefixOf(std::string_view name) {
    std::uint64_t prefix = 0;
    for (std::size_t i = 0; i < 8; ++i)
        prefix = prefix << 8 | (i < name.size() ? static_cast<unsigned char>(name[i]) : 0u);
    return prefix;
}

// Rows are unique, so this order is the stable one by prefix.
bool PrefixLess(const PrefixRow& a, const PrefixRow& b) {
    return a.prefix != b.prefix ? a.prefix < b.prefix : a.row < b.row;
}

// Sorts rows by prefix, rows of equal prefix keeping their order: a radix
// sort by bytes, the lowest first, passing over the bytes that every prefix
// has alike (key names are short, so the low bytes mostly are zeros).
void RadixSortByPrefix(std::vector<PrefixRow>& rows, std::vector<PrefixRow>& scratch) {
    const std::size_t count = rows.size();
    std::array<std::array<std::uint32_t, 256>, 8> counts{};
    for (const PrefixRow& row : rows)
        for (std::size_t b = 0; b < 8; ++b) ++counts[b][(row.prefix >> (8 * b)) & 0xFF];
    scratch.resize(count);
    for (std::size_t b = 0; b < 8; ++b) {
        std::array<std::uint32_t, 256>& starts = counts[b];
        if (starts[(rows[0].prefix >> (8 * b)) & 0xFF] == count) continue;
        std::uint32_t start = 0;
        for (std::uint32_t& bucket : starts) start += std::exchange(bucket, start);
        for (const PrefixRow& row : rows) scratch[starts[(row.prefix >> (8 * b)) & 0xFF]++] = row;
        rows.swap(scratch);
    }
}

void SortByPrefix(std::vector<PrefixRow>& rows, std::vector<PrefixRow>& scratch) {
    if (rows.size() >= kRadixRows)
        RadixSortByPrefix(rows, scratch);
    else
        std::sort(rows.begin(), rows.end(), PrefixLess);
}

// Sorts a table's display order by name, keeping its buffers from one
// table to the next. Names are ordered by their first eight bytes; the
// whole names are read only where those are equal.
class NameSorter {
  public:
    void Sort(TTable& table);

  private:
    void ReadPrefixes();
    std::string_view NameOfRow(std::uint32_t row, char (&hex)[8]) const;
    bool SameName(const PrefixRow& a, const PrefixRow& b) const;
    void ResolveEqualPrefixes();
    void SortByWholeName(std::size_t begin, std::size_t end);
    bool AllDistinct() const;
    void SortWithEqualNames();

    TTable* table_ = nullptr;
    std::vector<PrefixRow> rows_;  // by row, then in name order
    std::vector<PrefixRow> scratch_;
    std::vector<std::int32_t> sorted_;
    struct HexName {
        char Digits[8];
    };
    struct NamedRow {
        std::string_view Name;
        PrefixRow Row;
    };
    std::vector<HexName> hex_;  // derived names of the rows in group_
    std::vector<NamedRow> group_;
};

std::string_view NameSorter::NameOfRow(std::uint32_t row, char (&hex)[8]) const {
    return table_->Key(static_cast<std::size_t>(table_->Order()[row])).NameView(hex);
}

bool NameSorter::SameName(const PrefixRow& a, const PrefixRow& b) const {
    if (a.prefix != b.prefix) return false;
    char hexA[8];
    char hexB[8];
    return NameOfRow(a.row, hexA) == NameOfRow(b.row, hexB);
}

void NameSorter::ReadPrefixes() {
    const TTable& table = *table_;
    const std::size_t rowCount = table.Order().size();
    rows_.resize(rowCount);
    const GxtStore* store = table.Store().get();
    // The names lie in the dictionary's order, not the rows': each is a
    // cache miss, asked for a few rows ahead so that the misses overlap
    // (150,000 entries: 6.0 ms without, 4.7 ms with).
    constexpr std::size_t kAhead = 16;
    for (std::size_t row = 0; row < rowCount; ++row) {
        if (row + kAhead < rowCount) {
            const std::uint32_t ahead =
                table.Keys()[static_cast<std::size_t>(table.Order()[row + kAhead])].NameRef;
            if (ahead != kHexName) store->PrefetchName(ahead);
        }
        const TGxtKey& key = table.Keys()[static_cast<std::size_t>(table.Order()[row])];
        std::uint64_t prefix;
        if (key.NameRef != kHexName) {
            prefix = store->NamePrefix(key.NameRef);
        } else {
            char hex[8];
            prefix =
                PrefixOf(table.Key(static_cast<std::size_t>(table.Order()[row])).NameView(hex));
        }
        rows_[row] = {prefix, static_cast<std::uint32_t>(row)};
    }
}

void NameSorter::Sort(TTable& table) {
    table_ = &table;
    ReadPrefixes();
    SortByPrefix(rows_, scratch_);
    ResolveEqualPrefixes();
    // Rows whose names do not decrease are never exchanged.
    bool unchanged = true;
    for (std::size_t i = 0; i < rows_.size() && unchanged; ++i) unchanged = rows_[i].row == i;
    if (unchanged) return;
    if (!AllDistinct()) {
        SortWithEqualNames();
        return;
    }
    // Without equal names the exchange sort gives the sorted order.
    sorted_.resize(rows_.size());
    for (std::size_t i = 0; i < rows_.size(); ++i) sorted_[i] = table.Order()[rows_[i].row];
    table.SetOrder(std::exchange(sorted_, {}));
}

// Rows equal in their prefixes, in row order after the sort, are put in
// the order of their whole names.
void NameSorter::ResolveEqualPrefixes() {
    for (std::size_t begin = 0; begin < rows_.size();) {
        std::size_t end = begin + 1;
        while (end < rows_.size() && rows_[end].prefix == rows_[begin].prefix) ++end;
        if (end - begin > 1) SortByWholeName(begin, end);
        begin = end;
    }
}

// Sorts rows [begin, end) by their whole names, each read once.
void NameSorter::SortByWholeName(std::size_t begin, std::size_t end) {
    group_.clear();
    hex_.resize(end - begin);
    for (std::size_t i = begin; i < end; ++i)
        group_.push_back({NameOfRow(rows_[i].row, hex_[i - begin].Digits), rows_[i]});
    std::stable_sort(group_.begin(), group_.end(),
                     [](const NamedRow& a, const NamedRow& b) { return a.Name < b.Name; });
    for (std::size_t i = begin; i < end; ++i) rows_[i] = group_[i - begin].Row;
}

bool NameSorter::AllDistinct() const {
    for (std::size_t i = 1; i < rows_.size(); ++i)
        if (SameName(rows_[i - 1], rows_[i])) return false;
    return true;
}

void NameSorter::SortWithEqualNames() {
    TTable& table = *table_;
    const std::size_t rowCount = rows_.size();
    std::vector<std::int32_t> sorted(rowCount);
    FenwickTree smallerRows(rowCount);
    std::vector<std::size_t> members;
    std::vector<int> smallerBefore;
    for (std::size_t begin = 0; begin < rowCount;) {
        std::size_t end = begin + 1;
        while (end < rowCount && SameName(rows_[end], rows_[begin])) ++end;

        members.clear();
        for (std::size_t i = begin; i < end; ++i) members.push_back(rows_[i].row);
        if (members.size() == 1) {
            sorted[begin] = table.Order()[members[0]];
        } else {
            smallerBefore.clear();
            for (std::size_t row : members) smallerBefore.push_back(smallerRows.PrefixSum(row));
            const std::vector<std::size_t> order =
                EqualNameOrder(smallerBefore, static_cast<int>(begin));
            for (std::size_t k = 0; k < order.size(); ++k)
                sorted[begin + k] = table.Order()[members[order[k]]];
        }
        for (std::size_t row : members) smallerRows.Add(row, 1);
        begin = end;
    }
    table.SetOrder(std::move(sorted));
}

}  // namespace

// std::string_view compares bytes as unsigned char, shorter prefix first.
void SortTableByName(TTable& table) { NameSorter().Sort(table); }

void SortKeysByName(GxtDocument& doc) {
    std::size_t entries = 0;
    for (const TTable& table : doc.Tables) entries += table.Order().size();
    const unsigned threads = ThreadsFor(entries, kEntriesPerThread, kMostThreads);
    if (threads <= 1) {
        NameSorter sorter;
        for (TTable& table : doc.Tables) sorter.Sort(table);
        return;
    }
    std::vector<std::size_t> bySize(doc.Tables.size());
    std::iota(bySize.begin(), bySize.end(), 0);
    std::stable_sort(bySize.begin(), bySize.end(), [&](std::size_t a, std::size_t b) {
        return doc.Tables[a].Order().size() > doc.Tables[b].Order().size();
    });
    std::vector<std::size_t> pieceEnds;  // in bySize
    for (std::size_t i = 0, rows = 0; i < bySize.size(); ++i) {
        rows += doc.Tables[bySize[i]].Order().size();
        if (rows >= kPieceRows || i + 1 == bySize.size()) {
            pieceEnds.push_back(i + 1);
            rows = 0;
        }
    }
    RunInParallel(pieceEnds.size(), threads, [&](std::size_t piece) {
        NameSorter sorter;
        for (std::size_t i = piece == 0 ? 0 : pieceEnds[piece - 1]; i < pieceEnds[piece]; ++i)
            sorter.Sort(doc.Tables[bySize[i]]);
    });
}

}  // namespace korvat
