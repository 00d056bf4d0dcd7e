/*
 * Builds the value envelope of each block of rows for each series while rows arrive, so that
 * finish only hands the filled blocks to barValuesOf. add, inline in the header, widens the
 * envelope being filled and closes a block at each blockEnd_. finish falls back to the whole pass
 * in scanBarValues when the feed is incomplete or does not match the model.
 */
#include "chartlib/values/bar_value_scan.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "chartlib/model/chart_model.h"

namespace ChartLib {

BarValueScan::BarValueScan(int rows, int seriesCount)
    : rows_(std::max(rows, 0)),
      blockSize_(barBlockSize(rows_)),
      blockEnd_(std::min<std::int64_t>(blockSize_, rows_)),
      filling_(static_cast<std::size_t>(std::clamp(seriesCount, 0, kMaxLayeredSeries))),
      blocks_(filling_.size()) {
    // A ceiling division: 10 rows in blocks of 4 make 3 blocks, and the last one closes at row 10
    // because blockEnd_ is clamped to rows_.
    const auto blockCount = static_cast<std::size_t>((rows_ + blockSize_ - 1) / blockSize_);
    for (HugePageVector<ColumnEnvelope>& blocks : blocks_) {
        blocks.reserve(blockCount);
    }
}

void BarValueScan::closeBlock() {
    for (std::size_t series = 0; series < filling_.size(); ++series) {
        ColumnEnvelope& envelope = filling_[series];
        // An envelope that saw no finite value gets source -1, others their series index. The
        // envelope is stored, then reset for the next block.
        envelope.source = envelope.empty() ? -1 : static_cast<int>(series);
        blocks_[series].push_back(envelope);
        envelope = {};
    }
    blockEnd_ = std::min<std::int64_t>(blockEnd_ + blockSize_, rows_);
}

void BarValueScan::addEmptyToEnd() {
    const std::vector<double> empty(filling_.size(), std::numeric_limits<double>::quiet_NaN());
    // A broken order leaves next_ at -1, which the loop condition rejects, so nothing is added.
    for (int row = next_; row >= 0 && row < rows_; ++row) {
        add(row, empty);
    }
}

BarValues BarValueScan::finish(const ChartModel& model) && {
    const int seriesCount = model.seriesCount();
    if (!complete() || rows_ != model.rowCount() ||
        static_cast<std::size_t>(seriesCount) > filling_.size()) {
        return scanBarValues(model);
    }
    std::vector<BlockEnvelopes> series;
    for (int s = 0; s < seriesCount; ++s) {
        series.emplace_back(rows_, blockSize_, std::move(blocks_[static_cast<std::size_t>(s)]));
    }
    return barValuesOf(model, std::move(series));
}

}  // namespace ChartLib
