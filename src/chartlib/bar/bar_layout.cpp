#include "chartlib/bar/bar_layout.h"

#include <QCoreApplication>

#include <cmath>

#include "chartlib/axis/nice_ticks.h"
#include "chartlib/axis/plot_area.h"
#include "chartlib/axis/value_axis.h"
#include "chartlib/axis/value_scale.h"
#include "chartlib/bar/bar_marks.h"
#include "chartlib/format/number_format.h"
#include "chartlib/layout/spacing.h"
#include "chartlib/model/chart_model.h"
#include "chartlib/text/display_text.h"
#include "chartlib/text/text_fit.h"
#include "chartlib/values/bar_values.h"

namespace ChartLib {

namespace {

// The bar chart's own words, in the user's language where Qt has them.
struct BarLayout {
    Q_DECLARE_TR_FUNCTIONS(BarLayout)
};

constexpr int kSettlingPasses = 3;
// The plot may move right by this share of its width to keep slanted labels whole.
constexpr double kMaxIndentShare = 0.25;

struct AxisLayout {
    ValueScale scale;
    ValueAxisPlacement valueAxis;
    CategoryLabelPlan plan;
};

TickScale noTicks() {
    TickScale ticks;
    ticks.count = 0;
    return ticks;
}

// The value axis of `range` for a plot over `free` less a category band `band` tall. With no
// value to draw the axis has no ticks: a lone tick would name a scale nothing uses.
AxisLayout layoutValueAxis(const ValueRange& range, const NumberFormat& format, bool hidden,
                           const QRectF& free, double band, const TextMetrics& metrics) {
    const PlotSpan span = plotSpanFor(free, band, metrics);
    const TickScale ticks =
        range.hasValues()
            ? niceTicks(range.low, range.high, tickIntervalsFor(span.bottom - span.top, metrics),
                        minimumTickStep(format))
            : noTicks();
    const ValueScale scale{ticks.minimum, ticks.maximum, span.top, span.bottom};
    return {scale, placeValueAxis(free, ticks, scale, format, hidden, metrics), {}};
}

void addLines(BarGeometry& bars, const std::vector<double>& tickYs, const ValueScale& scale) {
    const QRectF& plot = bars.plot;
    for (const double y : tickYs) {
        bars.gridLines.emplace_back(plot.left(), y, plot.right(), y);
    }
    const double zero = std::round(scale.y(0));
    bars.axisLines.emplace_back(plot.left(), plot.top(), plot.left(), plot.bottom());
    bars.axisLines.emplace_back(plot.left(), zero, plot.right(), zero);
}

// Says in the middle of the plot that no bar has anything to show.
TextBox nothingToDrawNote(const QRectF& plot, const TextMetrics& metrics) {
    const double width = plot.width() - 2 * kGap;
    const double line = metrics.lineHeight();
    if (!(width > 0) || plot.height() < line) {
        return {};
    }
    const QString text = fitText(
        BarLayout::tr("Nothing to draw: no bar has a finite non-zero value"), width, metrics);
    const double textWidth = metrics.width(text);
    return {
        QRectF(plot.center().x() - textWidth / 2, plot.center().y() - line / 2, textWidth, line),
        text, Qt::AlignCenter, TextRole::Note};
}

}  // namespace

BarGeometry layoutBars(const ChartModel& model, const BarValues& values, const QRectF& free,
                       double maxBandHeight, const TextMetrics& metrics,
                       std::optional<ViewRange> shown) {
    BarGeometry bars;
    if (!(free.width() >= 1) || !(free.height() >= 1)) {
        return bars;
    }
    const ViewRange view =
        shown ? clampedRange(*shown, model.rowCount()) : wholeRange(model.rowCount());
    const ValueRange range = barValueRangeOf(model, values, view);
    const AxisSettings& axisSettings = model.axis(AxisId::Value);
    const NumberFormat format = parseNumberFormat(axisSettings.labelFormat);
    const std::int64_t rows = view.count();
    CategoryTexts texts(
        [&](std::int64_t row) {
            return displayText(model.rowLabel(static_cast<int>(view.first + row)), kMaxLabelUnits);
        },
        metrics);
    // The band under the plot and the value axis beside it size each other: the ticks follow
    // the plot's height, the band the plot's width. A pass or two settles them.
    // Slanted labels may also move the plot (and the value axis with it) to the right.
    double band = levelBandHeight(metrics);
    double indent = 0;
    const double maxIndent = std::floor(free.width() * kMaxIndentShare);
    AxisLayout axis;
    for (int pass = 0; pass < kSettlingPasses; ++pass) {
        const QRectF indented = free.adjusted(indent, 0, 0, 0);
        axis = layoutValueAxis(range, format, axisSettings.hidden, indented, band, metrics);
        const CategoryBand wanted{
            axis.valueAxis.rest.left(), axis.valueAxis.rest.right(), free.left(), 0, maxBandHeight,
            maxIndent - indent};
        axis.plan = planCategoryLabels(rows, wanted, texts, metrics);
        if ((axis.plan.height <= band && axis.plan.indent <= 0) || pass + 1 == kSettlingPasses) {
            break;  // the last pass keeps its band: labels that do not fit it are cut
        }
        band = std::max(band, axis.plan.height);
        indent += axis.plan.indent;
    }
    CategoryAxisPlacement categoryAxis =
        placeCategoryAxis(axis.valueAxis.rest, free.left(), band, rows, axis.plan, texts, metrics);
    bars.plot = placePlot(categoryAxis.rest, metrics);
    if (!(bars.plot.width() >= 1) || !(bars.plot.height() >= 1)) {
        return BarGeometry{};
    }
    bars.view = view;
    bars.valueLabels = std::move(axis.valueAxis.axis.labels);
    bars.categoryLabels = std::move(categoryAxis.labels.boxes);
    for (TextBox& label : bars.categoryLabels) {
        if (label.row >= 0) {
            label.row += static_cast<int>(view.first);
        }
    }
    bars.categoryLabelsLeftOut = categoryAxis.labels.leftOut;
    addLines(bars, axis.valueAxis.axis.tickYs, axis.scale);
    bars.bars = layoutBarMarks(model, values, bars.plot, axis.scale, view);
    if (!range.hasValues()) {
        bars.nothingToDraw = nothingToDrawNote(bars.plot, metrics);
    }
    return bars;
}

}  // namespace ChartLib
