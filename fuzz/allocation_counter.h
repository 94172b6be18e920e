#pragma once
// Counts the bytes the program allocates while a count runs.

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

// Adds an allocation of `size` bytes to the count that runs, if one does.
void Count(std::size_t size);

}  // namespace korvat::fuzz
