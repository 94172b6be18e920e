#pragma once
// Test seam of the file layer: counts the file operations the layer performs
// and can make the n-th one fail as the system would, throw as a failed
// allocation would, or end the process there as a power cut or a kill would.
// Off unless a test arms it. Only tests use this header.

#include <string>
#include <vector>

namespace korvat::files::testing {

// Flush hands a file's bytes to the system; SyncFile then waits until the
// disk holds them (durable saves only); SyncFolder does the same for a
// folder's record of names.
enum class Operation {
    Open,
    Create,
    Read,
    Write,
    Flush,
    SyncFile,
    Close,
    Rename,
    Remove,
    Link,
    SyncFolder
};

enum class Fault {
    SystemError,  // the step fails with the error the system would give
    OutOfMemory,  // the step throws std::bad_alloc
    Kill,         // the process is killed before the step (SIGKILL on POSIX)
};

// Makes the n-th operation from now (1-based) fail with `fault`. 0 disarms.
void FailNthOperation(int n, Fault fault = Fault::SystemError);
// Number of operations counted since the last Reset().
int OperationCount();
// Disarms, resets the counter and stops recording.
void Reset();
// From now on every counted operation is also recorded, in the order the
// layer performs them, so that a test can check the order of a save's steps.
void StartRecording();
std::vector<Operation> RecordedOperations();
// The operation kind of the last injected failure, for messages in tests.
std::string LastInjectedFailure();

}  // namespace korvat::files::testing
