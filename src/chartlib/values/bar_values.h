#pragma once

#include <cstdint>
#include <vector>

#include "chartlib/values/column_envelope.h"
#include "chartlib/values/envelope_tree.h"
#include "chartlib/values/value_range.h"
#include "chartlib/values/view_range.h"

namespace ChartLib {

class ChartModel;

// Up to this many series each show their own envelope per pixel column; beyond it the series
// share one (see bar_marks.h).
inline constexpr int kMaxLayeredSeries = 8;

// The values of a bar chart, read once per data: their range; for up to kMaxLayeredSeries
// series, each series' block envelopes, from which the marks are made without reading every
// value again; and the extremes of every series together over runs of categories, from which the
// value range of any view is found without a scan.
struct BarValues {
    ValueRange range;
    std::vector<BlockEnvelopes> series;  // empty: the marks read the values themselves
    EnvelopeTree categories;             // over data rows, every series taken together
};

// Reads every value of `model` once. Blocks are sized so that each series has at most
// 16,384, whatever the row count (see barBlockSize). BarValueScan makes the same pass from
// values handed over row by row.
BarValues scanBarValues(const ChartModel& model);
// The rows of a block for `rows` data rows.
std::int64_t barBlockSize(std::int64_t rows);
// The pass from the block envelopes of every series of `model` (at most kMaxLayeredSeries),
// made with barBlockSize.
BarValues barValuesOf(const ChartModel& model, std::vector<BlockEnvelopes> series);

// The value range of the categories of `view`: the range a chart of those categories alone
// has.
// `values` is what scanBarValues gave for `model`. Reads less than two blocks of values,
// whatever the size of the view.
ValueRange barValueRangeOf(const ChartModel& model, const BarValues& values, ViewRange view);

}  // namespace ChartLib
