/*
 * Moves a scan's running sums, counted-series bits, total and largest labelled values into a
 * PieValues, then builds its widest-span tree.
 */
#include "chartlib/layout/pie_value_scan.h"

#include <algorithm>
#include <utility>

#include "chartlib/model/chart_model.h"

namespace ChartLib {

PieValueScan::PieValueScan(int count) : count_(std::max(count, 0)) {
    sums_.reserve(static_cast<std::size_t>(count_));
    // One bit per series in 64-bit words, so 65 series take 2 words.
    counted_.resize((static_cast<std::size_t>(count_) + 63) / 64);
}

PieValues PieValueScan::finish(const ChartModel& model) && {
    // A scan that is incomplete, or sized for another series count, falls back to a full scan.
    if (!complete() || count_ != (model.rowCount() > 0 ? model.seriesCount() : 0)) {
        return PieValues::scan(model);
    }
    PieValues pie;
    pie.sums_ = std::move(sums_);
    pie.counted_ = RankedBits(std::move(counted_), count_);
    pie.setTotal(model, running_);
    pie.takeLabelSettings(model, std::move(largest_));
    pie.buildWidestTree();
    return pie;
}

}  // namespace ChartLib
