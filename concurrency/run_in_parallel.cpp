#include "concurrency/run_in_parallel.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <future>
#include <thread>
#include <vector>

namespace korvat {

unsigned WorkerThreads(unsigned most) {
    return std::clamp(std::thread::hardware_concurrency(), 1u, std::max(1u, most));
}

void RunInParallel(std::size_t count, unsigned threads, const std::function<void(std::size_t)>& work) {
    if (count == 0) return;
    std::atomic<std::size_t> next{0};
    const auto worker = [&] {
        for (std::size_t i = next++; i < count; i = next++) work(i);
    };
    const std::size_t started = std::min<std::size_t>(std::max(1u, threads), count);
    // Deferred when a thread cannot be started: its worker runs when joined,
    // and finds what is left.
    std::vector<std::future<void>> others;
    others.reserve(started);
    for (std::size_t t = 1; t < started; ++t)
        others.push_back(std::async(std::launch::async | std::launch::deferred, worker));
    std::exception_ptr failure;
    try {
        worker();
    } catch (...) {
        failure = std::current_exception();
    }
    for (std::future<void>& other : others) {
        try {
            other.get();
        } catch (...) {
            if (!failure) failure = std::current_exception();
        }
    }
    if (failure) std::rethrow_exception(failure);
}

}  // namespace korvat
