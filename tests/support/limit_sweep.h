#pragma once

#include <functional>

namespace chartview::testing {

// Runs `start` under address-space limits (in MiB) from the start-up floor of 160 MiB up, in
// coarse steps until one starts (true), then under every 2 MiB of the 30 MiB below that one:
// the edge where the need is just met or just missed, wherever the build puts it. Returns how
// many runs started and how many did not.
struct SweepCounts {
    int started = 0;
    int refused = 0;
};
SweepCounts sweepAcrossTheEdge(const std::function<bool(long long mebibytes)>& start);

}  // namespace chartview::testing
