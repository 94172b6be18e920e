#include "concurrency/run_in_parallel.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>

namespace korvat {
namespace {

// Threads kept waiting for work, so that sharing a piece of work costs a
// wake-up rather than starting and ending threads (starting 7 costs about
// a third of a millisecond, a cost paid once per call otherwise).
//
// A call posts tickets for helpers, runs the work itself, then takes back
// the tickets no helper has taken and waits only for the helpers that took
// one. A call made from inside a piece of work thus never waits for a
// thread that is not already working for it.
class WorkerPool {
  public:
    static WorkerPool& Instance() {
        static WorkerPool* pool =
            new WorkerPool;  // never ended: its threads wait until the program ends
        return *pool;
    }

    void Run(unsigned helpers, const std::function<void()>& worker) {
        Job job{&worker, 0, nullptr};
        {
            std::lock_guard guard(lock_);
            StartThreads(helpers);
            for (unsigned t = 0; t < std::min(helpers, threads_); ++t) tickets_.push_back(&job);
        }
        posted_.notify_all();
        std::exception_ptr failure;
        try {
            worker();
        } catch (...) {
            failure = std::current_exception();
        }
        std::unique_lock guard(lock_);
        std::erase(tickets_, &job);
        finished_.wait(guard, [&] { return job.Active == 0; });
        if (!failure) failure = job.Failure;
        if (failure) std::rethrow_exception(failure);
    }

  private:
    struct Job {
        const std::function<void()>* Worker;
        int Active = 0;  // helpers running it
        std::exception_ptr Failure;
    };

    // Called with the lock held. A thread that cannot be started is left
    // out: fewer helpers take part.
    void StartThreads(unsigned wanted) {
        while (threads_ < wanted) {
            try {
                std::thread([this] { Serve(); }).detach();
            } catch (const std::system_error&) {
                return;
            }
            ++threads_;
        }
    }

    void Serve() {
        std::unique_lock guard(lock_);
        for (;;) {
            posted_.wait(guard, [&] { return !tickets_.empty(); });
            Job* job = tickets_.front();
            tickets_.pop_front();
            ++job->Active;
            guard.unlock();
            std::exception_ptr failure;
            try {
                (*job->Worker)();
            } catch (...) {
                failure = std::current_exception();
            }
            guard.lock();
            if (failure && !job->Failure) job->Failure = failure;
            if (--job->Active == 0) finished_.notify_all();
        }
    }

    std::mutex lock_;
    std::condition_variable posted_;    // a ticket was posted
    std::condition_variable finished_;  // a helper ended its job
    std::deque<Job*> tickets_;
    unsigned threads_ = 0;
};

}  // namespace

unsigned WorkerThreads(unsigned most) {
    return std::clamp(std::thread::hardware_concurrency(), 1u, std::max(1u, most));
}

unsigned ThreadsFor(std::size_t units, std::size_t perThread, unsigned most) {
    return static_cast<unsigned>(std::clamp<std::size_t>(
        units / std::max<std::size_t>(perThread, 1), 1, WorkerThreads(most)));
}

void RunInParallel(std::size_t count, unsigned threads,
                   const std::function<void(std::size_t)>& work) {
    if (count == 0) return;
    std::atomic<std::size_t> next{0};
    const std::function<void()> worker = [&] {
        for (std::size_t i = next++; i < count; i = next++) work(i);
    };
    const std::size_t helpers = std::min<std::size_t>(std::max(1u, threads), count) - 1;
    if (helpers == 0) {
        worker();
        return;
    }
    WorkerPool::Instance().Run(static_cast<unsigned>(helpers), worker);
}

}  // namespace korvat
