// Replaces the global allocation functions with counting ones. Only the
// replaceable forms that the rest delegate to are defined: the nothrow and
// array forms of the standard library call these.

#include "fuzz/allocation_counter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace korvat::fuzz {
namespace {

std::atomic<bool> counting{false};
std::atomic<std::size_t> total{0};

void* Allocate(std::size_t size) {
    if (counting.load(std::memory_order_relaxed)) total.fetch_add(size, std::memory_order_relaxed);
    void* block = std::malloc(size == 0 ? 1 : size);
    if (block == nullptr) throw std::bad_alloc();
    return block;
}

}  // namespace

AllocationCount::AllocationCount() {
    total = 0;
    counting = true;
}

AllocationCount::~AllocationCount() { counting = false; }

std::size_t AllocationCount::Total() const { return total.load(); }

}  // namespace korvat::fuzz

void* operator new(std::size_t size) { return korvat::fuzz::Allocate(size); }
void* operator new[](std::size_t size) { return korvat::fuzz::Allocate(size); }
void operator delete(void* block) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t) noexcept { std::free(block); }
