#include "workspace/memory_builder.h"

#include <exception>

#ifdef _WIN32
#include <windows.h>
#else
#include <pthread.h>
#include <sched.h>
#endif

namespace korvat {

namespace {

// The build takes only the time the window leaves: on one core, opening
// the original and marking its lists would otherwise share it with the
// build. Left as it is where the system refuses.
void YieldToTheWindow() {
#ifdef _WIN32
    SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_IDLE);
#else
    const sched_param idle{};
    pthread_setschedparam(pthread_self(), SCHED_IDLE, &idle);
#endif
}

std::size_t EntriesOf(const GxtView& original) {
    std::size_t keys = 0;
    for (const GxtViewTable& table : original.Tables()) keys += table.KeyCount();
    return keys;
}

}  // namespace

MemoryBuilder::MemoryBuilder(const GxtView& original) {
    if (EntriesOf(original) <= kMemoryBuiltAtOnceUpTo)
        Build(original, std::stop_token());
    else
        thread_ = std::jthread([this, &original](const std::stop_token& stop) {
            YieldToTheWindow();
            Build(original, stop);
        });
}

void MemoryBuilder::Build(const GxtView& original, const std::stop_token& stop) {
    std::unique_ptr<MemoryIndex> index;
    try {
        index = MemoryIndex::Build(original, stop);
    } catch (const std::exception&) {
        // Out of memory: no index, and no suggestions from it.
    }
    const std::lock_guard lock(mutex_);
    index_ = std::move(index);
    finished_ = true;
    ended_.notify_all();
}

bool MemoryBuilder::Finished() const {
    const std::lock_guard lock(mutex_);
    return finished_;
}

const MemoryIndex* MemoryBuilder::Index() const {
    const std::lock_guard lock(mutex_);
    return index_.get();
}

void MemoryBuilder::WaitUntilFinished() const {
    std::unique_lock lock(mutex_);
    ended_.wait(lock, [&] { return finished_; });
}

}  // namespace korvat
