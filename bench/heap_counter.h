#pragma once
// Live heap bytes of the benchmark program, counted by its own global
// operator new and delete (as the allocator sizes the blocks), so that a
// benchmark can report what a document costs in memory.

#include <cstdint>

namespace korvat::bench {

// Bytes allocated through operator new and not yet freed; negative when the
// platform cannot tell a block's size.
std::int64_t LiveHeapBytes();

}  // namespace korvat::bench
