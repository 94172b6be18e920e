// The whole process, beside the benchmarks: korvat-gxt `info` and `resave`
// of GXT files run as programs, each beside the system's own tools run the
// same way (`cat` of the file to /dev/null; `cp` of it, then `sync` of the
// copy), all on the processors this program may use. Rounds interleave the
// programs, so that a slow moment of the machine falls on all of them; each
// time is the best of its rounds.
//
//   korvat_whole_process ROUNDS KORVAT_GXT FILE...
//
// A program of its own, and a small one: the peak resident memory that the
// system reports for a child counts the memory of the process that started
// it, up to the moment the child's own program replaces it.

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <vector>
extern char** environ;

namespace {

template <typename F>
double Seconds(F&& f) {
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

struct Run {
    double Seconds = std::numeric_limits<double>::infinity();
    long PeakKiB = 0;  // resident memory at its peak
};

// Runs a program with its output sent to /dev/null; its time and peak
// resident memory, or nullopt when it could not be run or failed.
std::optional<Run> RunProgram(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    argv.reserve(args.size() + 1);
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    Run run;
    run.Seconds = Seconds([&] {
        if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid = 0;
        int status = 0;
        rusage usage{};
        if (pid != 0 && wait4(pid, &status, 0, &usage) == pid && WIFEXITED(status) &&
            WEXITSTATUS(status) == 0) {
            run.PeakKiB = usage.ru_maxrss;
        } else {
            pid = 0;
        }
    });
    posix_spawn_file_actions_destroy(&actions);
    if (pid == 0) return std::nullopt;
    return run;
}

struct Best {
    double Cat = std::numeric_limits<double>::infinity();
    double Info = Cat;
    double CopyAndSync = Cat;
    double Resave = Cat;
    long InfoPeakKiB = std::numeric_limits<long>::max();
    bool Failed = false;

    void Take(double& best, const std::optional<Run>& run) {
        if (!run) {
            Failed = true;
            return;
        }
        best = std::min(best, run->Seconds);
    }
};

// The copies go beside the file, on its disk, into a folder of their own.
Best MeasureFile(const std::filesystem::path& file, const std::string& companion, int rounds) {
    const std::filesystem::path folder = file.parent_path() / "whole-process";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::string copy = (folder / "copy.gxt").string();
    const std::string resaved = (folder / "resaved.gxt").string();
    const std::string path = file.string();
    Best best;
    for (int round = 0; round < rounds; ++round) {
        best.Take(best.Cat, RunProgram({"cat", path}));
        const std::optional<Run> info = RunProgram({companion, "info", path});
        best.Take(best.Info, info);
        if (info) best.InfoPeakKiB = std::min(best.InfoPeakKiB, info->PeakKiB);
        std::filesystem::remove(copy);
        const std::optional<Run> cp = RunProgram({"cp", path, copy});
        const std::optional<Run> sync = RunProgram({"sync", copy});
        if (cp && sync) {
            best.CopyAndSync = std::min(best.CopyAndSync, cp->Seconds + sync->Seconds);
        } else {
            best.Failed = true;
        }
        best.Take(best.Resave, RunProgram({companion, "resave", path, resaved}));
    }
    std::filesystem::remove_all(folder);
    return best;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: korvat_whole_process ROUNDS KORVAT_GXT FILE...\n");
        return 2;
    }
    const int rounds = std::max(1, std::atoi(argv[1]));
    const std::string companion = argv[2];
    std::printf(
        "| whole process | program ms | yardstick | yardstick ms | ratio | target | met |\n"
        "|---|---|---|---|---|---|---|\n");
    bool met = true;
    for (int i = 3; i < argc; ++i) {
        const std::filesystem::path file = argv[i];
        const std::string name = file.filename().string();
        const Best best = MeasureFile(file, companion, rounds);
        if (best.Failed) {
            std::printf("| %s: a program failed to run | - | - | - | - | - | NO |\n", name.c_str());
            met = false;
            continue;
        }
        const auto row = [&](const char* what, double seconds, const char* yardstick,
                             double yardstickSeconds, double target) {
            const double ratio = seconds / yardstickSeconds;
            met = met && ratio <= target;
            std::printf("| `korvat-gxt %s` %s | %.2f | %s | %.2f | %.2f | ≤ %g | %s |\n", what,
                        name.c_str(), seconds * 1e3, yardstick, yardstickSeconds * 1e3, ratio,
                        target, ratio <= target ? "yes" : "NO");
        };
        row("info", best.Info, "`cat` of the file", best.Cat, 6);
        row("resave", best.Resave, "`cp` then `sync` of the copy", best.CopyAndSync, 2.5);
        const double fileBytes = static_cast<double>(std::filesystem::file_size(file));
        const double memory = static_cast<double>(best.InfoPeakKiB) * 1024 / fileBytes;
        met = met && memory <= 1.6;
        std::printf(
            "| peak resident memory of `info` %s | %.1f MiB | the file's size | %.1f MiB | %.2f "
            "| ≤ 1.6 | %s |\n",
            name.c_str(), static_cast<double>(best.InfoPeakKiB) / 1024, fileBytes / (1 << 20),
            memory, memory <= 1.6 ? "yes" : "NO");
    }
    return met ? 0 : 1;
}
