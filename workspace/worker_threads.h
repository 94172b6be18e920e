#pragma once
// How many threads the comparisons with the original are worth: one for
// every so many entries, a few at most (see RunInParallel).

#include <algorithm>
#include <cstddef>

namespace korvat::workers {

inline constexpr std::size_t kEntriesPerWorker = 20000;  // fewer are not worth a thread
inline constexpr std::size_t kMostWorkers = 4;

// Workers for `entries` entries; 0 when they are too few for one.
inline std::size_t WorkersFor(std::size_t entries) { return std::min(kMostWorkers, entries / kEntriesPerWorker); }

}  // namespace korvat::workers
