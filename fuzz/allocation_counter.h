#pragma once
// Counts the bytes the program asks of operator new while a count runs: the
// fuzz programs that link this replace the global allocation functions.

#include <cstddef>

namespace korvat::fuzz {

class AllocationCount {
public:
    AllocationCount();
    ~AllocationCount();
    AllocationCount(const AllocationCount&) = delete;
    AllocationCount& operator=(const AllocationCount&) = delete;

    // Every byte allocated since the count began, freed or not.
    std::size_t Total() const;
};

}  // namespace korvat::fuzz
