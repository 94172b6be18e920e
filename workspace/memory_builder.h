#pragma once
// The translation memory of an original, built on a thread of its own so
// that opening a large original never waits for it. It is polled (Finished,
// Index); nothing calls back. An original of few entries is indexed at once,
// on the caller's thread: it takes well under a millisecond, and its
// suggestions are there without a pause.
//
// The row it rescues: "Open Original beside a translation of the same size
// (window)" (bench/window_bench.cpp).

#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <stop_token>
#include <thread>

#include "document/gxt_view.h"
#include "document/translation_memory.h"

namespace korvat {

// Originals of at most this many entries are indexed at once.
inline constexpr std::size_t kMemoryBuiltAtOnceUpTo = 4096;

class MemoryBuilder {
  public:
    // Starts indexing `original`, which must outlive the builder.
    explicit MemoryBuilder(const GxtView& original);
    // Stops the build, if it still runs, and waits for its thread.
    ~MemoryBuilder() = default;
    MemoryBuilder(const MemoryBuilder&) = delete;
    MemoryBuilder& operator=(const MemoryBuilder&) = delete;

    // Whether the build ended, with an index or without one (out of memory).
    bool Finished() const;
    // The index once built; nullptr while building or when it failed.
    const MemoryIndex* Index() const;
    // Waits until the build ends (for commands that need the index now and
    // for tests; the window polls instead).
    void WaitUntilFinished() const;

  private:
    void Build(const GxtView& original, const std::stop_token& stop);

    mutable std::mutex mutex_;
    mutable std::condition_variable ended_;
    std::unique_ptr<MemoryIndex> index_;  // set once, by the build
    bool finished_ = false;

    std::jthread thread_;  // last: stopped and joined before the rest goes
};

}  // namespace korvat
