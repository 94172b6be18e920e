// Find String: the first entry, in table/key order, whose searched text
// holds the needle.

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <vector>

#include "concurrency/run_in_parallel.h"
#include "document/needle_scan.h"
#include "document/text_search.h"

namespace korvat {
namespace {

// Texts this far apart in the store or less are still searched as one run:
// the bytes between them (a file's terminators) are scanned with them.
constexpr std::uint64_t kLargestGapInRun = 64;

// A search of fewer entries per thread stays on the calling one (the M
// file, 15,000 entries, does), and it is shared over at most this many.
// (8-bit L file without a hit: 3.3-5 ms on one thread, 2.0 ms on 4, 1.5 ms on 8.)
constexpr std::size_t kEntriesPerThread = 20'000;
constexpr unsigned kMostThreads = 8;

std::uint64_t TextEnd(const TGxtKey& key) { return std::uint64_t{key.TextStart} + key.TextLength; }

// The first key in [from, to) whose text holds the needle. A file's texts
// lie one after another in the store, in key order: each run of them is
// scanned as one, and a place found there is a hit when it lies within one
// text. (One thread, 8-bit L file without a hit: 6-9 ms text by text, 3.3-5 ms.)
std::optional<std::size_t> FirstKeyHolding(const TTable& table, std::size_t from, std::size_t to,
                                           const NeedleScan& scan) {
    const std::vector<TGxtKey>& keys = table.Keys();
    const std::size_t least = scan.NeedleSize();  // shorter texts cannot hold it
    GxtStore::HeldChunk chunk{0, nullptr, {}};
    std::size_t k = from;
    for (;;) {
        while (k < to && keys[k].TextLength < least) ++k;
        if (k >= to) return std::nullopt;
        const TGxtKey& first = keys[k];
        if (first.TextStart < chunk.Start || TextEnd(first) > chunk.Start + chunk.Bytes.size())
            chunk = table.Store()->ChunkHolding(first.TextStart);
        const std::uint64_t chunkEnd = chunk.Start + chunk.Bytes.size();
        std::uint64_t runEnd = TextEnd(first);
        std::size_t after = k + 1;  // the run's keys are [k, after)
        for (; after < to; ++after) {
            const TGxtKey& key = keys[after];
            if (key.TextLength < least) continue;
            if (key.TextStart < runEnd || key.TextStart - runEnd > kLargestGapInRun ||
                TextEnd(key) > chunkEnd)
                break;
            runEnd = TextEnd(key);
        }
        const std::string_view run(chunk.Bytes.data() + (first.TextStart - chunk.Start),
                                   runEnd - first.TextStart);
        std::size_t holder = k;  // the first text of the run that ends after the place
        for (std::size_t at = scan.FindIn(run); at != std::string_view::npos;
             at = scan.FindIn(run, at + 1)) {
            const std::uint64_t place = first.TextStart + at;
            while (keys[holder].TextLength < least || TextEnd(keys[holder]) <= place) ++holder;
            if (keys[holder].TextStart <= place && place + least <= TextEnd(keys[holder]))
                return holder;
        }
        k = after;
    }
}

// The entries a search walks, numbered in table/key order from its start.
class SearchedEntries {
  public:
    SearchedEntries(const GxtDocument& doc, std::size_t firstTable, std::size_t firstKey)
        : doc_(doc), firstTable_(firstTable), firstKey_(firstKey) {
        for (std::size_t t = firstTable; t < doc.Tables.size(); ++t) {
            tableStarts_.push_back(count_);
            count_ +=
                doc.Tables[t].Keys().size() - std::min(FirstKeyOf(t), doc.Tables[t].Keys().size());
        }
    }

    std::size_t Count() const { return count_; }

    // The first hit among entries [begin, end), or nullopt; gives up, with
    // nullopt, where `stop()` says so between tables.
    template <class Stop>
    std::optional<EntryRef> FirstHit(std::size_t begin, std::size_t end, const NeedleScan& scan,
                                     Stop stop) const {
        if (begin >= end) return std::nullopt;
        // The last table numbered from `begin` or before holds it (tables
        // before it with the same number have no entries).
        std::size_t i = static_cast<std::size_t>(
            std::upper_bound(tableStarts_.begin(), tableStarts_.end(), begin) -
            tableStarts_.begin() - 1);
        for (; i < tableStarts_.size() && tableStarts_[i] < end; ++i) {
            const std::size_t t = firstTable_ + i;
            const std::size_t base = FirstKeyOf(t) - tableStarts_[i];  // key = number + base
            const std::size_t from = std::max(begin, tableStarts_[i]) + base;
            const std::size_t to = std::min(end + base, doc_.Tables[t].Keys().size());
            if (const auto key = FirstKeyHolding(doc_.Tables[t], from, to, scan))
                return EntryRef{static_cast<int>(t), static_cast<int>(*key)};
            if (stop()) return std::nullopt;
        }
        return std::nullopt;
    }

  private:
    std::size_t FirstKeyOf(std::size_t table) const { return table == firstTable_ ? firstKey_ : 0; }

    const GxtDocument& doc_;
    std::size_t firstTable_;
    std::size_t firstKey_;
    std::vector<std::size_t> tableStarts_;  // the number of each table's first searched entry
    std::size_t count_ = 0;
};

// The first hit over the pieces shared by `threads` threads: each piece
// keeps its own first hit, and a piece stops once an earlier one has found
// one, as its own could no longer be the first.
std::optional<EntryRef> FirstHitInPieces(const SearchedEntries& entries, const NeedleScan& scan,
                                         unsigned threads) {
    const std::size_t pieces = (entries.Count() + kFindStringPiece - 1) / kFindStringPiece;
    std::vector<std::optional<EntryRef>> hits(pieces);
    std::atomic<std::size_t> earliestHit{pieces};  // the first piece known to hold a hit
    RunInParallel(pieces, threads, [&](std::size_t piece) {
        const auto overtaken = [&] { return earliestHit.load(std::memory_order_relaxed) < piece; };
        if (overtaken()) return;
        const std::size_t begin = piece * kFindStringPiece;
        const std::size_t end = std::min(begin + kFindStringPiece, entries.Count());
        hits[piece] = entries.FirstHit(begin, end, scan, overtaken);
        if (!hits[piece]) return;
        std::size_t earliest = earliestHit.load(std::memory_order_relaxed);
        while (piece < earliest &&
               !earliestHit.compare_exchange_weak(earliest, piece, std::memory_order_relaxed)) {
        }
    });
    for (const auto& hit : hits)
        if (hit) return hit;
    return std::nullopt;
}

}  // namespace

std::optional<StringHit> FindString(const GxtDocument& doc, int firstTable, int resumeIndex,
                                    std::string_view needle, const TextSettings& settings) {
    if (needle.empty() || firstTable < 0) return std::nullopt;
    const NeedleScan scan(SearchedText(settings).ShownBytes(), needle);
    const SearchedEntries entries(doc, static_cast<std::size_t>(firstTable),
                                  static_cast<std::size_t>(std::max(resumeIndex, 0)));
    const unsigned threads = ThreadsFor(entries.Count(), kEntriesPerThread, kMostThreads);
    const std::optional<EntryRef> hit =
        threads == 1 ? entries.FirstHit(0, entries.Count(), scan, [] { return false; })
                     : FirstHitInPieces(entries, scan, threads);
    if (!hit) return std::nullopt;
    return StringHit{*hit, hit->Key + 1};
}

}  // namespace korvat
