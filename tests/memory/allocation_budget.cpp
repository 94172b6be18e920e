// Replaces the global allocation functions with counting ones. Only the
// replaceable forms that the rest delegate to are defined: the nothrow and
// array forms of the standard library call these.

#include "allocation_budget.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

namespace korvat::testing {
namespace {

// Each block carries its size in front of it, so that a free can count it.
constexpr std::size_t kHeader = alignof(std::max_align_t);

std::atomic<bool> active{false};
std::atomic<std::int64_t> live{0};  // since the budget began
std::atomic<std::int64_t> peak{0};
std::int64_t limit = 0;

void* Allocate(std::size_t size) {
    const auto counted = static_cast<std::int64_t>(size);
    if (active.load(std::memory_order_relaxed)) {
        const std::int64_t now = live.fetch_add(counted) + counted;
        if (now > limit) {
            live.fetch_sub(counted);
            throw std::bad_alloc();
        }
        std::int64_t seen = peak.load();
        while (now > seen && !peak.compare_exchange_weak(seen, now)) {
        }
    }
    auto* block = static_cast<unsigned char*>(std::malloc(size + kHeader));
    if (block == nullptr) throw std::bad_alloc();
    const bool counting = active.load(std::memory_order_relaxed);
    std::memcpy(block, &size, sizeof size);
    block[sizeof size] = counting ? 1 : 0;
    return block + kHeader;
}

void Release(void* pointer) noexcept {
    if (pointer == nullptr) return;
    auto* block = static_cast<unsigned char*>(pointer) - kHeader;
    std::size_t size;
    std::memcpy(&size, block, sizeof size);
    if (block[sizeof size] == 1 && active.load(std::memory_order_relaxed))
        live.fetch_sub(static_cast<std::int64_t>(size));
    std::free(block);
}

}  // namespace

AllocationBudget::AllocationBudget(std::size_t bytes) {
    limit = static_cast<std::int64_t>(bytes);
    live = 0;
    peak = 0;
    active = true;
}

AllocationBudget::~AllocationBudget() { active = false; }

std::size_t AllocationBudget::Peak() const { return static_cast<std::size_t>(peak.load()); }

}  // namespace korvat::testing

void* operator new(std::size_t size) { return korvat::testing::Allocate(size); }
void* operator new[](std::size_t size) { return korvat::testing::Allocate(size); }
void operator delete(void* block) noexcept { korvat::testing::Release(block); }
void operator delete[](void* block) noexcept { korvat::testing::Release(block); }
void operator delete(void* block, std::size_t) noexcept { korvat::testing::Release(block); }
void operator delete[](void* block, std::size_t) noexcept { korvat::testing::Release(block); }
