#include "chartlib/values/largest_ranked.h"

namespace ChartLib {

void LargestRanked::keep(const Ranked& ranked) {
    if (candidates_.capacity() == 0) {
        candidates_.reserve(2 * kKeep);
    }
    candidates_.push_back(ranked);
    if (candidates_.size() == 2 * kKeep) {
        pick();
    }
}

void LargestRanked::pick() {
    if (candidates_.size() > kKeep) {
        std::ranges::nth_element(candidates_, candidates_.begin() + kKeep - 1, rankedBefore);
        candidates_.resize(kKeep);
        bar_ = candidates_.back();  // the smallest kept: nth_element put it there
    }
}

}  // namespace ChartLib
