#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "chartlib/data/huge_pages.h"

namespace ChartLib {

// A series and the value it is ranked by.
struct RankedValue {
    double value = 0;
    std::int32_t series = 0;
};

// The order of a ranking: the larger value first, of equal values the earlier series. An
// object, so that sorting and heaps inline it.
inline constexpr auto rankedBefore = [](const RankedValue& a, const RankedValue& b) {
    return a.value > b.value || (a.value == b.value && a.series < b.series);
};
// The same order as a heap's comparison: the first ranked on top.
inline constexpr auto rankedAfter = [](const RankedValue& a, const RankedValue& b) {
    return rankedBefore(b, a);
};

// Reads a heap of ranked series (made with rankedAfter) in ranking order without changing it,
// as far as the reader goes: the k-th costs O(log k), so a reader that stops after a few
// hundred of a million never pays for ordering the rest.
class LargestFirst {
public:
    // Reads at most `limit` of them.
    LargestFirst(std::span<const RankedValue> heap, std::size_t limit) : heap_(heap), left_(limit) {
        if (!heap_.empty()) {
            frontier_.push_back(0);
        }
    }

    // The next ranked series; nullopt after the last.
    std::optional<RankedValue> next() {
        if (frontier_.empty() || left_ == 0) {
            return std::nullopt;
        }
        --left_;
        std::ranges::pop_heap(frontier_, rankedAfter, [this](std::size_t at) { return heap_[at]; });
        const std::size_t at = frontier_.back();
        frontier_.pop_back();
        // Its children rank after it, and before everything under them.
        for (const std::size_t child : {2 * at + 1, 2 * at + 2}) {
            if (child < heap_.size()) {
                frontier_.push_back(child);
                std::ranges::push_heap(frontier_, rankedAfter,
                                       [this](std::size_t i) { return heap_[i]; });
            }
        }
        return heap_[at];
    }

private:
    std::span<const RankedValue> heap_;
    std::size_t left_;
    std::vector<std::size_t> frontier_;  // places in heap_ not read yet, whose parents were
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
    explicit LargestRanked(std::size_t offers) {
        candidates_.reserve(std::min(offers, kCandidates));
    }

    // Inline: a loader offers a million series, and most fall short of the bar.
    void offer(const Ranked& ranked) {
        if (rankedBefore(ranked, bar_)) {
            if (candidates_.size() == candidates_.capacity()) {
                makeRoom();
            }
            candidates_.push_back(ranked);
        }
    }
    // A heap holding the largest kMaxRankedSeries (or all) on top, to read with LargestFirst:
    // made in O(n), where sorting would cost O(n log n) for what a reader mostly never reaches.
    HugePageVector<Ranked> take() && {
        std::ranges::make_heap(candidates_, rankedAfter);
        return std::move(candidates_);
    }

private:
    static constexpr auto kKeep = static_cast<std::size_t>(kMaxRankedSeries);
    // 512 KiB of candidates. Four times as many would pick less often and fill one huge page
    // instead of 4 KiB pages, but raise a big pie's peak memory by 1.5 MiB while it loads.
    static constexpr std::size_t kCandidates = 2 * kKeep;

    // Room for one more candidate: taken at the first, else made by picking out the kept ones.
    void makeRoom();

    HugePageVector<Ranked> candidates_;
    // What a series must rank before to be kept: at first below every value offered.
    Ranked bar_{-std::numeric_limits<double>::infinity(), std::numeric_limits<std::int32_t>::max()};
};

}  // namespace ChartLib
