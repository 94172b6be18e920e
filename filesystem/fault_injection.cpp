// State of the file layer's test seam. It is plain process state that
// testing::Reset() returns to its initial value; nothing else uses it. Every
// file operation counts itself here, from whatever thread it runs on (an
// import reads its files on several), so the counters are atomic.

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <mutex>
#include <new>
#include <vector>

#include "filesystem/fault_points.h"

namespace korvat::files {
namespace {

struct SeamState {
    std::atomic<int> count = 0;   // operations counted since the last reset
    std::atomic<int> failAt = 0;  // absolute count that fails; 0 = disarmed
    testing::Fault fault = testing::Fault::SystemError;
    std::string lastFailure;  // written by the one operation that fails
    std::atomic<bool> recording = false;
    std::mutex recordedLock;
    std::vector<testing::Operation> recorded;
};

SeamState& State() {
    static SeamState state;
    return state;
}

const char* OperationName(testing::Operation operation) {
    switch (operation) {
        case testing::Operation::Open:
            return "open";
        case testing::Operation::Create:
            return "create";
        case testing::Operation::Read:
            return "read";
        case testing::Operation::Write:
            return "write";
        case testing::Operation::Flush:
            return "flush";
        case testing::Operation::SyncFile:
            return "sync file";
        case testing::Operation::Close:
            return "close";
        case testing::Operation::Rename:
            return "rename";
        case testing::Operation::Remove:
            return "remove";
        case testing::Operation::Link:
            return "link";
        case testing::Operation::SyncFolder:
            return "sync folder";
    }
    return "operation";
}

[[noreturn]] void KillThisProcess() {
#ifdef _WIN32
    std::_Exit(137);
#else
    std::raise(SIGKILL);
    std::_Exit(137);
#endif
}

}  // namespace

namespace testing {

void FailNthOperation(int n, Fault fault) {
    State().failAt = n > 0 ? State().count + n : 0;
    State().fault = fault;
}

int OperationCount() { return State().count; }

void Reset() {
    SeamState& state = State();
    state.count = 0;
    state.failAt = 0;
    state.fault = testing::Fault::SystemError;
    state.lastFailure.clear();
    state.recording = false;
    const std::lock_guard lock(state.recordedLock);
    state.recorded.clear();
}

void StartRecording() {
    SeamState& state = State();
    const std::lock_guard lock(state.recordedLock);
    state.recorded.clear();
    state.recording = true;
}

std::vector<Operation> RecordedOperations() {
    SeamState& state = State();
    const std::lock_guard lock(state.recordedLock);
    return state.recorded;
}

std::string LastInjectedFailure() { return State().lastFailure; }

}  // namespace testing

namespace detail {

bool ShouldFail(testing::Operation operation) {
    SeamState& state = State();
    if (state.recording) {
        const std::lock_guard lock(state.recordedLock);
        state.recorded.push_back(operation);
    }
    int armed = state.failAt.load();
    if (++state.count != armed || armed == 0) return false;
    if (!state.failAt.compare_exchange_strong(armed, 0)) return false;
    state.lastFailure = OperationName(operation);
    switch (state.fault) {
        case testing::Fault::SystemError:
            return true;
        case testing::Fault::OutOfMemory:
            throw std::bad_alloc();
        case testing::Fault::Kill:
            KillThisProcess();
    }
    return true;
}

}  // namespace detail
}  // namespace korvat::files
