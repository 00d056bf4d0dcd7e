#pragma once

#include <cstddef>

namespace ChartLib {

// Filling a table of millions of cells costs more in page faults than in values: one fault
// each 4 KiB page touched first. Memory backed by huge pages takes one fault each 2 MiB.
// Memory not touched stays untaken either way; a part-filled huge page costs at most 2 MiB
// more.

// Asks the system to back the whole 2 MiB pages inside [start, start + bytes) with huge pages
// when they are first touched. Does nothing for smaller ranges or where the system declines.
void adviseHugePages(void* start, std::size_t bytes);

// `bytes` zeroed bytes: from calloc, or from 2 MiB on a mapping of their own that starts on a
// huge page, huge pages advised. It takes no more address space than calloc would. Null when the
// memory cannot be had. Give it back with freeZeroed and the same `bytes`.
void* allocateZeroed(std::size_t bytes);
void freeZeroed(void* memory, std::size_t bytes);

}  // namespace ChartLib
