#pragma once
// Counts what the program allocates, for the memory figures of the paste
// benchmarks. Linking AllocationCounting.cpp replaces the global operator new
// and delete of the whole program, the shared libraries included.

#include <cstddef>

namespace quelt::bench {

struct AllocationTally {
    std::size_t peakBytesAbove = 0;  // the most live bytes beyond those live at the start
    std::size_t allocations = 0;
    std::size_t allocationsOfAtLeast = 0;  // of at least the size the tally was started with
};

// Counts from here: live bytes, their peak, and the allocations made.
void StartAllocationTally(std::size_t largeFrom);
AllocationTally EndAllocationTally();

// Counts an allocation made past operator new (a C library's own allocator,
// wrapped by the benchmark that wants it in the same tally).
void TallyAllocated(std::size_t bytes);
void TallyReleased(std::size_t bytes);

}  // namespace quelt::bench
