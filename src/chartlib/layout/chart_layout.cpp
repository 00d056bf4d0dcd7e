/*
 * Builds the geometry of one frame. The area is made sane, then inset by a margin and snapped to
 * whole pixels. The legend takes its part of that content first. The remaining free rectangle goes
 * to the pie or bar layout, chosen by the model's chart type. A pie is then slid across, with the
 * legend, so the two sit side by side centred in the content. The helpers below only shift
 * geometry horizontally after layout.
 */
#include "chartlib/layout/chart_layout.h"

#include <algorithm>
#include <cmath>

#include "chartlib/bar/bar_layout.h"
#include "chartlib/layout/spacing.h"
#include "chartlib/legend/legend_layout.h"
#include "chartlib/model/chart_model.h"
#include "chartlib/pie/pie_layout.h"
#include "chartlib/text/display_text.h"

namespace ChartLib {

namespace {

// No side of the area is taken larger than this.
constexpr double kMaxSide = 65536;
// Category labels and the legend give up at most this much of the area's height and width.
constexpr double kMaxBandShare = 0.35;
constexpr double kMaxLegendShare = 0.35;
// Between a pie with its labels and the legend beside it, where there is room.
constexpr double kPieLegendGap = 16;

// NaN widths fail the >= tests. An infinite width passes and is cut to kMaxSide, so a rectangle at
// 0,0 sized inf × 300 becomes 65536 × 300.
QRectF sanitized(const QRectF& area) {
    const bool usable = std::isfinite(area.left()) && std::isfinite(area.top()) &&
                        area.width() >= 0 && area.height() >= 0;
    if (!usable) {
        return QRectF();
    }
    return QRectF(area.left(), area.top(), std::min(area.width(), kMaxSide),
                  std::min(area.height(), kMaxSide));
}

// The margin comes off, then edges snap inwards to whole pixels: left 10.3 becomes 11, and right
// 200.7 becomes 200. If the margin leaves nothing, the result is empty.
QRectF contentOf(const QRectF& area) {
    const QRectF inner = area.adjusted(kOuterMargin, kOuterMargin, -kOuterMargin, -kOuterMargin);
    if (!(inner.width() > 0) || !(inner.height() > 0)) {
        return QRectF();
    }
    const double left = std::ceil(inner.left());
    const double top = std::ceil(inner.top());
    return QRectF(left, top, std::floor(inner.right()) - left, std::floor(inner.bottom()) - top);
}

// The lambdas hold the model by reference, so the source must not outlive it.
LegendSource legendSourceOf(const ChartModel& model, int first) {
    return {model.seriesCount(),
            [&model](int series) { return displayText(model.seriesLabel(series), kMaxLabelUnits); },
            [&model](int series) { return seriesFill(model, series); }, first};
}

void translate(TextBox& text, double dx) {
    text.box.translate(dx, 0);
}

// Slices are angles about the centre, so moving the centre moves them; every other positioned part
// is shifted by hand.
void translatePie(PieGeometry& pie, double dx) {
    pie.center.rx() += dx;
    pie.block.translate(dx, 0);
    for (PieLabel& label : pie.labels) {
        translate(label.text, dx);
        label.leader.translate(dx, 0);
    }
    translate(pie.caption, dx);
    translate(pie.more, dx);
    translate(pie.nothingToDraw, dx);
}

void translateLegend(LegendGeometry& legend, double dx) {
    legend.frame.translate(dx, 0);
    for (FilledRect& swatch : legend.swatches) {
        swatch.rect.translate(dx, 0);
    }
    for (TextBox& label : legend.labels) {
        translate(label, dx);
    }
    translate(legend.more, dx);
}

// Moves the pie's block and the legend together, the legend just beside the block, both
// centred in `content` across. Whole pixels, so that the circle's centre stays on one.
void placePieBesideLegend(PieGeometry& pie, LegendGeometry& legend, const QRectF& content) {
    const double legendWidth = legend.frame.isEmpty() ? 0 : legend.frame.width();
    // The gap shrinks to what is spare. Example: content 600, legend 150 and block 440 give 10
    // rather than 16.
    const double gap =
        legendWidth > 0
            ? std::clamp(content.width() - legendWidth - pie.block.width(), 0.0, kPieLegendGap)
            : 0;
    const double across = pie.block.width() + gap + legendWidth;
    // The start that centres block, gap and legend together, never left of the content.
    const double left = std::max(content.left() + (content.width() - across) / 2, content.left());
    // Floored so a whole-pixel centre stays whole.
    const double dx = std::floor(left - pie.block.left());
    translatePie(pie, dx);
    if (legendWidth > 0) {
        // The legend follows the moved block; min keeps its right edge inside the content.
        const double legendLeft = std::ceil(pie.block.right() + gap);
        translateLegend(legend,
                        std::min(legendLeft, content.right() - legendWidth) - legend.frame.left());
    }
}

}  // namespace

ChartGeometry layoutChart(const ChartModel& model, const QRectF& area, const TextMetrics& metrics) {
    return layoutChart(model, scanChartValues(model), area, metrics);
}

ChartGeometry layoutChart(const ChartModel& model, const ChartValues& values, const QRectF& area,
                          const TextMetrics& metrics, int legendFirst,
                          const std::optional<ViewRange>& view) {
    ChartGeometry geometry;
    // The backdrop is the sanitized area, and the content sits within it.
    geometry.backdrop = sanitized(area);
    geometry.type = model.chartType();
    const QRectF content = contentOf(geometry.backdrop);
    QRectF free = content;
    if (free.isEmpty()) {
        return geometry;
    }
    // The legend is placed before the chart, so the chart gets only what the legend leaves. It may
    // take up to the floor of 35% of the backdrop's width.
    if (model.showLegend()) {
        LegendPlacement placed =
            placeLegend(free, std::floor(kMaxLegendShare * geometry.backdrop.width()),
                        legendSourceOf(model, legendFirst), metrics);
        geometry.legend = std::move(placed.legend);
        free = placed.rest;
    }
    if (geometry.type == ChartType::Pie2d) {
        // The pie also gets the backdrop, besides the free rectangle.
        geometry.pie = layoutPie(model, values.pie, free, geometry.backdrop, metrics);
        placePieBesideLegend(geometry.pie, geometry.legend, content);
    } else {
        // The bar layout gets the floor of 35% of the backdrop's height as its label band limit,
        // and the view.
        geometry.bar =
            layoutBars(model, values.bar, free,
                       std::floor(kMaxBandShare * geometry.backdrop.height()), metrics, view);
    }
    return geometry;
}

}  // namespace ChartLib
