#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "chartlib/data/huge_pages.h"

namespace ChartLib {

// A series and the value it is ranked by.
struct RankedValue {
    double value = 0;
    std::int32_t series = 0;
};

// The most series a ranking keeps: more share labels than the columns beside any pie of at
// most 65536 px have lines for.
inline constexpr int kMaxRankedSeries = 16384;

// The series of the largest values, chosen as they are offered: candidates gather until there
// are twice as many as are kept, then the kept ones are picked out, and the smallest of them
// is the bar a later series must pass. About O(n) whatever the order of the values.
class LargestRanked {
public:
    using Ranked = RankedValue;

    // Room taken as the first series is offered.
    LargestRanked() = default;
    // Room for `offers` series taken now (a loader offers them while it reads, where nothing
    // may fail for memory). Throws std::bad_alloc.
    explicit LargestRanked(std::size_t offers) { candidates_.reserve(std::min(offers, 2 * kKeep)); }

    void offer(const Ranked& ranked) {
        if (bar_ && !larger(ranked, *bar_)) {
            return;
        }
        if (candidates_.capacity() == 0) {
            candidates_.reserve(2 * kKeep);
        }
        candidates_.push_back(ranked);
        if (candidates_.size() == 2 * kKeep) {
            pick();
        }
    }
    // The largest (kMaxRankedSeries at most), largest first.
    HugePageVector<Ranked> take() && {
        pick();
        std::ranges::sort(candidates_, larger);
        return std::move(candidates_);
    }

private:
    // The order of the ranking: the larger value first, of equal values the earlier series. An
    // object, so that sorting inlines it.
    static constexpr auto larger = [](const Ranked& a, const Ranked& b) {
        return a.value > b.value || (a.value == b.value && a.series < b.series);
    };
    static constexpr auto kKeep = static_cast<std::size_t>(kMaxRankedSeries);

    void pick() {
        if (candidates_.size() > kKeep) {
            std::ranges::nth_element(candidates_, candidates_.begin() + kKeep - 1, larger);
            candidates_.resize(kKeep);
            bar_ = candidates_.back();  // the smallest kept: nth_element put it there
        }
    }

    HugePageVector<Ranked> candidates_;
    std::optional<Ranked> bar_;
};

}  // namespace ChartLib
