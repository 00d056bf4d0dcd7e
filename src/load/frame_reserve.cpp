#include "load/frame_reserve.h"

#include <sys/mman.h>

namespace chartview {

FrameReserve::FrameReserve() {
    // Inaccessible and never touched: it takes address space, no memory.
    void* start =
        mmap(nullptr, kBytes, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    start_ = start == MAP_FAILED ? nullptr : start;
}

FrameReserve::~FrameReserve() {
    if (start_ != nullptr) {
        munmap(start_, kBytes);
    }
}

}  // namespace chartview
