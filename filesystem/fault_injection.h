#pragma once
// Test seam of the file layer: counts the file operations the layer performs
// and can make the n-th one fail as the system would. Off unless a test arms it.
// Only tests use this header.

#include <string>

namespace korvat::files::testing {

enum class Operation { Open, Create, Read, Write, Flush, Close, Rename, Remove };

// Makes the n-th operation from now (1-based) fail. 0 disarms.
void FailNthOperation(int n);
// Number of operations counted since the last Reset().
int OperationCount();
// Disarms and resets the counter.
void Reset();
// The operation kind of the last injected failure, for messages in tests.
std::string LastInjectedFailure();

}  // namespace korvat::files::testing
