#pragma once
// Sharing independent pieces of work over a few threads.

#include <cstddef>
#include <functional>

namespace korvat {

// The machine's hardware threads, at least 1 and at most `most`.
unsigned WorkerThreads(unsigned most);

// The threads that `units` units of work are worth: one for every
// `perThread` of them (fewer do not pay for a thread), at least 1 and at
// most WorkerThreads(most).
unsigned ThreadsFor(std::size_t units, std::size_t perThread, unsigned most);

// Runs work(i) for every i below `count` on up to `threads` threads, the
// calling one among them, each taking the next i when it is free. The other
// threads are kept waiting between calls, and shared by all callers; a
// thread that cannot be started leaves its share to the others. When work throws,
// that thread takes no more pieces, and the first exception is rethrown
// once every thread has finished.
void RunInParallel(std::size_t count, unsigned threads,
                   const std::function<void(std::size_t)>& work);

}  // namespace korvat
