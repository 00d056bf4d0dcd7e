#include "chartlib/data/huge_pages.h"

#include <sys/mman.h>

#include <cstdint>
#include <cstdlib>

namespace ChartLib {

namespace {

constexpr std::uintptr_t kHugePage = std::uintptr_t{2} << 20;

std::uintptr_t roundUp(std::uintptr_t value, std::uintptr_t unit) {
    return (value + unit - 1) & ~(unit - 1);
}

// From here on an array is worth a mapping of its own: a huge page costs about what a dozen
// 4 KiB page faults do, and rounding up to one adds little to what the array itself takes.
constexpr std::size_t kOwnMappingFrom = 1 << 20;

bool ownMapping(std::size_t bytes) {
    // Past the largest sizes a mapping can have, calloc gives the answer (none).
    return bytes >= kOwnMappingFrom && bytes <= SIZE_MAX / 2;
}

// The length of an own mapping: whole huge pages, so that none of it falls back to 4 KiB pages.
std::uintptr_t mappingLength(std::size_t bytes) {
    return roundUp(bytes, kHugePage);
}

}  // namespace

void adviseHugePages(void* start, std::size_t bytes) {
    const auto begin = reinterpret_cast<std::uintptr_t>(start);
    if (start == nullptr || bytes < kHugePage || begin > UINTPTR_MAX - bytes) {
        return;
    }
    const std::uintptr_t first = roundUp(begin, kHugePage);
    const std::uintptr_t end = (begin + bytes) & ~(kHugePage - 1);
    if (first < end) {
        // Advice only: where it is declined, pages come one by one as before.
        madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
    }
}

void* allocateZeroed(std::size_t bytes) {
    if (!ownMapping(bytes)) {
        return std::calloc(bytes, 1);
    }
    // Mapped one huge page longer, then cut to start on a huge page. Under an address limit too
    // tight for the longer mapping, a mapping of the length alone, wherever it falls.
    const std::uintptr_t length = mappingLength(bytes);
    constexpr int kProtection = PROT_READ | PROT_WRITE;
    constexpr int kFlags = MAP_PRIVATE | MAP_ANONYMOUS;
    void* mapped = mmap(nullptr, length + kHugePage, kProtection, kFlags, -1, 0);
    if (mapped == MAP_FAILED) {
        mapped = mmap(nullptr, length, kProtection, kFlags, -1, 0);
        if (mapped == MAP_FAILED) {
            return nullptr;
        }
        adviseHugePages(mapped, length);
        return mapped;
    }
    const auto base = reinterpret_cast<std::uintptr_t>(mapped);
    const std::uintptr_t start = roundUp(base, kHugePage);
    if (start > base) {
        munmap(mapped, start - base);
    }
    const std::uintptr_t tail = base + length + kHugePage - (start + length);
    if (tail > 0) {
        munmap(reinterpret_cast<void*>(start + length), tail);
    }
    adviseHugePages(reinterpret_cast<void*>(start), length);
    return reinterpret_cast<void*>(start);
}

void freeZeroed(void* memory, std::size_t bytes) {
    if (memory == nullptr) {
        return;
    }
    if (!ownMapping(bytes)) {
        std::free(memory);
        return;
    }
    munmap(memory, mappingLength(bytes));
}

}  // namespace ChartLib
