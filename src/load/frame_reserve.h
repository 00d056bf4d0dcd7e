#pragma once

#include <cstddef>

namespace chartview {

// Address space held back while a file loads and given back before the first frame. Under a
// tight address-space limit a load that fits only by taking what the window and its frames
// then need (thread stacks, the backing store, layout) ends as too large for memory, before
// any window, instead of failing in the middle of a frame. Holds nothing where the space
// cannot be had: the load then meets the limit itself.
class FrameReserve {
public:
    // Enough for the window, its first frames and the threads Qt starts to paint them.
    static constexpr std::size_t kBytes = std::size_t{48} << 20;

    FrameReserve();
    ~FrameReserve();
    FrameReserve(const FrameReserve&) = delete;
    FrameReserve& operator=(const FrameReserve&) = delete;

private:
    void* start_ = nullptr;
};

}  // namespace chartview
