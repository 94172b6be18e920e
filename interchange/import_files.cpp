#include "interchange/import_files.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <utility>

#include "concurrency/run_in_parallel.h"
#include "interchange/import_plan.h"

namespace korvat {
namespace {

// Fewer files are read and split on the calling thread, fewer entries set
// there: a thread costs more than it saves on them.
constexpr std::size_t kFilesPerThread = 250;
constexpr std::size_t kEntriesPerThread = 20000;

struct Prepared {
    std::vector<PreparedImport> Imports;
    std::vector<std::exception_ptr> Failures;  // what preparing a file threw

    // The files that apply: those before the first that fails.
    std::size_t Applying() const {
        std::size_t i = 0;
        while (i < Imports.size() && !Failures[i] &&
               Imports[i].Outcome.Status == ImportStatus::Applied)
            ++i;
        return i;
    }
};

// The order in which to take pieces of work of these sizes: the largest
// first, so that the longest pieces start at once instead of ending last.
std::vector<std::size_t> LargestFirst(const std::vector<std::size_t>& sizes) {
    std::vector<std::size_t> order(sizes.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return sizes[a] > sizes[b]; });
    return order;
}

Prepared PrepareAll(const GxtDocument& doc, std::span<const ImportRequest> files,
                    const TextSettings& settings) {
    const ImportTableIndex tables(doc);
    const unsigned threads = ThreadsFor(files.size(), kFilesPerThread, kImportThreads);
    Prepared all;
    all.Imports.resize(files.size());
    all.Failures.resize(files.size());
    // Each piece of work only writes its own file's results.
    const auto guarded = [&](std::size_t i, auto work) {
        if (all.Failures[i]) return;
        try {
            work();
        } catch (...) {
            all.Failures[i] = std::current_exception();
        }
    };
    std::vector<ImportTarget> targets(files.size());
    RunInParallel(files.size(), threads, [&](std::size_t i) {
        guarded(i, [&] { targets[i] = FindImportTarget(tables, files[i].File, files[i].Format); });
    });
    // A file's size follows its table's.
    std::vector<std::size_t> entries(files.size(), 0);
    for (std::size_t i = 0; i < files.size(); ++i)
        if (targets[i].TableIndex) entries[i] = doc.Tables[*targets[i].TableIndex].Keys().size();
    const std::vector<std::size_t> order = LargestFirst(entries);
    RunInParallel(files.size(), threads, [&](std::size_t n) {
        const std::size_t i = order[n];
        guarded(i, [&] {
            all.Imports[i] =
                PrepareImport(doc, targets[i], files[i].File, files[i].Format, settings);
        });
    });
    return all;
}

// The first `count` imports grouped by the table they apply to, each group
// in the order given.
std::vector<std::vector<std::size_t>> ImportsByTable(const Prepared& prepared, std::size_t count) {
    std::vector<std::vector<std::size_t>> groups;
    std::vector<std::size_t> groupOfTable;  // by table index; count for none yet
    for (std::size_t i = 0; i < count; ++i) {
        const auto table = static_cast<std::size_t>(prepared.Imports[i].Outcome.TableIndex);
        if (table >= groupOfTable.size()) groupOfTable.resize(table + 1, count);
        if (groupOfTable[table] == count) {
            groupOfTable[table] = groups.size();
            groups.emplace_back();
        }
        groups[groupOfTable[table]].push_back(i);
    }
    return groups;
}

// Applies the first `count` prepared imports as one import after the other
// would: each file's texts go into the store where its own append would have
// put them (one block for all), and a later file for the same table applies
// after an earlier one. Tables are independent, so each table's files are
// applied on a thread of their own, and each plan is released once applied:
// copying the texts, touching the new memory and setting the entries are
// most of applying.
void ApplyAll(GxtDocument& doc, Prepared& prepared, std::size_t count) {
    std::vector<std::size_t> offsets(count);
    std::size_t total = 0;
    std::size_t entries = 0;
    for (std::size_t i = 0; i < count; ++i) {
        offsets[i] = total;
        total += prepared.Imports[i].Plan.TextBytes;
        entries += prepared.Imports[i].Plan.Entries.size();
    }
    std::uint32_t position = 0;
    char* const out = total == 0 ? nullptr : SharedStore(doc).AppendSpace(total, position);
    const std::vector<std::vector<std::size_t>> groups = ImportsByTable(prepared, count);
    std::vector<std::size_t> groupBytes(groups.size(), 0);
    for (std::size_t g = 0; g < groups.size(); ++g)
        for (const std::size_t i : groups[g]) groupBytes[g] += prepared.Imports[i].Plan.TextBytes;
    const std::vector<std::size_t> order = LargestFirst(groupBytes);
    RunInParallel(groups.size(), ThreadsFor(entries, kEntriesPerThread, kImportThreads),
                  [&](std::size_t n) {
                      for (const std::size_t i : groups[order[n]]) {
                          PreparedImport& import = prepared.Imports[i];
                          if (out != nullptr) CopyPlannedTexts(import.Plan, out + offsets[i]);
                          SetPlannedTexts(doc.Tables[import.Outcome.TableIndex], import.Plan,
                                          position + static_cast<std::uint32_t>(offsets[i]));
                          import.Plan = ImportPlan();
                      }
                  });
}

}  // namespace

std::vector<ImportOutcome> ImportTextFiles(GxtDocument& doc, std::span<const ImportRequest> files,
                                           const TextSettings& settings) {
    Prepared prepared = PrepareAll(doc, files, settings);
    const std::size_t applying = prepared.Applying();
    ApplyAll(doc, prepared, applying);
    std::vector<ImportOutcome> outcomes;
    outcomes.reserve(applying + 1);
    for (std::size_t i = 0; i < applying; ++i)
        outcomes.push_back(std::move(prepared.Imports[i].Outcome));
    if (applying < files.size()) {
        // A file whose reading threw throws where one import after the other would.
        if (prepared.Failures[applying]) std::rethrow_exception(prepared.Failures[applying]);
        outcomes.push_back(std::move(prepared.Imports[applying].Outcome));
    }
    // Once for all files: weighing the store is a pass over the document.
    CompactStoresIfWasteful(doc);
    return outcomes;
}

}  // namespace korvat
