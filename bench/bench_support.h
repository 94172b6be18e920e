// Shared frame of the benchmarks: the synthetic data set, the paired timing
// of an operation beside its baseline, and the registry from which the
// summary table is printed.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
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

// Records, beside the ratio, the part of it that file operations alone
// take (the same files read or written with no other work), as "io_ratio".
void ReportIoFloor(benchmark::State& state, double ioSeconds);

// Runs `setup` (untimed), then `baseline`, then `operation` in each
// iteration; the iteration's time is the operation's. Machines here are
// noisy, so the counters give the best time of each and their ratio.
template <typename Setup, typename Baseline, typename Operation>
void MeasurePaired(benchmark::State& state, double inputBytes, Setup&& setup, Baseline&& baseline,
                   Operation&& operation) {
    double bestBase = std::numeric_limits<double>::infinity();
    double bestOp = bestBase;
    for (auto _ : state) {
        setup();
        bestBase = std::min(bestBase, Seconds(baseline));
        const double op = Seconds(operation);
        bestOp = std::min(bestOp, op);
        state.SetIterationTime(op);
    }
    state.counters["ratio"] = bestOp / bestBase;
    state.counters["op_ms"] = bestOp * 1e3;
    state.counters["base_ms"] = bestBase * 1e3;
    state.counters["bytes"] = inputBytes;
}

// One row of the summary: an operation measured on every size.
struct OperationSpec {
    std::string Name;      // benchmark name: "ReadGxt/8-bit"
    std::string Title;     // as the summary shows it
    std::string Baseline;  // what it is compared with
    double Target;         // the ratio it must not exceed
    std::function<void(benchmark::State&, Size)> Run;
};

// Registers the operation's benchmarks, "Name/S", "Name/M", "Name/L".
void RegisterOperation(OperationSpec operation);
const std::vector<OperationSpec>& Operations();

// Registers every benchmark of the program (each file adds its own).
void RegisterCoreBenchmarks();
void RegisterWindowBenchmarks();

}  // namespace korvat::bench
