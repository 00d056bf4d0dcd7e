#pragma once

#include <cstddef>

namespace chartview::testing {

// Replaces the global operator new and mmap of the test program that links it, so that a test
// can make memory run out at any allocation. Anonymous mappings count as allocations: the
// chart control maps its largest arrays itself. Cannot be combined with the sanitizers, which
// replace operator new themselves.

// From now on counts the allocations of at least `minBytes`, on any thread, and makes the
// `n`-th of them (from 1) and every one after it fail (operator new throws std::bad_alloc).
void failLargeAllocation(int n, std::size_t minBytes);
// Stops failing and counting; returns whether the failing allocation was reached.
bool stopFailingAllocations();

}  // namespace chartview::testing
