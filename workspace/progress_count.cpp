#include "workspace/progress_count.h"

#include <cstddef>
#include <future>

#include "workspace/worker_threads.h"

namespace korvat {

namespace {

void CountRun(const Original& original, const std::vector<const TTable*>& tables, std::size_t from,
              std::size_t to, std::vector<Progress>& counted) {
    for (std::size_t t = from; t < to; ++t) counted[t] = original.ProgressOf(*tables[t]);
}

}  // namespace

std::vector<Progress> CountProgress(const Original& original, const std::vector<const TTable*>& tables,
                                    const std::function<void()>& alongside) {
    std::vector<Progress> counted(tables.size());
    std::size_t entries = 0;
    for (const TTable* table : tables) entries += table->Keys.size();
    const std::size_t threads = workers::WorkersFor(entries);
    if (threads == 0) {
        alongside();
        CountRun(original, tables, 0, tables.size(), counted);
        return counted;
    }
    // Runs of whole tables of about equal entries, one per worker; each
    // writes only its own slots of `counted`.
    std::vector<std::future<void>> running;
    running.reserve(threads);
    std::size_t from = 0;
    std::size_t passed = 0;
    for (std::size_t w = 1; w <= threads; ++w) {
        const std::size_t share = entries * w / threads;
        std::size_t to = from;
        while (to < tables.size() && (w == threads || passed < share)) passed += tables[to++]->Keys.size();
        running.push_back(std::async(workers::kLaunch, CountRun, std::cref(original), std::cref(tables), from,
                                     to, std::ref(counted)));
        from = to;
    }
    alongside();
    for (auto& worker : running) worker.get();
    return counted;
}

}  // namespace korvat
