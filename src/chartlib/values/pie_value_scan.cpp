/*
 * Takes every per-series buffer up front so a loader can feed values without allocating, then
 * hands the pass to PieValues::fromScan or falls back to a full scan.
 */
#include "chartlib/values/pie_value_scan.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "chartlib/model/chart_model.h"

namespace ChartLib {

PieValueScan::PieValueScan(int count)
    : count_(std::max(count, 0)),
      sums_(static_cast<std::size_t>(count_)),
      leaves_(count_),
      largest_(static_cast<std::size_t>(count_)) {
    // One flag bit per series, rounded up to whole words: 100 series need 2.
    counted_.resize((static_cast<std::size_t>(count_) + 63) / 64);
}

void PieValueScan::addEmptyToEnd() {
    for (int series = next_; series >= 0 && series < count_; ++series) {
        add(series, std::numeric_limits<double>::quiet_NaN());
    }
}

PieValues PieValueScan::finish(const ChartModel& model) && {
    // The expected series count is 0 when the model has no rows; any mismatch or broken order
    // forces a full rescan.
    if (!complete() || count_ != (model.rowCount() > 0 ? model.seriesCount() : 0)) {
        return PieValues::scan(model);
    }
    return PieValues::fromScan(model, std::move(sums_), RankedBits(std::move(counted_), count_),
                               running_, std::move(leaves_), std::move(largest_));
}

}  // namespace ChartLib
