// Replaces the global allocation functions with counting ones. Only the
// replaceable forms that the rest delegate to are defined: the nothrow and
// array forms of the standard library call these.

#include "heap_counter.h"

#include <atomic>
#include <cstdlib>
#include <new>

#if defined(__GLIBC__)
#include <malloc.h>
#define KORVAT_BLOCK_SIZE(p) malloc_usable_size(p)
#endif

namespace korvat::bench {
namespace {
std::atomic<std::int64_t> live_bytes{0};

void* Allocate(std::size_t size) {
    void* block = std::malloc(size == 0 ? 1 : size);
    if (block == nullptr) throw std::bad_alloc();
#ifdef KORVAT_BLOCK_SIZE
    live_bytes.fetch_add(static_cast<std::int64_t>(KORVAT_BLOCK_SIZE(block)),
                         std::memory_order_relaxed);
#endif
    return block;
}

void Release(void* block) noexcept {
    if (block == nullptr) return;
#ifdef KORVAT_BLOCK_SIZE
    live_bytes.fetch_sub(static_cast<std::int64_t>(KORVAT_BLOCK_SIZE(block)),
                         std::memory_order_relaxed);
#endif
    std::free(block);
}
}  // namespace

std::int64_t LiveHeapBytes() {
#ifdef KORVAT_BLOCK_SIZE
    return live_bytes.load(std::memory_order_relaxed);
#else
    return -1;
#endif
}

}  // namespace korvat::bench

void* operator new(std::size_t size) { return korvat::bench::Allocate(size); }
void* operator new[](std::size_t size) { return korvat::bench::Allocate(size); }
void operator delete(void* block) noexcept { korvat::bench::Release(block); }
void operator delete[](void* block) noexcept { korvat::bench::Release(block); }
void operator delete(void* block, std::size_t) noexcept { korvat::bench::Release(block); }
void operator delete[](void* block, std::size_t) noexcept { korvat::bench::Release(block); }
