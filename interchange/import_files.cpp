#include "interchange/import_files.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <thread>

#include "interchange/import_plan.h"

namespace korvat {
namespace {

// Enough readers to keep the disk and the splitting busy; more only contend.
constexpr unsigned kMostReaders = 8;

struct Prepared {
    std::vector<PreparedImport> Imports;
    std::vector<std::exception_ptr> Failures;  // what preparing a file threw
};

Prepared PrepareAll(const GxtDocument& doc, std::span<const ImportRequest> files,
                    const TextSettings& settings) {
    const ImportTableIndex tables(doc);
    Prepared all;
    all.Imports.resize(files.size());
    all.Failures.resize(files.size());
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        for (std::size_t i = next++; i < files.size(); i = next++) {
            try {
                all.Imports[i] = PrepareImport(doc, tables, files[i].File, files[i].Format, settings);
            } catch (...) {
                all.Failures[i] = std::current_exception();
            }
        }
    };
    const unsigned readers = std::min<std::size_t>(
        {std::max(1u, std::thread::hardware_concurrency()), kMostReaders, files.size()});
    std::vector<std::thread> threads;
    for (unsigned r = 1; r < readers; ++r) threads.emplace_back(work);
    work();
    for (std::thread& thread : threads) thread.join();
    return all;
}

}  // namespace

std::vector<ImportOutcome> ImportTextFiles(GxtDocument& doc, std::span<const ImportRequest> files,
                                           const TextSettings& settings) {
    const Prepared prepared = PrepareAll(doc, files, settings);
    std::vector<ImportOutcome> outcomes;
    outcomes.reserve(files.size());
    for (std::size_t i = 0; i < files.size(); ++i) {
        // A file whose reading threw throws where one import after the other would.
        if (prepared.Failures[i]) std::rethrow_exception(prepared.Failures[i]);
        outcomes.push_back(ApplyPreparedImport(doc, prepared.Imports[i]));
        if (outcomes.back().Status != ImportStatus::Applied) break;
    }
    // Once for all files: weighing the store is a pass over the document.
    CompactStoresIfWasteful(doc);
    return outcomes;
}

}  // namespace korvat
