// Counts what the program allocates. Under AddressSanitizer (the fuzz builds
// and the sanitizer build) the sanitizer's allocation hooks count, so that
// its checks of operator new and delete stay as they are; elsewhere the
// global allocation functions are replaced by counting ones (only the
// replaceable forms the others delegate to).

#include "fuzz/allocation_counter.h"

#include <atomic>
#include <cstdlib>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define KORVAT_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KORVAT_ASAN 1
#endif
#endif

#ifdef KORVAT_ASAN
// From the sanitizer runtime (GCC's and clang's); not every compiler ships
// the header that declares it.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*,
                                                                             std::size_t),
                                                         void (*free_hook)(const volatile void*));
#endif

namespace korvat::fuzz {
namespace {

std::atomic<bool> counting{false};
std::atomic<std::size_t> total{0};

}  // namespace

void Count(std::size_t size) {
    if (counting.load(std::memory_order_relaxed)) total.fetch_add(size, std::memory_order_relaxed);
}

namespace {

#ifdef KORVAT_ASAN
void OnMalloc(const volatile void*, std::size_t size) { Count(size); }
void OnFree(const volatile void*) {}
#endif

void InstallCounter() {
#ifdef KORVAT_ASAN
    static const bool installed =
        (__sanitizer_install_malloc_and_free_hooks(OnMalloc, OnFree), true);
    (void)installed;
#endif
}

}  // namespace

AllocationCount::AllocationCount() {
    InstallCounter();
    total = 0;
    counting = true;
}

AllocationCount::~AllocationCount() { counting = false; }

std::size_t AllocationCount::Total() const { return total.load(); }

}  // namespace korvat::fuzz

#ifndef KORVAT_ASAN
namespace {
void* CountedAllocation(std::size_t size) {
    korvat::fuzz::Count(size);
    void* block = std::malloc(size == 0 ? 1 : size);
    if (block == nullptr) throw std::bad_alloc();
    return block;
}
}  // namespace

void* operator new(std::size_t size) { return CountedAllocation(size); }
void* operator new[](std::size_t size) { return CountedAllocation(size); }
void operator delete(void* block) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t) noexcept { std::free(block); }
#endif
