#include "workspace/progress_count.h"

#include <cstddef>
#include <optional>

#include "concurrency/run_in_parallel.h"

namespace korvat {

namespace {

constexpr std::size_t kLeastShare = 4096;  // entries of a piece, unless the table has fewer
// The comparisons with the original: one thread for every so many entries
// (fewer are not worth one), a few at most.
constexpr std::size_t kEntriesPerThread = 20000;
constexpr unsigned kMostThreads = 4;

// A piece of the work: the entries [From, To) of one table, or the whole
// tables [From, To) of the counted ones.
struct Piece {
    enum class Kind : std::uint8_t { MarkedEntries, CountedEntries, CountedTables } Of;
    std::size_t Table = 0;  // of the counted ones, for CountedEntries
    std::size_t From = 0;
    std::size_t To = 0;
};

// Pieces of about `share` entries each; a table larger than that is cut
// into runs of its entries, smaller ones are taken together.
std::vector<Piece> CutIntoPieces(const TTable* marked, const std::vector<const TTable*>& counted,
                                 std::size_t share) {
    std::vector<Piece> pieces;
    const auto cutEntries = [&](Piece::Kind kind, std::size_t table, std::size_t entries) {
        const std::size_t parts = std::max<std::size_t>(1, (entries + share - 1) / share);
        for (std::size_t p = 0; p < parts; ++p)
            pieces.push_back({kind, table, entries * p / parts, entries * (p + 1) / parts});
    };
    if (marked != nullptr) cutEntries(Piece::Kind::MarkedEntries, 0, marked->Keys().size());
    std::size_t runFrom = 0;
    std::size_t runEntries = 0;
    const auto endRun = [&](std::size_t at) {
        if (at > runFrom) pieces.push_back({Piece::Kind::CountedTables, 0, runFrom, at});
        runEntries = 0;
    };
    for (std::size_t t = 0; t < counted.size(); ++t) {
        const std::size_t entries = counted[t]->Keys().size();
        if (entries >= share) {
            endRun(t);
            cutEntries(Piece::Kind::CountedEntries, t, entries);
            runFrom = t + 1;
            continue;
        }
        if (runEntries + entries > share) {
            endRun(t);
            runFrom = t;
        }
        runEntries += entries;
    }
    endRun(counted.size());
    return pieces;
}

}  // namespace

MarksAndCounts MarkAndCount(const Original& original, const TTable* marked,
                            const std::vector<const TTable*>& counted) {
    MarksAndCounts result;
    result.Counted.resize(counted.size());
    std::size_t entries = marked != nullptr ? marked->Keys().size() : 0;
    for (const TTable* table : counted) entries += table->Keys().size();
    const unsigned threads = ThreadsFor(entries, kEntriesPerThread, kMostThreads);
    // Several pieces a thread, so that one that is slowed down leaves its
    // share to the others.
    const std::vector<Piece> pieces =
        CutIntoPieces(marked, counted, std::max(kLeastShare, entries / (4 * std::size_t{threads})));
    std::optional<Original::TablePairing> markedPairing;
    if (marked != nullptr) {
        result.Marks.resize(marked->Keys().size());
        markedPairing = original.Pair(TableName(*marked));
    }
    std::vector<Progress> partial(pieces.size());  // of the runs of a counted table's entries
    RunInParallel(pieces.size(), threads, [&](std::size_t p) {
        const Piece& piece = pieces[p];
        switch (piece.Of) {
            case Piece::Kind::MarkedEntries:
                original.MarkKeys(*markedPairing, *marked, piece.From, piece.To, result.Marks);
                break;
            case Piece::Kind::CountedEntries: {
                const TTable& table = *counted[piece.Table];
                partial[p] = original.ProgressOf(original.Pair(TableName(table)), table, piece.From,
                                                 piece.To);
                break;
            }
            case Piece::Kind::CountedTables:
                for (std::size_t t = piece.From; t < piece.To; ++t)
                    result.Counted[t] = original.ProgressOf(*counted[t]);
                break;
        }
    });
    for (std::size_t p = 0; p < pieces.size(); ++p)
        if (pieces[p].Of == Piece::Kind::CountedEntries)
            result.Counted[pieces[p].Table] += partial[p];
    return result;
}

}  // namespace korvat
