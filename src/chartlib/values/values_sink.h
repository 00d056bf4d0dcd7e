#pragma once

#include <array>

#include "chartlib/model/chart_codes.h"
#include "chartlib/values/chart_values.h"

namespace ChartLib {

// Where a loader hands the values of a chart's records over while it places them, so that the
// values pass is made as the file is read, not by reading the table again. Records come in
// order from 0, each once; any other order leaves the pass to be made from the table.
class ValuesSink {
public:
    ValuesSink() = default;
    // For `records` records of a chart of `type`: the data rows of a bar chart, of
    // `seriesCount` values each, or the series of a pie. Throws std::bad_alloc.
    ValuesSink(ChartType type, int records, int seriesCount);

    // Record `index`'s values: the first `seriesCount` of a bar chart's, a pie's first. Inline:
    // a loader calls it for each of a million records.
    void add(int index, double value1, double value2) {
        if (type_ == ChartType::Bar2d) {
            addRow(index, value1, value2);
        } else {
            addSeries(index, value1);
        }
    }
    // The same for a loader that knows the chart type: a bar chart's data row...
    void addRow(int row, double value1, double value2) {
        scan_.bar.add(row, std::array{value1, value2});
    }
    // ...or a pie's series, a run of them at a time: valueOf(series) each.
    void addSeries(int series, double value) { scan_.pie.add(series, value); }
    template <class ValueOf>
    void addSeriesRun(int first, int count, ValueOf&& valueOf) {
        scan_.pie.addRun(first, count, valueOf);
    }

    // The pass for Chart::setChartData, records never added at the end taken as empty.
    ChartValueScan finish() &&;

private:
    ChartType type_ = ChartType::Bar2d;
    ChartValueScan scan_;
};

}  // namespace ChartLib
