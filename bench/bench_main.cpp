// The benchmark program: Qt offscreen for the window benchmarks, every
// benchmark run once, then the summary: each operation's ratio to its
// baseline on M and L, how its time grows from M to L against the growth of
// the file, and what the open document costs in memory.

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
    double Bytes = 0;
    double Memory = 0;
    double IoRatio = 0;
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
                                                   counter("bytes"), counter("memory"),
                                                   counter("io_ratio")};
        }
    }
    std::map<std::string, Figures> figures;
};

std::string Cell(const std::map<std::string, Figures>& figures, const std::string& name, Size size,
                 Figures* out = nullptr) {
    const auto it = figures.find(name + "/" + synth::SizeName(size));
    if (it == figures.end()) return "-";
    if (out) *out = it->second;
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", it->second.Ratio);
    return text;
}

void PrintSummary(const std::map<std::string, Figures>& figures) {
    std::printf(
        "\n| operation | baseline in the same run | target | ratio M | ratio L | L/M time ÷ L/M "
        "size | met | file I/O alone, L |\n");
    std::printf("|---|---|---|---|---|---|---|---|\n");
    for (const OperationSpec& op : Operations()) {
        Figures m, l;
        const std::string ratioM = Cell(figures, op.Name, Size::M, &m);
        const std::string ratioL = Cell(figures, op.Name, Size::L, &l);
        std::string scaling = "-";
        bool met = ratioL != "-" && l.Ratio <= op.Target;
        if (m.OpMs > 0 && l.OpMs > 0 && m.Bytes > 0) {
            const double growth = (l.OpMs / m.OpMs) / (l.Bytes / m.Bytes);
            char text[32];
            std::snprintf(text, sizeof text, "%.2f", growth);
            scaling = text;
            met = met && growth <= 1.3;
        }
        char io[32] = "-";
        if (l.IoRatio > 0) std::snprintf(io, sizeof io, "%.2f", l.IoRatio);
        std::printf("| %s | %s | ≤ %g | %s | %s | %s | %s | %s |\n", op.Title.c_str(),
                    op.Baseline.c_str(), op.Target, ratioM.c_str(), ratioL.c_str(), scaling.c_str(),
                    ratioL == "-" ? "-"
                    : met         ? "yes"
                                  : "NO",
                    io);
    }
    for (const char* variant : {"8-bit", "16-bit"}) {
        const auto it = figures.find(std::string("ReadGxt/") + variant + "/L");
        if (it != figures.end() && it->second.Memory > 0)
            std::printf(
                "\nOpen L document (%s): %.2f × the file's %.0f bytes in heap (target ≤ 1.3)",
                variant, it->second.Memory, it->second.Bytes);
    }
    std::printf("\n");
}

}  // namespace
}  // namespace korvat::bench

int main(int argc, char** argv) {
    korvat::bench::RegisterCoreBenchmarks();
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
