/*
 * Finds the lowest address-space limit at which the program starts, then probes finely just below
 * it, tallying every run.
 */
#include "support/limit_sweep.h"

namespace chartview::testing {

namespace {
constexpr long long kFloorMiB = 160;
constexpr long long kCeilingMiB = 2048;
constexpr long long kCoarseMiB = 20;
constexpr long long kBandMiB = 30;
constexpr long long kFineMiB = 2;
}  // namespace

SweepCounts sweepAcrossTheEdge(const std::function<bool(long long mebibytes)>& start) {
    SweepCounts counts;
    auto tally = [&](long long mebibytes) {
        const bool started = start(mebibytes);
        ++(started ? counts.started : counts.refused);
        return started;
    };
    long long first = kFloorMiB;
    // The coarse pass tries 160, 180, 200 and so on; if no run starts, it ends with first at 2060.
    while (first <= kCeilingMiB && !tally(first)) {
        first += kCoarseMiB;
    }
    // With first at 240, this tries 210, 212 up to 238; limits under the floor are skipped, so a
    // first of 160 adds no runs.
    for (long long mebibytes = first - kBandMiB; mebibytes < first; mebibytes += kFineMiB) {
        if (mebibytes >= kFloorMiB) {
            tally(mebibytes);
        }
    }
    return counts;
}

}  // namespace chartview::testing
