#pragma once

#include <QPointF>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

#include "chartlib/widget/chart.h"

namespace ChartLib::testing {

// One data row of a test table: its label and a value per series (nullopt = empty cell).
struct Row {
    QString label;
    std::vector<std::optional<double>> values;
};

// A chart widget of `size` holding `rows` under the series names `series`, values on the
// value axis in "#,###", as the viewer sets it up; a pie when `pie`.
std::unique_ptr<Chart> makeChart(const std::vector<QString>& series, const std::vector<Row>& rows,
                                 bool pie = false, QSize size = QSize(640, 400));

// The centre of the first bar drawn for `series` over data row `row`; a null point when there
// is none.
QPointF barCentre(const Chart& chart, int row, int series);

// A point inside the drawn slice of `series`, halfway out along its middle.
QPointF sliceMiddle(const Chart& chart, int series);

}  // namespace ChartLib::testing
