/*
 * Lays out a bar chart inside the free rectangle. Tick values are chosen from the scanned value
 * range, the plot's height and the value axis's label format, and one ValueScale maps values to y
 * for labels, lines and bars alike. The value axis is placed first and the category axis in what
 * it leaves. The plot takes the rest. If the plot is narrower or shorter than a pixel, the whole
 * geometry is empty.
 */
#include "chartlib/layout/bar_layout.h"

#include <cmath>

#include "chartlib/format/number_format.h"
#include "chartlib/layout/bar_marks.h"
#include "chartlib/layout/bar_values.h"
#include "chartlib/layout/display_text.h"
#include "chartlib/layout/nice_ticks.h"
#include "chartlib/layout/plot_area.h"
#include "chartlib/layout/spacing.h"
#include "chartlib/layout/value_axis.h"
#include "chartlib/layout/value_scale.h"
#include "chartlib/model/chart_model.h"

namespace ChartLib {

namespace {

// Adds one grid line across the plot at each tick. Axis lines are the vertical at the plot's left
// and a horizontal at value 0.
void addLines(BarGeometry& bars, const std::vector<double>& tickYs, const ValueScale& scale) {
    const QRectF& plot = bars.plot;
    for (const double y : tickYs) {
        bars.gridLines.emplace_back(plot.left(), y, plot.right(), y);
    }
    // The zero line is rounded to a whole pixel row.
    const double zero = std::round(scale.y(0));
    bars.axisLines.emplace_back(plot.left(), plot.top(), plot.left(), plot.bottom());
    bars.axisLines.emplace_back(plot.left(), zero, plot.right(), zero);
}

}  // namespace

BarGeometry layoutBars(const ChartModel& model, const BarValues& values, const QRectF& free,
                       const TextMetrics& metrics) {
    BarGeometry bars;
    // The negated tests also turn NaN sizes into an empty geometry.
    if (!(free.width() >= 1) || !(free.height() >= 1)) {
        return bars;
    }
    const ValueRange& range = values.range;
    const AxisSettings& axisSettings = model.axis(AxisId::Value);
    // The axis's label format feeds minimumTickStep, which niceTicks takes along with the plot
    // span's room for intervals.
    const NumberFormat format = parseNumberFormat(axisSettings.labelFormat);
    const PlotSpan span = plotSpanFor(free, metrics);
    const TickScale ticks =
        niceTicks(range.low, range.high, tickIntervalsFor(span.bottom - span.top, metrics),
                  minimumTickStep(format));
    // The scale spans the ticks' minimum and maximum, not the raw range, so labels, grid and bars
    // share one mapping.
    const ValueScale scale{ticks.minimum, ticks.maximum, span.top, span.bottom};

    ValueAxisPlacement valueAxis =
        placeValueAxis(free, ticks, scale, format, axisSettings.hidden, metrics);
    CategoryAxisPlacement categoryAxis = placeCategoryAxis(
        valueAxis.rest, model.rowCount(),
        [&](std::int64_t row) {
            // Row labels are cut to kMaxLabelUnits before the axis measures them; rows are
            // narrowed to int for the model.
            return displayText(model.rowLabel(static_cast<int>(row)), kMaxLabelUnits);
        },
        metrics);
    bars.plot = placePlot(categoryAxis.rest, metrics);
    // The plot set above is dropped with everything else when what remains is under a pixel.
    if (!(bars.plot.width() >= 1) || !(bars.plot.height() >= 1)) {
        return BarGeometry{};
    }
    // Labels and lines are moved in only once the plot is known to be usable.
    bars.valueLabels = std::move(valueAxis.axis.labels);
    bars.categoryLabels = std::move(categoryAxis.labels);
    addLines(bars, valueAxis.axis.tickYs, scale);
    bars.bars = layoutBarMarks(model, values, bars.plot, scale);
    return bars;
}

}  // namespace ChartLib
