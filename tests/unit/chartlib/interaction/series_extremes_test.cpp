/*
 * Checks extremesIn against a brute-force scan. A model with many rows and scattered NaNs is
 * scanned into bar values. For each row range, the test finds the smallest and largest finite
 * values, and the first rows that hold them, by reading every row. It then compares these with
 * what extremesIn returns for series 0.
 */
#include "chartlib/interaction/series_extremes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "chartlib/model/chart_model.h"
#include "chartlib/values/bar_values.h"

namespace ChartLib {
namespace {

// 100,000 rows, so that the values pass keeps blocks of several rows; repeated values, so
// that the first row holding an extreme is told from later ones; a NaN now and then.
ChartModel manyRows() {
    constexpr int kRows = 100000;
    // Row 0 and column 0 of the data array stay unset. Each value goes to row + 1, column 1, which
    // the test reads back as model.value(row, 0).
    DataArray data(kRows + 1, 2);
    for (int row = 0; row < kRows; ++row) {
        // Every row 7 more than a multiple of 1013 is NaN. The others are (row·7919 mod 5003) −
        // 2500, a value in [−2500, 2502] that recurs many times. For example, row 1 gives 2916 −
        // 2500 = 416. The largest product, about 7.9·10⁸, still fits an int.
        const double value = row % 1013 == 7 ? std::numeric_limits<double>::quiet_NaN()
                                             : double((row * 7919) % 5003) - 2500;
        data.setNumber(row + 1, 1, value);
    }
    ChartModel model;
    model.setChartData(std::move(data));
    return model;
}

TEST(ExtremesIn, AgreesWithReadingEveryRowOfTheRange) {
    const ChartModel model = manyRows();
    const BarValues values = scanBarValues(model);
    ASSERT_EQ(values.series.size(), 1u);
    // Blocks of more than one row make the ranges below start and end inside blocks, not only on
    // block edges.
    ASSERT_GT(values.series[0].blockSize(), 1);
    const std::pair<std::int64_t, std::int64_t> ranges[] = {
        {0, 0}, {0, 99999}, {3, 4}, {5, 700}, {1234, 5678}, {99990, 99999}, {7, 7}, {50, 40}};
    for (const auto& [first, last] : ranges) {
        SCOPED_TRACE(testing::Message() << first << "-" << last);
        // The loop treats a negative row as no finite value found yet.
        RowValue low;
        RowValue high;
        for (std::int64_t row = first; row <= last; ++row) {
            const double v = *model.value(static_cast<int>(row), 0);
            if (!std::isfinite(v)) {
                continue;
            }
            // Strict comparisons keep the first row holding an extreme when the same value repeats
            // later.
            if (low.row < 0 || v < low.value) {
                low = {v, row};
            }
            if (high.row < 0 || v > high.value) {
                high = {v, row};
            }
        }
        const SeriesExtremes found = extremesIn(model, values, 0, first, last);
        EXPECT_EQ(found.smallest.row, low.row);
        EXPECT_EQ(found.largest.row, high.row);
        // Values are compared only when the range held a finite value; otherwise only the rows are
        // checked.
        if (low.row >= 0) {
            EXPECT_EQ(found.smallest.value, low.value);
            EXPECT_EQ(found.largest.value, high.value);
        }
    }
}

}  // namespace
}  // namespace ChartLib
