#include "AllocationCounting.h"

#include <malloc.h>

#include <cstdlib>
#include <new>

namespace quelt::bench {
namespace {

// The benchmarks run on one thread; the counts need no atomics.
struct Counts {
    std::size_t live = 0;
    std::size_t peak = 0;
    std::size_t start = 0;
    std::size_t allocations = 0;
    std::size_t largeFrom = 0;
    std::size_t large = 0;
};

Counts& counts() {
    static Counts c;
    return c;
}

void* Allocate(std::size_t size) {
    void* p = std::malloc(size == 0 ? 1 : size);
    if (p == nullptr) throw std::bad_alloc();
    TallyAllocated(malloc_usable_size(p));
    Counts& c = counts();
    if (size >= c.largeFrom) ++c.large;
    return p;
}

void Release(void* p) noexcept {
    if (p == nullptr) return;
    TallyReleased(malloc_usable_size(p));
    std::free(p);
}

}  // namespace

void TallyAllocated(std::size_t bytes) {
    Counts& c = counts();
    c.live += bytes;
    if (c.live > c.peak) c.peak = c.live;
    ++c.allocations;
}

void TallyReleased(std::size_t bytes) { counts().live -= bytes; }

void StartAllocationTally(std::size_t largeFrom) {
    Counts& c = counts();
    // live is kept, since blocks from before may be freed during the tally. Live 1000 now, rising
    // to 1500, reports 500.
    c.start = c.peak = c.live;
    c.allocations = c.large = 0;
    c.largeFrom = largeFrom;
}

AllocationTally EndAllocationTally() {
    const Counts& c = counts();
    return {c.peak - c.start, c.allocations, c.large};
}

}  // namespace quelt::bench

void* operator new(std::size_t size) { return quelt::bench::Allocate(size); }
void* operator new[](std::size_t size) { return quelt::bench::Allocate(size); }
void operator delete(void* p) noexcept { quelt::bench::Release(p); }
void operator delete[](void* p) noexcept { quelt::bench::Release(p); }
void operator delete(void* p, std::size_t) noexcept { quelt::bench::Release(p); }
void operator delete[](void* p, std::size_t) noexcept { quelt::bench::Release(p); }
