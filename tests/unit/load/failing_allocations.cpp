/*
 * Counts the program's allocations of at least a given size, on any thread, and makes the chosen
 * one and every later one fail. failLargeAllocation arms the counters, the replaced operator new
 * and mmap ask shouldFail on each call, and stopFailingAllocations disarms them and reports
 * whether a failure happened.
 */
#include "unit/load/failing_allocations.h"

#include <sys/mman.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <new>

namespace chartview::testing {

namespace {

std::atomic<bool> armed{false};
std::atomic<std::size_t> largeBytes{0};
std::atomic<int> untilFailure{0};  // large allocations left before the one that fails
std::atomic<bool> failed{false};

bool shouldFail(std::size_t size) {
    if (!armed.load(std::memory_order_relaxed) || size < largeBytes.load()) {
        return false;
    }
    // fetch_sub returns the count before the drop: with n = 3, the first two large allocations see
    // 3 and 2 and pass, the third sees 1 and fails, and later ones see 0 or less and fail too.
    if (untilFailure.fetch_sub(1) > 1) {
        return false;
    }
    failed = true;
    return true;
}

}  // namespace

void failLargeAllocation(int n, std::size_t minBytes) {
    largeBytes = minBytes;
    untilFailure = n;
    failed = false;
    armed = true;
}

bool stopFailingAllocations() {
    armed = false;
    return failed;
}

}  // namespace chartview::testing

// Every other form of operator new (arrays, nothrow) calls this one.
void* operator new(std::size_t size) {
    if (chartview::testing::shouldFail(size)) {
        throw std::bad_alloc();
    }
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}

// The system call itself for every other mapping.
extern "C" void* mmap(void* address, std::size_t length, int protection, int flags, int fd,
                      off_t offset) {
    // File mappings pass through uncounted; only anonymous ones stand for allocations.
    if ((flags & MAP_ANONYMOUS) != 0 && chartview::testing::shouldFail(length)) {
        errno = ENOMEM;
        return MAP_FAILED;
    }
    // Calls the kernel directly, since this definition takes the place of the library's mmap.
    return reinterpret_cast<void*>(
        syscall(SYS_mmap, address, length, protection, flags, fd, offset));
}

void operator delete(void* memory) noexcept {
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
