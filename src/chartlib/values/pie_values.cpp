#include "chartlib/values/pie_values.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <optional>
#include <ranges>

#include "chartlib/model/chart_model.h"
#include "chartlib/values/pie_value_scan.h"

namespace ChartLib {

namespace {

constexpr int kBlock = WidestLeaves::kSeries;

bool wantsShareLabel(const SeriesStyle& style) {
    return style.labelLocation == LabelLocation::Outside &&
           shows(style.labelComponent, LabelComponent::Percent);
}

// The scale that keeps a total and 360 / total finite: 1 but for values near the largest
// double (their small neighbours then vanish, as they would in any share anyway) or totals
// near the smallest.
double scaleFor(double total) {
    if (!std::isfinite(total)) {
        return std::ldexp(1.0, -64);
    }
    return total > 0 && !std::isfinite(360.0 / total) ? std::ldexp(1.0, 64) : 1.0;
}

}  // namespace

PieValues PieValues::scan(const ChartModel& model) {
    const int count = model.rowCount() > 0 ? model.seriesCount() : 0;
    PieValueScan scan(count);
    for (int series = 0; series < count; ++series) {
        scan.add(series, model.value(0, series).value_or(std::nan("")));
    }
    return std::move(scan).finish(model);
}

PieValues PieValues::fromScan(const ChartModel& model, ZeroedArray<double> sums, RankedBits counted,
                              double running, WidestLeaves leaves, LargestRanked&& everyCounted) {
    PieValues pie;
    pie.sums_ = std::move(sums);
    pie.counted_ = std::move(counted);
    pie.setTotal(model, running);
    pie.takeLabelSettings(model, std::move(everyCounted));
    // Sums made again at another scale (totals near the limits of a double) need new leaves.
    pie.buildWidestTree(pie.scale() == 1 ? std::move(leaves) : pie.leavesOfSums());
    return pie;
}

void PieValues::setTotal(const ChartModel& model, double running) {
    scale_ = scaleFor(running);
    if (scale_ != 1) {
        running = 0;
        for (int series = 0; series < seriesCount(); ++series) {
            if (counted_.test(series)) {
                running += *model.value(0, series) * scale_;
            }
            sums_[static_cast<std::size_t>(series)] = running;
        }
    }
    total_ = running;
    perValue_ = running > 0 ? 360.0 / running : 0;
}

void PieValues::takeLabelSettings(const ChartModel& model, LargestRanked&& everyCounted) {
    if (model.seriesWhere(wantsShareLabel).all()) {
        everyCountedLabelled_ = true;
        labelled_ = {};
        largest_ = std::move(everyCounted).take();
    } else {
        readLabelSettings(model);
    }
}

void PieValues::readLabelSettings(const ChartModel& model) {
    const SeriesFlags wanted = model.seriesWhere(wantsShareLabel);
    LargestRanked largest;
    RankedBits labelled = RankedBits::of(seriesCount(), [&](int series) {
        if (!counted_.test(series) || !wanted[static_cast<std::size_t>(series)]) {
            return false;
        }
        largest.offer({*model.value(0, series), series});
        return true;
    });
    labelled_ = std::move(labelled);
    everyCountedLabelled_ = false;
    largest_ = std::move(largest).take();
}

int PieValues::wider(int earlier, int later) const {
    if (earlier < 0 || later < 0) {
        return std::max(earlier, later);
    }
    return summedValue(later) > summedValue(earlier) ? later : earlier;
}

WidestLeaves PieValues::leavesOfSums() const {
    WidestLeaves leaves(seriesCount());
    for (int series = 0; series < seriesCount(); ++series) {
        leaves.add(series, summedValue(series));
    }
    return leaves;
}

void PieValues::buildWidestTree(WidestLeaves leaves) {
    leaves_ = leaves.first;
    ZeroedArray<WidestLeaves::Node>& tree = leaves.nodes;
    // Level by level, only the nodes whose leaves are all blocks: a query reaches no other, so
    // the rest (up to half the tree, just past a power of two) is never written and costs no
    // memory. The same comparisons wider() makes, from the spans kept beside the series.
    for (std::size_t first = leaves_ / 2, end = (leaves_ + leaves.blocks) / 2; first >= 1;
         first /= 2, end /= 2) {
        for (std::size_t node = first; node < end; ++node) {
            const WidestLeaves::Node& earlier = tree[2 * node];
            const WidestLeaves::Node& later = tree[2 * node + 1];
            tree[node] = later.span > earlier.span ? later : earlier;
        }
    }
    widestTree_ = std::move(tree);
}

int PieValues::widestInBlocks(int firstBlock, int lastBlock) const {
    // Nodes met from the left come in series order, those from the right in reverse order.
    int fromLeft = -1;
    int fromRight = -1;
    auto left = leaves_ + static_cast<std::size_t>(firstBlock);
    auto right = leaves_ + static_cast<std::size_t>(lastBlock) + 1;
    for (; left < right; left /= 2, right /= 2) {
        if (left % 2 == 1) {
            fromLeft = wider(fromLeft, widestTree_[left++].series);
        }
        if (right % 2 == 1) {
            fromRight = wider(widestTree_[--right].series, fromRight);
        }
    }
    return wider(fromLeft, fromRight);
}

int PieValues::widestIn(int first, int last) const {
    const int firstBlock = (first + kBlock - 1) / kBlock;  // the first block wholly inside
    const int endBlock = (last + 1) / kBlock;              // past the last block wholly inside
    if (endBlock - firstBlock < 1) {
        int widest = first;
        for (int series = first + 1; series <= last; ++series) {
            widest = wider(widest, series);
        }
        return widest;
    }
    int widest = -1;
    for (int series = first; series < firstBlock * kBlock; ++series) {
        widest = wider(widest, series);
    }
    widest = wider(widest, widestInBlocks(firstBlock, endBlock - 1));
    for (int series = endBlock * kBlock; series <= last; ++series) {
        widest = wider(widest, series);
    }
    return widest;
}

}  // namespace ChartLib
