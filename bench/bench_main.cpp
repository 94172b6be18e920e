// The benchmark program: Qt offscreen for the window benchmarks, every
// benchmark run once, then the summary: each command's time on the L file
// beside its yardstick measured in the same run, their ratio against the
// target, how the time grows from M to L against the growth of the file, and
// what the open document costs in memory.

#if KORVAT_BENCH_WINDOW
#include <QApplication>
#endif

#include <cstdio>
#include <map>
#include <string>

#include "bench_support.h"

namespace korvat::bench {
namespace {

struct Figures {
    double Ratio = 0;
    double OpMs = 0;
    double YardstickMs = 0;
    double Bytes = 0;
    double Memory = 0;
};

// Prints as the console reporter does and keeps the counters of each run.
class CollectingReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            const auto counter = [&](const char* name) {
                const auto it = run.counters.find(name);
                return it == run.counters.end() ? 0.0 : static_cast<double>(it->second);
            };
            figures[run.run_name.function_name] = {counter("ratio"), counter("op_ms"),
                                                   counter("yardstick_ms"), counter("bytes"),
                                                   counter("memory")};
        }
    }
    std::map<std::string, Figures> figures;
};

// The figures of one operation on one size, if it ran.
const Figures* Find(const std::map<std::string, Figures>& figures, const std::string& name,
                    Size size) {
    const auto it = figures.find(name + "/" + synth::SizeName(size));
    return it == figures.end() ? nullptr : &it->second;
}

// Growth beyond linear: how much more the time grows from M to L than the
// yardstick's, which is linear in the file's bytes (the ratio on L over the
// ratio on M). Against the file's size alone, even reading the bytes grows
// by up to 1.8 here: the M files fit in the processor's cache.
constexpr double kGrowthTarget = 1.3;

void PrintRow(const OperationSpec& op, const Figures* m, const Figures* l) {
    if (l == nullptr) {
        std::printf("| %s | %s | ≤ %g | - | - | - | - | - |\n", op.Title.c_str(),
                    op.Yardstick.c_str(), op.Target);
        return;
    }
    bool met = l->Ratio <= op.Target;
    char growth[32] = "-";
    if (m != nullptr && m->Ratio > 0) {
        const double grows = l->Ratio / m->Ratio;
        std::snprintf(growth, sizeof growth, "%.2f", grows);
        met = met && grows <= kGrowthTarget;
    }
    std::printf("| %s | %s | ≤ %g | %.2f | %.2f | %.2f | %s | %s |\n", op.Title.c_str(),
                op.Yardstick.c_str(), op.Target, l->YardstickMs, l->OpMs, l->Ratio, growth,
                met ? "yes" : "NO");
}

void PrintSummary(const std::map<std::string, Figures>& figures) {
    std::printf(
        "\n| command on the L file | yardstick in the same run | target | yardstick ms | ms | "
        "ratio | growth M→L (≤ %g) | met |\n",
        kGrowthTarget);
    std::printf("|---|---|---|---|---|---|---|---|\n");
    for (const OperationSpec& op : Operations())
        PrintRow(op, Find(figures, op.Name, Size::M), Find(figures, op.Name, Size::L));
    for (const char* variant : {"8-bit", "16-bit"}) {
        const Figures* l = Find(figures, std::string("ReadGxt/") + variant, Size::L);
        if (l != nullptr && l->Memory > 0)
            std::printf(
                "\nOpen L document (%s): %.2f × the file's %.0f bytes in heap (target ≤ 1.3)",
                variant, l->Memory, l->Bytes);
    }
    std::printf("\n");
}

}  // namespace
}  // namespace korvat::bench

int main(int argc, char** argv) {
    korvat::bench::RegisterCoreBenchmarks();
    korvat::bench::RegisterPoBenchmarks();
    korvat::bench::RegisterChecksBenchmarks();
    korvat::bench::RegisterUpdateBenchmarks();
    korvat::bench::RegisterReuseBenchmarks();
#if KORVAT_BENCH_WINDOW
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Korvat_Editor"));
    korvat::bench::RegisterWindowBenchmarks();
#endif
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    korvat::bench::CollectingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    korvat::bench::PrintSummary(reporter.figures);
    return 0;
}
