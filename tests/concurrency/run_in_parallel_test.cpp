/*
 * Checks the helper that spreads numbered pieces of work over threads, and the two functions that
 * choose how many threads to use. The pieces run at the same time, so what they share is atomic or
 * held under a mutex, and the checks read it after the call has returned. The expected thread
 * counts depend on the machine, so they are given as bounds or worked out from WorkerThreads.
 */
#include "concurrency/run_in_parallel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

namespace korvat {
namespace {

TEST(RunInParallel, EveryPieceRunsExactlyOnceWhateverTheThreadCount) {
    struct Case {
        std::size_t count;
        unsigned threads;
    };
    // The cases cover no pieces at all, more threads than pieces, a single thread, many pieces,
    // and a thread count of zero, which must still run all five.
    for (const Case c :
         {Case{0, 4}, Case{1, 4}, Case{7, 1}, Case{3, 8}, Case{10000, 4}, Case{5, 0}}) {
        // One counter for each piece shows both a missed and a repeated run. at() would throw on
        // an index past the count.
        std::vector<std::atomic<int>> runs(c.count);
        RunInParallel(c.count, c.threads, [&](std::size_t i) { ++runs.at(i); });
        for (std::size_t i = 0; i < c.count; ++i)
            ASSERT_EQ(runs[i].load(), 1)
                << "piece " << i << " of " << c.count << " on " << c.threads;
    }
}

TEST(RunInParallel, SharesPiecesOverSeveralThreads) {
    // Each piece waits until a second thread has joined in, so that a
    // run on the calling thread alone would never end the first piece.
    std::mutex lock;
    std::set<std::thread::id> seen;
    std::atomic<bool> two{false};
    RunInParallel(2, 2, [&](std::size_t) {
        {
            // The mutex guards the set, while the flag is atomic because the loop below reads it
            // without the lock.
            std::lock_guard guard(lock);
            seen.insert(std::this_thread::get_id());
            if (seen.size() >= 2) two = true;
        }
        // The wait ends after 2000 sleeps of a millisecond, so a run on one thread fails the check
        // below instead of hanging.
        for (int spin = 0; spin < 2000 && !two; ++spin)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });
    EXPECT_TRUE(two.load());
}

TEST(RunInParallel, RethrowsTheFirstFailureAfterEveryThreadHasFinished) {
    std::atomic<int> running{0};
    std::atomic<int> finished{0};
    EXPECT_THROW(RunInParallel(64, 4,
                               [&](std::size_t i) {
                                   ++running;
                                   // Piece 3 takes itself off the count before it throws, so a
                                   // count above zero afterwards can come only from another piece.
                                   if (i == 3) {
                                       --running;
                                       throw std::runtime_error("piece 3");
                                   }
                                   // The pause keeps other pieces busy while piece 3 throws, which
                                   // gives an early return the chance to show.
                                   std::this_thread::sleep_for(std::chrono::microseconds(200));
                                   ++finished;
                                   --running;
                               }),
                 std::runtime_error);
    EXPECT_EQ(running.load(), 0);  // nothing still runs once the call has returned
    // No exact number can be asked for, as the test leaves open whether pieces not yet begun at
    // the failure still run.
    EXPECT_GE(finished.load(), 1);
}

// The threads are kept and shared: a call made inside a piece, or from
// several threads at once, must neither wait forever nor lose a piece.
TEST(RunInParallel, CallsInsidePiecesAndFromSeveralThreadsAllFinish) {
    std::atomic<int> inner{0};
    const auto nested = [&] {
        RunInParallel(8, 4,
                      [&](std::size_t) { RunInParallel(16, 4, [&](std::size_t) { ++inner; }); });
    };
    std::vector<std::thread> callers;
    for (int c = 0; c < 3; ++c) callers.emplace_back(nested);
    nested();
    for (std::thread& caller : callers) caller.join();
    // Three threads and this one each run 8 outer pieces of 16 inner ones: 4 * 128 = 512.
    EXPECT_EQ(inner.load(), 4 * 8 * 16);
}

TEST(WorkerThreads, StaysWithinOneAndTheLimit) {
    EXPECT_EQ(WorkerThreads(1), 1u);
    EXPECT_EQ(WorkerThreads(0), 1u);
    EXPECT_GE(WorkerThreads(4), 1u);
    EXPECT_LE(WorkerThreads(4), 4u);
}

TEST(ThreadsFor, OneForEachShareWithinOneAndTheLimit) {
    // The number of cores may hold this below 4, so the expected values are built from it.
    const unsigned most = WorkerThreads(4);
    struct Case {
        std::size_t Units;
        std::size_t PerThread;
        unsigned Expected;
    };
    // Only full shares count: 199 units at 100 each give one thread, 200 give two if the machine
    // allows. A share of zero must not divide by zero and gives the most threads.
    for (const Case& c :
         {Case{0, 100, 1}, Case{99, 100, 1}, Case{199, 100, 1}, Case{200, 100, std::min(2u, most)},
          Case{1000000, 100, most}, Case{5, 0, most}}) {
        EXPECT_EQ(ThreadsFor(c.Units, c.PerThread, 4), c.Expected)
            << c.Units << " / " << c.PerThread;
    }
    // A limit of zero still leaves one thread to do the work.
    EXPECT_EQ(ThreadsFor(1000000, 1, 0), 1u);
}

}  // namespace
}  // namespace korvat
