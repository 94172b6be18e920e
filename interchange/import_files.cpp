#include "interchange/import_files.h"

#include <algorithm>
#include <exception>
#include <functional>

#include "concurrency/run_in_parallel.h"
#include "interchange/import_plan.h"

namespace korvat {
namespace {

// Enough threads to keep the disk and the splitting busy; more only contend.
constexpr unsigned kMostThreads = 8;

struct Prepared {
    std::vector<PreparedImport> Imports;
    std::vector<std::exception_ptr> Failures;  // what preparing a file threw

    // The files that apply: those before the first that fails.
    std::size_t Applying() const {
        std::size_t i = 0;
        while (i < Imports.size() && !Failures[i] && Imports[i].Outcome.Status == ImportStatus::Applied) ++i;
        return i;
    }
};

Prepared PrepareAll(const GxtDocument& doc, std::span<const ImportRequest> files,
                    const TextSettings& settings) {
    const ImportTableIndex tables(doc);
    Prepared all;
    all.Imports.resize(files.size());
    all.Failures.resize(files.size());
    RunInParallel(files.size(), WorkerThreads(kMostThreads), [&](std::size_t i) {
        try {
            all.Imports[i] = PrepareImport(doc, tables, files[i].File, files[i].Format, settings);
        } catch (...) {
            all.Failures[i] = std::current_exception();
        }
    });
    return all;
}

// Puts the texts of the first `count` files into the store in one block,
// each file's where its own append would have put them, on several threads:
// copying the texts and touching the new memory are most of applying.
// Returns where each file's texts begin.
std::vector<std::uint32_t> CopyTexts(GxtDocument& doc, const Prepared& prepared, std::size_t count) {
    std::vector<std::uint32_t> positions(count, 0);
    std::size_t total = 0;
    for (std::size_t i = 0; i < count; ++i) total += prepared.Imports[i].Plan.TextBytes;
    if (total == 0) return positions;
    std::uint32_t position = 0;
    char* const out = SharedStore(doc).AppendSpace(total, position);
    std::vector<std::size_t> offsets(count);
    for (std::size_t i = 0, offset = 0; i < count; offset += prepared.Imports[i].Plan.TextBytes, ++i) {
        offsets[i] = offset;
        positions[i] = position + static_cast<std::uint32_t>(offset);
    }
    RunInParallel(count, WorkerThreads(kMostThreads),
                  [&](std::size_t i) { CopyPlannedTexts(prepared.Imports[i].Plan, out + offsets[i]); });
    return positions;
}

}  // namespace

std::vector<ImportOutcome> ImportTextFiles(GxtDocument& doc, std::span<const ImportRequest> files,
                                           const TextSettings& settings) {
    const Prepared prepared = PrepareAll(doc, files, settings);
    const std::size_t applying = prepared.Applying();
    const std::vector<std::uint32_t> positions = CopyTexts(doc, prepared, applying);
    std::vector<ImportOutcome> outcomes;
    outcomes.reserve(applying + 1);
    for (std::size_t i = 0; i < applying; ++i)
        outcomes.push_back(ApplyCopiedImport(doc, prepared.Imports[i], positions[i]));
    if (applying < files.size()) {
        // A file whose reading threw throws where one import after the other would.
        if (prepared.Failures[applying]) std::rethrow_exception(prepared.Failures[applying]);
        outcomes.push_back(prepared.Imports[applying].Outcome);
    }
    // Once for all files: weighing the store is a pass over the document.
    CompactStoresIfWasteful(doc);
    return outcomes;
}

}  // namespace korvat
