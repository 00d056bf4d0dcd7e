#include "chartlib/values/largest_ranked.h"

namespace ChartLib {

void LargestRanked::makeRoom() {
    if (candidates_.capacity() < kCandidates) {
        candidates_.reserve(kCandidates);
        return;
    }
    std::ranges::nth_element(candidates_, candidates_.begin() + kKeep - 1, rankedBefore);
    candidates_.resize(kKeep);
    bar_ = candidates_.back();  // the smallest kept: nth_element put it there
}

}  // namespace ChartLib
