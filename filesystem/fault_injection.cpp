// State of the file layer's test seam. It is plain process state that
// testing::Reset() returns to its initial value; nothing else uses it. Every
// file operation counts itself here.

#include <csignal>
#include <cstdlib>
#include <new>
#include <optional>
#include <utility>
#include <vector>

#include "filesystem/fault_points.h"

namespace korvat::files {
namespace {

struct SeamState {
    int count = 0;   // operations counted since the last reset
    int failAt = 0;  // absolute count that fails; 0 = disarmed
    testing::Fault fault = testing::Fault::SystemError;
    std::string lastFailure;  // written by the one operation that fails
    std::optional<testing::Operation> changeBefore;
    std::function<void()> change;  // run once before the next such operation
    bool recording = false;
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

void Reset() { State() = SeamState{}; }

void StartRecording() {
    State().recorded.clear();
    State().recording = true;
}

std::vector<Operation> RecordedOperations() { return State().recorded; }

std::string LastInjectedFailure() { return State().lastFailure; }

void BeforeNextOperation(Operation operation, std::function<void()> change) {
    State().changeBefore = operation;
    State().change = std::move(change);
}

}  // namespace testing

namespace detail {

bool ShouldFail(testing::Operation operation) {
    SeamState& state = State();
    if (state.changeBefore == operation) {
        state.changeBefore.reset();
        std::exchange(state.change, nullptr)();
    }
    if (state.recording) state.recorded.push_back(operation);
    ++state.count;
    if (state.failAt == 0 || state.count != state.failAt) return false;
    state.failAt = 0;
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
