#pragma once

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

#include "chartlib/data/huge_pages.h"
#include "chartlib/data/zeroed_array.h"
#include "chartlib/values/largest_ranked.h"
#include "chartlib/values/ranked_bits.h"

namespace ChartLib {

class ChartModel;

// The widest series of each block of kSeries series, gathered series after series straight
// into the bottom row of PieValues' widest-span tree, so that only the nodes above are left to
// make once the last series is in.
struct WidestLeaves {
    // The tree then takes half a byte a series (2 at 16, whose pages made a pie of ten
    // million series slower than a bar), while a query still reads fewer than two blocks of
    // series one by one beside its O(log count) nodes.
    static constexpr int kSeries = 64;

    // A series and its span side by side: one array whose pages are written together, where
    // two would each take theirs.
    struct Node {
        double span = 0;
        std::int32_t series = 0;
    };

    WidestLeaves() : WidestLeaves(0) {}
    // Room for the tree over the blocks of `seriesCount` series. Throws std::bad_alloc.
    explicit WidestLeaves(int seriesCount)
        : blocks((static_cast<std::size_t>(std::max(seriesCount, 0)) + kSeries - 1) / kSeries),
          first(std::bit_ceil(std::max<std::size_t>(blocks, 1))),
          nodes(2 * first) {}

    // `span`: what series `next` adds to the running sums; series come in order from 0, fewer
    // than the count given.
    void add(int next, double span) {
        const auto series = static_cast<std::size_t>(next);
        Node& leaf = nodes[first + series / kSeries];
        // Of equal spans the earlier series stays.
        if (series % kSeries == 0 || span > leaf.span) {
            leaf = {span, next};
        }
    }

    std::size_t blocks = 0;
    std::size_t first = 1;  // the first leaf: how many there are, a power of two
    // Leaf `first + b` holds the widest series of block b and its span; node i, made from
    // nodes 2i and 2i + 1, the wider of theirs, where all of its leaves are blocks (the others,
    // past the last block, are never made).
    ZeroedArray<Node> nodes;
};

// What a pie takes from its values whatever its size, made in one pass over data row 0: which
// series count (their value is non-negative and finite), their total and their running sums,
// from which the angles of every slice come, which of them ask for a share label, and the
// largest of those. A series that does not count takes no angle. At most about 9 bytes a
// series, and a fixed amount for the largest.
class PieValues {
public:
    PieValues() = default;
    // Reads every value of data row 0 of `model` once (none without a data row), and the
    // settings readLabelSettings reads. PieValueScan makes the same pass from values handed
    // over one by one.
    static PieValues scan(const ChartModel& model);
    // The pass from what PieValueScan gathered as the values of `model` came: the running sums
    // of the counted values (`running` in all), which series count, the widest of each block
    // and the ranking of every counted series.
    static PieValues fromScan(const ChartModel& model, ZeroedArray<double> sums, RankedBits counted,
                              double running, WidestLeaves leaves, LargestRanked&& everyCounted);
    // Whether a series of this value is a slice: one non-negative and finite.
    static bool isSlice(double value) { return std::isfinite(value) && value >= 0; }
    // Re-reads which counted series ask for a share label (shown outside, with the percent),
    // after series settings changed, and ranks them by value; `model` holds the data scanned.
    // About O(n), whatever the order of the values.
    void readLabelSettings(const ChartModel& model);

    int seriesCount() const { return static_cast<int>(sums_.size()); }
    // The total of the counted values, times scale(); the pie has slices only when it is > 0.
    double total() const { return total_; }
    // Values are taken times this (a power of two), so that the total and the degrees per
    // value stay finite.
    double scale() const { return scale_; }
    const RankedBits& counted() const { return counted_; }
    // The counted series that ask for a share label.
    const RankedBits& labelled() const { return everyCountedLabelled_ ? counted_ : labelled_; }
    using Ranked = RankedValue;
    // The labelled series of the largest values, read largest first (of equal values the
    // earlier series first): all of them, or the first kMaxRanked.
    LargestFirst largestLabelled() const { return LargestFirst(largest_, kMaxRanked); }
    static constexpr int kMaxRanked = kMaxRankedSeries;

    // Where the slice of `series` ends, in degrees clockwise from 12 o'clock; 0 for series -1.
    // Never decreases from one series to the next, and never passes 360.
    double endDegrees(int series) const {
        return series < 0 ? 0
                          : std::min(sums_[static_cast<std::size_t>(series)] * perValue_, 360.0);
    }
    double spanDegrees(int series) const { return endDegrees(series) - endDegrees(series - 1); }
    double midDegrees(int series) const {
        return (endDegrees(series - 1) + endDegrees(series)) / 2;
    }
    // What `series` adds to the running sums: its value times scale() (0 for a series that does
    // not count), as the sums rounded it. The span widestIn ranks slices by: exact where the
    // angles would round alike.
    double summedValue(int series) const {
        const auto at = static_cast<std::size_t>(series);
        return series > 0 ? sums_[at] - sums_[at - 1] : sums_[at];
    }
    // The first series of the largest summedValue in [first, last] (0 <= first <= last <
    // count). O(log count).
    int widestIn(int first, int last) const;
    // The first series at or after `from` for which `holds(series)` is true, given that it is
    // false up to some series and true from there on; seriesCount() when there is none. Asks
    // O(log distance) series, mostly near `from`.
    template <class Predicate>
    int firstWhere(int from, Predicate&& holds) const;

private:
    // Takes the running sums of the counted values, whose total is `running`, times the scale
    // that keeps the total finite (read again from `model` when that is not 1).
    void setTotal(const ChartModel& model, double running);
    // The labelled series from the settings of `model`: those `everyCounted` ranked when every
    // series asks for a share label, else read again.
    void takeLabelSettings(const ChartModel& model, LargestRanked&& everyCounted);
    int wider(int earlier, int later) const;
    // The leaves from the running sums, for sums made again at another scale.
    WidestLeaves leavesOfSums() const;
    void buildWidestTree(WidestLeaves leaves);
    int widestInBlocks(int firstBlock, int lastBlock) const;

    ZeroedArray<double> sums_;  // of the counted values (times scale_) up to each series
    double total_ = 0;
    double scale_ = 1;
    double perValue_ = 0;  // degrees per value
    RankedBits counted_;
    RankedBits labelled_;
    // Whether labelled() is counted_ (as where every series asks for a share label): not
    // copied, for a million series' flags are pages written for nothing.
    bool everyCountedLabelled_ = false;
    HugePageVector<Ranked> largest_;  // a heap (LargestRanked::take)
    // A tournament tree over blocks of series: leaf b holds the widest series of block b, each
    // node whose leaves are all blocks the wider of its children (the earlier one when equal).
    ZeroedArray<WidestLeaves::Node> widestTree_;
    std::size_t leaves_ = 0;
};

template <class Predicate>
int PieValues::firstWhere(int from, Predicate&& holds) const {
    const int count = seriesCount();
    int low = std::max(from, 0);  // `holds` is false before `low`
    int high = low;               // count, or a series where `holds` is true once galloping stops
    for (std::int64_t step = 1; high < count && !holds(high); step *= 2) {
        low = high + 1;
        high = static_cast<int>(std::min<std::int64_t>(low + step, count));
    }
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (holds(middle)) {
            high = middle;
        } else {
            low = middle + 1;
        }
    }
    return low;
}

}  // namespace ChartLib
