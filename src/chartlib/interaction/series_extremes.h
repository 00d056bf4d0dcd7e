#pragma once

#include <cstdint>

namespace ChartLib {

class ChartModel;
struct BarValues;

// A value of a series and the first data row that holds it; row -1: no finite value.
struct RowValue {
    double value = 0;
    std::int64_t row = -1;
};

struct SeriesExtremes {
    RowValue smallest;
    RowValue largest;
};

// The smallest and largest finite value of `series` over data rows [first, last]. Whole
// blocks of the values pass answer for the rows they hold, so the cost is about the blocks
// in the range plus two blocks of values, not the rows; series without blocks are read row
// by row.
SeriesExtremes extremesIn(const ChartModel& model, const BarValues& values, int series,
                          std::int64_t first, std::int64_t last);

}  // namespace ChartLib
