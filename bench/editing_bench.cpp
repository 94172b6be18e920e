// Find String without a hit and Replace All over a file of 150,000 entries,
// next to reading that file: a search must not take longer than the read, and
// a Replace All that changes 50,000 entries must stay far below a second.

#include <benchmark/benchmark.h>

#include <string>

#include "document/SA_GXT.h"
#include "document/text_search.h"

namespace korvat {
namespace {

constexpr int kTables = 50;
constexpr int kKeysPerTable = 3000;  // 150,000 entries

// Every third entry holds the word that Replace All changes.
GxtDocument MakeLargeDocument() {
    GxtDocument doc;
    for (int t = 0; t < kTables; ++t) {
        TTable table;
        const std::string name = "T" + std::to_string(t);
        name.copy(table.Name, sizeof table.Name);
        for (int k = 0; k < kKeysPerTable; ++k) {
            TGxtKey key;
            key.Hash = static_cast<std::uint32_t>(t * kKeysPerTable + k) * 2654435761u;
            key.Name = HexKeyName(key.Hash);
            key.Text = "Mission text number " + std::to_string(k) +
                       (k % 3 == 0 ? " with the word ~r~target~w~ inside" : " plain line");
            table.Keys.push_back(std::move(key));
            table.Order.push_back(k);
        }
        table.KeyCount = kKeysPerTable;
        doc.Tables.push_back(std::move(table));
    }
    doc.TableCount = kTables;
    return doc;
}

const TextSettings kDecodingOn{true, true, nullptr};

void BM_ReadLargeFile(benchmark::State& state) {
    GxtDocument source = MakeLargeDocument();
    const std::string bytes = SerializeGxt(source);
    for (auto _ : state) {
        GxtDocument doc;
        benchmark::DoNotOptimize(ParseGxt(doc, bytes));
    }
}
BENCHMARK(BM_ReadLargeFile)->Unit(benchmark::kMillisecond);

void BM_FindStringWithoutHit(benchmark::State& state) {
    const GxtDocument doc = MakeLargeDocument();
    for (auto _ : state) benchmark::DoNotOptimize(FindString(doc, 0, 0, "no such text", kDecodingOn));
}
BENCHMARK(BM_FindStringWithoutHit)->Unit(benchmark::kMillisecond);

void BM_ReplaceAllFiftyThousand(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        GxtDocument doc = MakeLargeDocument();
        state.ResumeTiming();
        const ReplaceRun run = ReplaceInTables(doc, 0, "target", "goal", kDecodingOn);
        if (run.Changed.size() != static_cast<std::size_t>(kTables * kKeysPerTable / 3))
            state.SkipWithError("unexpected number of changes");
    }
}
BENCHMARK(BM_ReplaceAllFiftyThousand)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace korvat

BENCHMARK_MAIN();
