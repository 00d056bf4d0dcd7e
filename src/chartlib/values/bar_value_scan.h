#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>
#include <vector>

#include "chartlib/values/bar_values.h"
#include "chartlib/values/column_envelope.h"

namespace ChartLib {

class ChartModel;

// The pass scanBarValues makes, fed the data rows one after another as they arrive: a loader
// hands each row's values over as it places them, so that only the joining of the blocks is
// left once the last one is in.
class BarValueScan {
public:
    BarValueScan() = default;
    // For `rows` data rows of `seriesCount` values each. Throws std::bad_alloc. The pass keeps
    // the envelopes of at most kMaxLayeredSeries series: rows of more never complete a scan.
    BarValueScan(int rows, int seriesCount);

    int rows() const { return rows_; }
    // Adds every row not added yet as empty (a loader's records that never came); does nothing
    // once the order was broken.
    void addEmptyToEnd();
    // Every row was added, in order.
    bool complete() const { return next_ == rows_; }

    // The values of data row `row`, one for each series in order (NaN where a cell holds no
    // number: neither counts). Rows must come in order from 0, each once, with a value for
    // every series; anything else leaves the scan incomplete for good. Inline: a loader calls
    // it for each of a million records.
    void add(int row, std::span<const double> values) {
        if (row != next_ || row >= rows_ || values.size() != filling_.size()) {
            next_ = -1;
            return;
        }
        for (std::size_t series = 0; series < values.size(); ++series) {
            const double value = values[series];
            ColumnEnvelope& envelope = filling_[series];
            if (std::isfinite(value)) {
                envelope.low = std::min(envelope.low, value);
                envelope.high = std::max(envelope.high, value);
            }
        }
        if (++next_ == blockEnd_) {
            closeBlock();
        }
    }

    // The pass over `model`, whose data rows hold the values added; series the model no longer
    // has (dropped since) are left out. An incomplete scan, or one of other rows or fewer
    // series, makes the whole pass.
    BarValues finish(const ChartModel& model) &&;

private:
    void closeBlock();

    int rows_ = 0;
    int next_ = 0;  // the row expected next; -1 once the order was broken
    std::int64_t blockSize_ = 1;
    std::int64_t blockEnd_ = 0;                           // the row after the block being filled
    std::vector<ColumnEnvelope> filling_;                 // the block being filled, for each series
    std::vector<HugePageVector<ColumnEnvelope>> blocks_;  // the blocks filled, for each series
};

}  // namespace ChartLib
