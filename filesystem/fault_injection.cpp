// State of the file layer's test seam. It is plain process state that
// testing::Reset() returns to its initial value; nothing else uses it.

#include "filesystem/fault_points.h"

namespace korvat::files {
namespace {

struct SeamState {
    int count = 0;     // operations counted since the last reset
    int failAt = 0;    // absolute count that fails; 0 = disarmed
    std::string lastFailure;
};

SeamState& State() {
    static SeamState state;
    return state;
}

const char* OperationName(testing::Operation operation) {
    switch (operation) {
        case testing::Operation::Open: return "open";
        case testing::Operation::Create: return "create";
        case testing::Operation::Read: return "read";
        case testing::Operation::Write: return "write";
        case testing::Operation::Flush: return "flush";
        case testing::Operation::Close: return "close";
        case testing::Operation::Rename: return "rename";
        case testing::Operation::Remove: return "remove";
    }
    return "operation";
}

}  // namespace

namespace testing {

void FailNthOperation(int n) { State().failAt = n > 0 ? State().count + n : 0; }

int OperationCount() { return State().count; }

void Reset() { State() = SeamState{}; }

std::string LastInjectedFailure() { return State().lastFailure; }

}  // namespace testing

namespace detail {

bool ShouldFail(testing::Operation operation) {
    SeamState& state = State();
    ++state.count;
    if (state.failAt == 0 || state.count != state.failAt) return false;
    state.failAt = 0;
    state.lastFailure = OperationName(operation);
    return true;
}

}  // namespace detail
}  // namespace korvat::files
