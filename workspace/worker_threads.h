#pragma once
// How the comparisons with the original are shared out over threads: one
// worker for every so many entries, a few at most. A thread that cannot be
// started leaves its work to be done when it is joined.

#include <algorithm>
#include <cstddef>
#include <future>

namespace korvat::workers {

inline constexpr std::size_t kEntriesPerWorker = 20000;  // fewer are not worth a thread
inline constexpr std::size_t kMostWorkers = 4;
inline constexpr std::launch kLaunch = std::launch::async | std::launch::deferred;

// Workers for `entries` entries; 0 when they are too few for one.
inline std::size_t WorkersFor(std::size_t entries) { return std::min(kMostWorkers, entries / kEntriesPerWorker); }

}  // namespace korvat::workers
