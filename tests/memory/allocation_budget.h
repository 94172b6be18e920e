#pragma once
// A budget for the heap of this test program: while an AllocationBudget is
// alive, an allocation that would take the bytes allocated since it began
// (and not yet freed) past its limit fails with std::bad_alloc, as it would
// on a machine with that much memory. The program's global operator new and
// delete count every block for it.

#include <cstddef>

namespace korvat::testing {

class AllocationBudget {
  public:
    explicit AllocationBudget(std::size_t limit);
    ~AllocationBudget();
    AllocationBudget(const AllocationBudget&) = delete;
    AllocationBudget& operator=(const AllocationBudget&) = delete;

    // The most bytes that were live at once since the budget began.
    std::size_t Peak() const;
};

}  // namespace korvat::testing
