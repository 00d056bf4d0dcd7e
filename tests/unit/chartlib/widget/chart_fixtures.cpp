/*
 * Builds chart widgets from small tables and finds points on what they draw, so tests can press
 * and hover by data position. makeChart fills a DataArray whose row 0 holds series names and
 * column 0 holds row labels, then sets the type, the legend and a "#,###" value-axis format.
 * barCentre and sliceMiddle read the widget's current geometry, so they follow any zoom already
 * applied.
 */
#include "chart_fixtures.h"

#include "chartlib/interact/hit_test.h"
#include "chartlib/layout/bar_marks.h"
#include "chartlib/layout/pie_slices.h"

namespace ChartLib::testing {

using namespace Qt::StringLiterals;

std::unique_ptr<Chart> makeChart(const std::vector<QString>& series, const std::vector<Row>& rows,
                                 bool pie, QSize size) {
    const int seriesCount = static_cast<int>(series.size());
    // One extra row for the series-name header and one extra column for the labels; for example, 4
    // rows of 2 series make a 5x3 array.
    DataArray data(static_cast<int>(rows.size()) + 1, seriesCount + 1);
    for (int s = 0; s < seriesCount; ++s) {
        data.setText(0, s + 1, series[static_cast<std::size_t>(s)].toStdU16String());
    }
    for (std::size_t row = 0; row < rows.size(); ++row) {
        const int r = static_cast<int>(row) + 1;
        data.setText(r, 0, rows[row].label.toStdU16String());
        for (int s = 0; s < seriesCount; ++s) {
            // A nullopt leaves the cell unset. Each row's values must have at least as many
            // entries as there are series.
            if (const auto value = rows[row].values[static_cast<std::size_t>(s)]) {
                data.setNumber(r, s + 1, *value);
            }
        }
    }
    auto chart = std::make_unique<Chart>();
    chart->resize(size);
    chart->setChartData(std::move(data));
    chart->setChartType(pie ? ChartType::Pie2d : ChartType::Bar2d);
    chart->setShowLegend(true);
    chart->Plot().Axis(AxisId::Value).Labels().Item(1).setFormat(u"#,###"_s);
    return chart;
}

QPointF barCentre(const Chart& chart, int row, int series) {
    const BarGeometry& bars = chart.chartGeometry().bar;
    const BarSlots slots =
        barSlotsFor(bars.view.count(), chart.model().seriesCount(), bars.plot.width());
    // Categories are equal-width slots counted from the first row in view, so row - view.first
    // gives the slot from the plot's left edge.
    const double left =
        bars.plot.left() + static_cast<double>(row - bars.view.first) * slots.categoryWidth;
    for (const FilledRect& bar : bars.bars) {
        if (bar.series == series && bar.rect.center().x() >= left &&
            bar.rect.center().x() < left + slots.categoryWidth) {
            return bar.rect.center();
        }
    }
    // A null point when no bar of that series is centred in the slot.
    return {};
}

QPointF sliceMiddle(const Chart& chart, int series) {
    const ChartGeometry& geometry = chart.chartGeometry();
    // Negative when the series has no drawn slice; otherwise an index into the drawn slices, not a
    // series index.
    const int index = drawnSliceOf(geometry, chart.chartValues().pie, series);
    if (index < 0) {
        return {};
    }
    const FilledSlice& slice = geometry.pie.slices[static_cast<std::size_t>(index)];
    // Half the radius along the middle angle lands inside the slice.
    return pointOnCircle(geometry.pie.center, geometry.pie.radius / 2,
                         slice.startDegrees + slice.spanDegrees / 2);
}

}  // namespace ChartLib::testing
