// Shared frame of the benchmarks: the synthetic data set, the paired timing
// of an operation beside its yardstick (work outside our code, measured in
// the same run), and the registry from which the summary table is printed.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "tools/synthetic_gxt.h"

namespace korvat::bench {

using synth::Size;

// The folder holding the synthetic files (generated on first use).
std::filesystem::path DataFolder();
// The GXT file of a size and variant, generated if missing.
std::filesystem::path GxtFile(Size size, bool sixteenBit);
// The folder holding the dictionaries of a size (a program folder).
std::filesystem::path DictionaryFolder(Size size);
// A scratch folder for a benchmark's output, emptied first.
std::filesystem::path ScratchFolder(const std::string& name);

template <typename F>
double Seconds(F&& f) {
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

template <typename F>
double BestSeconds(int rounds, F&& f) {
    double best = std::numeric_limits<double>::infinity();
    for (int i = 0; i < rounds; ++i) best = std::min(best, Seconds(f));
    return best;
}

// The yardstick of most rows: the file's bytes read by the C library alone
// into memory new from the system, as a program that opens the file reads
// them. It does not move when our code gets faster.
void ReadBytesPlainly(const std::filesystem::path& path);

// Runs `setup` (untimed), then `yardstick`, then `operation` in each
// iteration; the iteration's time is the operation's. Machines here are
// noisy, so the counters give the best time of each and their ratio.
template <typename Setup, typename Yardstick, typename Operation>
void MeasurePaired(benchmark::State& state, double inputBytes, Setup&& setup, Yardstick&& yardstick,
                   Operation&& operation) {
    double bestYardstick = std::numeric_limits<double>::infinity();
    double bestOp = bestYardstick;
    for (auto _ : state) {
        setup();
        // The yardstick is short and the machine shared: three tries a round.
        for (int i = 0; i < 3; ++i) bestYardstick = std::min(bestYardstick, Seconds(yardstick));
        const double op = Seconds(operation);
        bestOp = std::min(bestOp, op);
        state.SetIterationTime(op);
    }
    state.counters["ratio"] = bestOp / bestYardstick;
    state.counters["op_ms"] = bestOp * 1e3;
    state.counters["yardstick_ms"] = bestYardstick * 1e3;
    state.counters["bytes"] = inputBytes;
}

// The same with the file's bytes read plainly as the yardstick.
template <typename Setup, typename Operation>
void MeasureAgainstReading(benchmark::State& state, const std::filesystem::path& file,
                           Setup&& setup, Operation&& operation) {
    MeasurePaired(
        state, static_cast<double>(std::filesystem::file_size(file)), std::forward<Setup>(setup),
        [&] { ReadBytesPlainly(file); }, std::forward<Operation>(operation));
}

inline constexpr const char* kReadingTheFile = "reading the file's bytes into fresh memory";
// What a user feels: every command on the large file within this many times
// reading its bytes (Add Key Name, with 200,000 names, within kKeyNamesTarget).
inline constexpr double kCommandTarget = 10;
inline constexpr double kKeyNamesTarget = 15;

// One row of the summary: an operation measured on every size.
struct OperationSpec {
    std::string Name;       // benchmark name: "ReadGxt/8-bit"
    std::string Title;      // as the summary shows it
    std::string Yardstick;  // what it is compared with, measured in the same run
    double Target;          // the ratio it must not exceed on the L file
    std::function<void(benchmark::State&, Size)> Run;
};

// Registers the operation's benchmarks, "Name/S", "Name/M", "Name/L".
void RegisterOperation(OperationSpec operation);
const std::vector<OperationSpec>& Operations();

// Registers every benchmark of the program (each file adds its own).
void RegisterCoreBenchmarks();
void RegisterPoBenchmarks();
void RegisterChecksBenchmarks();
void RegisterUpdateBenchmarks();
void RegisterReuseBenchmarks();
void RegisterWindowBenchmarks();

}  // namespace korvat::bench
