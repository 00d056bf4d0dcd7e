#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <vector>

namespace ChartLib {

// Filling a table of millions of cells costs more in page faults than in values: one fault
// each 4 KiB page touched first, and on a virtual machine each costs as much as writing the
// page a hundred times. Memory backed by huge pages takes one fault each 2 MiB. Memory not
// touched stays untaken either way; a part-filled huge page costs at most 2 MiB more.

// Asks the system to back the whole 2 MiB pages inside [start, start + bytes) with huge pages
// when they are first touched. Does nothing for smaller ranges or where the system declines.
void adviseHugePages(void* start, std::size_t bytes);

// `bytes` zeroed bytes: from calloc, or from 1 MiB on whole huge pages of a mapping of their
// own, advised as such (it takes at most 2 MiB more address space than calloc would). Null when
// the memory cannot be had. Give it back with freeZeroed and the same `bytes`.
void* allocateZeroed(std::size_t bytes);
void freeZeroed(void* memory, std::size_t bytes);

// An allocator that takes its memory from allocateZeroed: for the arrays a load of a million
// records fills (texts, running sums, envelopes), so that they fill huge pages.
template <typename T>
struct HugePageAllocator {
    using value_type = T;

    HugePageAllocator() = default;
    template <typename U>
    explicit HugePageAllocator(const HugePageAllocator<U>& /*other*/) noexcept {}

    T* allocate(std::size_t count) {
        if (count > SIZE_MAX / sizeof(T)) {
            throw std::bad_array_new_length();
        }
        void* memory = allocateZeroed(count * sizeof(T));
        if (memory == nullptr) {
            throw std::bad_alloc();
        }
        return static_cast<T*>(memory);
    }
    void deallocate(T* memory, std::size_t count) noexcept {
        freeZeroed(memory, count * sizeof(T));
    }
    friend bool operator==(const HugePageAllocator&, const HugePageAllocator&) = default;
};

template <typename T>
using HugePageVector = std::vector<T, HugePageAllocator<T>>;

}  // namespace ChartLib
