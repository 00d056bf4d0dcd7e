/*
 * Works out how many bytes the process may still take by reading four separate bounds and keeping
 * the smallest one that could be read. The bounds are the system's available memory, the cgroup's
 * limit less its usage, and the address-space and data rlimits less what statm says is in use. A
 * bound that cannot be read drops out rather than counting as zero.
 */
#include "load/memory_budget.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <string>

namespace chartview {

namespace {

std::optional<std::uint64_t> meminfoAvailable() {
    std::ifstream meminfo("/proc/meminfo");
    std::string key;
    std::uint64_t kib = 0;
    std::string unit;
    // Reads the file as key, number, unit triples until the MemAvailable line; its figure is in
    // KiB, so 2048 becomes 2097152 bytes.
    while (meminfo >> key >> kib >> unit) {
        if (key == "MemAvailable:") {
            return kib * 1024;
        }
    }
    return std::nullopt;
}

std::optional<std::uint64_t> readNumber(const char* path) {
    std::ifstream file(path);
    std::uint64_t value = 0;
    if (file >> value) {
        return value;  // "max" (no limit) does not read as a number
    }
    return std::nullopt;
}

std::optional<std::uint64_t> cgroupRemaining() {
    const auto limit = readNumber("/sys/fs/cgroup/memory.max");
    const auto used = readNumber("/sys/fs/cgroup/memory.current");
    if (!limit || !used) {
        return std::nullopt;
    }
    // Usage at or above the limit gives 0 rather than a wrapped-around unsigned difference.
    return *limit > *used ? *limit - *used : 0;
}

// Pages of this process's address space (field 0 of statm) or of its data (field 5).
std::uint64_t usedBytes(int statmField) {
    std::ifstream statm("/proc/self/statm");
    std::uint64_t pages = 0;
    // Reads one field after another up to statmField and keeps only the last one read, so field 5
    // takes six reads.
    for (int field = 0; field <= statmField && statm >> pages; ++field) {
    }
    return pages * static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE));
}

// What is left under a resource limit, given what is in use.
std::optional<std::uint64_t> rlimitRemaining(int resource, int statmField) {
    rlimit limit{};
    // A failed call or an unlimited rlimit is no bound at all.
    if (getrlimit(resource, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) {
        return std::nullopt;
    }
    const std::uint64_t used = usedBytes(statmField);
    return limit.rlim_cur > used ? limit.rlim_cur - used : 0;
}

}  // namespace

std::optional<std::uint64_t> availableMemoryBytes() {
    std::optional<std::uint64_t> smallest;
    for (const auto& bound : {meminfoAvailable(), cgroupRemaining(), rlimitRemaining(RLIMIT_AS, 0),
                              rlimitRemaining(RLIMIT_DATA, 5)}) {
        if (bound) {
            // The first readable bound seeds the minimum: 8 GiB available with 2 GiB left in the
            // cgroup gives 2 GiB.
            smallest = smallest ? std::min(*smallest, *bound) : *bound;
        }
    }
    return smallest;
}

}  // namespace chartview
