/*
 * Finds what a point of the widget is on. hitTest tries the legend, then texts drawn cut short,
 * then the pie or the bar plot, so a legend entry or a cut label wins over a mark beneath it.
 * categoryTarget and sliceTarget build the same targets from a row or series for keyboard focus,
 * and drawnSliceOf maps a series to the index of the slice it is drawn in. Bar hits work in slots,
 * which are places across the plot counted from view.first; when categories are under a pixel
 * wide, one hit covers every category centred in the pointer's pixel column. Pie lookups rely on
 * pie.slices being ordered by startDegrees, which the upper_bound searches use.
 */
#include "chartlib/interaction/hit_test.h"

#include <QLineF>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "chartlib/bar/bar_marks.h"
#include "chartlib/format/number_format.h"
#include "chartlib/layout/chart_geometry.h"
#include "chartlib/model/chart_model.h"
#include "chartlib/pie/pie_slices.h"
#include "chartlib/text/display_text.h"
#include "chartlib/values/chart_values.h"

namespace ChartLib {

namespace {

// How far from a bar, or from the zero line, the pointer still counts as on it.
constexpr double kReach = 3;
// isCut looks for this character anywhere in a drawn text.
const QChar kEllipsis(0x2026);

// Cut at the end, or in the middle where labels would otherwise read alike.
bool isCut(const TextBox& box) {
    return box.text.contains(kEllipsis);
}

ChartTarget textTarget(const TextBox& box, const QString& whole) {
    // No target results when the whole text is unknown or matches what is drawn, so an uncut text
    // never yields a CutText.
    if (whole.isEmpty() || whole == box.text) {
        return {};
    }
    return {TargetKind::CutText, -1, -1, whole, box.box};
}

ChartTarget legendHit(const LegendGeometry& legend, const ChartModel& model, QPointF point) {
    if (!legend.frame.contains(point)) {
        return {};
    }
    // Labels and swatches are paired by index; an entry's hit area is the label box united with
    // its swatch, where one exists.
    for (std::size_t i = 0; i < legend.labels.size(); ++i) {
        const TextBox& label = legend.labels[i];
        QRectF line = label.box;
        if (i < legend.swatches.size()) {
            line = line.united(legend.swatches[i].rect);
        }
        if (line.contains(point)) {
            // A label that names its series uses it; otherwise the series is the label's place
            // after legend.first (first 8, i 2 gives series 10). Series at or past the model's
            // count give no hit.
            const int series =
                label.series >= 0 ? label.series : legend.first + static_cast<int>(i);
            if (series < model.seriesCount()) {
                return {TargetKind::LegendEntry, series, series, {}, line};
            }
        }
    }
    return {};
}

BarSlots slotsOf(const BarGeometry& bars, const ChartModel& model) {
    return barSlotsFor(bars.view.count(), model.seriesCount(), bars.plot.width());
}

// The row a category label stands under: its own when it names it, else the one at its
// centre.
std::int64_t rowOfLabel(const TextBox& label, const BarGeometry& bars, const BarSlots& slots) {
    if (label.row >= 0) {
        return label.row;
    }
    // For example, with the plot's left edge at 100, categoryWidth 20 and the label centred at x
    // 155, floor(55 / 20) = 2, so the row is view.first + 2.
    return bars.view.first +
           static_cast<std::int64_t>(
               std::floor((label.box.center().x() - bars.plot.left()) / slots.categoryWidth));
}

// The share text of `series` whole, as its percent format writes it.
QString wholeShare(const ChartModel& model, const PieValues& values, int series) {
    // A pie's values come from row 0. The share is value × scale / total; `!(total > 0)` also
    // turns away a NaN total.
    const std::optional<double> value =
        model.rowCount() > 0 ? model.value(0, series) : std::nullopt;
    if (!value || !(values.total() > 0)) {
        return {};
    }
    return displayText(formatNumber(*value * values.scale() / values.total(),
                                    parseNumberFormat(model.percentFormat(series))));
}

ChartTarget cutTextHit(const ChartGeometry& geometry, const ChartModel& model,
                       const PieValues& values, QPointF point) {
    // Category labels are tested against the polygon from drawnCorners rather than their box, with
    // the odd-even fill rule. The categoryWidth check guards the division in rowOfLabel.
    if (geometry.type == ChartType::Bar2d) {
        const BarSlots slots = slotsOf(geometry.bar, model);
        for (const TextBox& label : geometry.bar.categoryLabels) {
            if (drawnCorners(label).containsPoint(point, Qt::OddEvenFill) && isCut(label) &&
                slots.categoryWidth > 0) {
                const std::int64_t row = rowOfLabel(label, geometry.bar, slots);
                if (row >= 0 && row < model.rowCount()) {
                    return textTarget(label, displayText(model.rowLabel(static_cast<int>(row))));
                }
            }
        }
        return {};
    }
    // On a pie, share labels are tested first, then the caption, whose whole text is the label of
    // row 0.
    for (const PieLabel& label : geometry.pie.labels) {
        if (label.text.box.contains(point) && isCut(label.text) && label.series >= 0) {
            return textTarget(label.text, wholeShare(model, values, label.series));
        }
    }
    const TextBox& caption = geometry.pie.caption;
    if (caption.box.contains(point) && isCut(caption) && model.rowCount() > 0) {
        return textTarget(caption, displayText(model.rowLabel(0)));
    }
    return {};
}

// The slots (places across the plot, 0 at its left) [first, last] of the categories centred
// in the plot's pixel column under `x`; when categories are a pixel wide or more, the one
// category under `x`.
std::pair<std::int64_t, std::int64_t> slotsAt(double x, const BarGeometry& bars,
                                              const BarSlots& slots) {
    const double offset = x - bars.plot.left();
    const std::int64_t under = static_cast<std::int64_t>(std::floor(offset / slots.categoryWidth));
    // When bars are a pixel wide or more, only the category under x counts.
    if (slots.barWidth >= 1) {
        return {under, under};
    }
    // For narrow categories the hit is every slot whose centre, (slot + 0.5) × categoryWidth, lies
    // in the pixel column [column, column + 1). With width 0.25 and an offset of 10.3, the column
    // is 10, first = ceil(40 − 0.5) = 40, last = ceil(44 − 0.5) − 1 = 43, giving slots 40–43.
    const double column = std::floor(offset);
    const auto first = static_cast<std::int64_t>(std::ceil(column / slots.categoryWidth - 0.5));
    const auto last =
        static_cast<std::int64_t>(std::ceil((column + 1) / slots.categoryWidth - 0.5)) - 1;
    // When no category's centre falls in the column, the hit falls back to the one category under
    // x.
    if (last < first) {
        return {under, under};
    }
    return {std::max<std::int64_t>(first, 0), std::min(last, bars.view.count() - 1)};
}

double zeroLineY(const BarGeometry& bars) {
    // With two or more axis lines, the start y of the second is taken as the zero line; otherwise
    // the plot's bottom is used.
    return bars.axisLines.size() > 1 ? bars.axisLines[1].y1() : bars.plot.bottom();
}

// The bars drawn over [left, right), united; empty when there are none.
QRectF barsWithin(const BarGeometry& bars, double left, double right) {
    QRectF united;
    for (const FilledRect& bar : bars.bars) {
        // The span is half-open, so a bar that only touches left or right is left out.
        if (bar.rect.right() > left && bar.rect.left() < right) {
            united = united.isNull() ? bar.rect : united.united(bar.rect);
        }
    }
    return united;
}

// The x span of rows [first, last] in view: the categories' own, or their pixel column when
// narrower.
std::pair<double, double> spanOfRows(const BarGeometry& bars, const BarSlots& slots,
                                     std::int64_t first, std::int64_t last) {
    const auto slot = [&](std::int64_t row) { return static_cast<double>(row - bars.view.first); };
    double left = bars.plot.left() + slot(first) * slots.categoryWidth;
    double right = bars.plot.left() + slot(last + 1) * slots.categoryWidth;
    // For narrow categories, left is the pixel column holding the first category's centre and
    // right is one past the column holding the last's, at least one pixel wide. Width 0.25, rows
    // 40–43 and view.first 0 give left floor(10.125) = 10 and right floor(10.875) + 1 = 11.
    if (slots.barWidth < 1) {
        left = std::floor(left + slots.categoryWidth / 2);
        right = std::max(left + 1, std::floor(right - slots.categoryWidth / 2) + 1);
    }
    return {left, right};
}

QRectF categoryArea(const BarGeometry& bars, const BarSlots& slots, std::int64_t first,
                    std::int64_t last) {
    const auto [left, right] = spanOfRows(bars, slots, first, last);
    const double zero = zeroLineY(bars);
    QRectF area = barsWithin(bars, left, right);
    // A 2 px band about the zero line is always included, so a category with no bars, or bars of
    // zero height, still has an area to hit and to outline.
    const QRectF zeroBand(left, zero - 1, right - left, 2);
    return area.isNull() ? zeroBand : area.united(zeroBand);
}

ChartTarget barHit(const ChartGeometry& geometry, const ChartModel& model, QPointF point) {
    const BarGeometry& bars = geometry.bar;
    const BarSlots slots = slotsOf(bars, model);
    // The point must lie in the plot grown by kReach above and below, and strictly left of its
    // right edge. `!(categoryWidth > 0)` also turns away NaN and guards the divisions in slotsAt.
    if (!(slots.categoryWidth > 0) || !bars.plot.adjusted(0, -kReach, 0, kReach).contains(point) ||
        point.x() >= bars.plot.right()) {
        return {};
    }
    const auto [firstSlot, lastSlot] = slotsAt(point.x(), bars, slots);
    // Slots outside the view, or an empty range, give no target.
    if (firstSlot < 0 || firstSlot >= bars.view.count() || lastSlot < firstSlot) {
        return {};
    }
    const std::int64_t first = bars.view.first + firstSlot;
    const std::int64_t last = bars.view.first + lastSlot;
    const QRectF area = categoryArea(bars, slots, first, last);
    // The vertical test is against the category's own area with kReach to spare, not the whole
    // plot height.
    if (point.y() < area.top() - kReach || point.y() > area.bottom() + kReach) {
        return {};
    }
    return {TargetKind::Category, first, last, {}, area};
}

double degreesAt(const PieGeometry& pie, QPointF point) {
    // The angle is measured clockwise from twelve o'clock with y pointing down: a point right of
    // the centre gives 90°, one below it 180°. Negative results wrap into [0, 360).
    const double degrees = std::atan2(point.x() - pie.center.x(), pie.center.y() - point.y()) *
                           180.0 / std::numbers::pi;
    return degrees < 0 ? degrees + 360 : degrees;
}

// The first and last series of drawn slice `index`.
std::pair<int, int> seriesOfSlice(const PieGeometry& pie, const PieValues& values,
                                  std::size_t index) {
    const double start = pie.slices[index].startDegrees;
    // The first series is the one firstWhere finds whose end angle lies past the slice's start.
    // The last is the one whose end reaches the next slice's start or, for the final slice, the
    // last series' end.
    const int first = values.firstWhere(0, [&](int s) { return values.endDegrees(s) > start; });
    if (index + 1 == pie.slices.size()) {
        const double end = values.endDegrees(values.seriesCount() - 1);
        return {first,
                values.firstWhere(first, [&](int s) { return values.endDegrees(s) >= end; })};
    }
    const double next = pie.slices[index + 1].startDegrees;
    return {first, values.firstWhere(first, [&](int s) { return values.endDegrees(s) >= next; })};
}

QRectF pieArea(const PieGeometry& pie) {
    return QRectF(pie.center.x() - pie.radius, pie.center.y() - pie.radius, 2 * pie.radius,
                  2 * pie.radius);
}

ChartTarget pieHit(const PieGeometry& pie, const PieValues& values, QPointF point) {
    // Nothing is hit beyond the radius, or when there is no radius or no slices.
    if (pie.radius <= 0 || pie.slices.empty() || QLineF(pie.center, point).length() > pie.radius) {
        return {};
    }
    const double degrees = degreesAt(pie, point);
    // upper_bound finds the first slice that starts after the angle, so the slice holding it is
    // the one before. An angle before the first start hits nothing.
    const auto after =
        std::upper_bound(pie.slices.begin(), pie.slices.end(), degrees,
                         [](double d, const FilledSlice& slice) { return d < slice.startDegrees; });
    if (after == pie.slices.begin()) {
        return {};
    }
    const auto index = static_cast<std::size_t>(after - pie.slices.begin() - 1);
    const auto [first, last] = seriesOfSlice(pie, values, index);
    // A first series at or past seriesCount gives no target.
    if (first >= values.seriesCount()) {
        return {};
    }
    // A slice that holds one series is a Slice; one merged from several is a Sliver covering all
    // of them.
    if (first == last) {
        return {TargetKind::Slice, first, first, {}, pieArea(pie)};
    }
    return {TargetKind::Sliver, first, last, {}, pieArea(pie)};
}

}  // namespace

ChartTarget hitTest(const ChartGeometry& geometry, const ChartModel& model,
                    const ChartValues& values, QPointF point) {
    if (ChartTarget legend = legendHit(geometry.legend, model, point); !legend.isNone()) {
        return legend;
    }
    if (ChartTarget text = cutTextHit(geometry, model, values.pie, point); !text.isNone()) {
        return text;
    }
    if (geometry.type == ChartType::Pie2d) {
        return pieHit(geometry.pie, values.pie, point);
    }
    return barHit(geometry, model, point);
}

ChartTarget categoryTarget(const ChartGeometry& geometry, const ChartModel& model,
                           std::int64_t row) {
    const BarSlots slots = slotsOf(geometry.bar, model);
    // A row outside the model gives no target.
    if (row < 0 || row >= model.rowCount()) {
        return {};
    }
    // A row outside the view still gives a Category target, but with an empty area.
    const bool drawn = row >= geometry.bar.view.first && row <= geometry.bar.view.last;
    const QRectF area =
        drawn && slots.categoryWidth > 0 ? categoryArea(geometry.bar, slots, row, row) : QRectF();
    return {TargetKind::Category, row, row, {}, area};
}

int drawnSliceOf(const ChartGeometry& geometry, const PieValues& values, int series) {
    const PieGeometry& pie = geometry.pie;
    // A series whose span is zero, negative or NaN has no drawn slice.
    if (series < 0 || series >= values.seriesCount() || !(values.spanDegrees(series) > 0)) {
        return -1;
    }
    // The slice is found from the series' middle angle, so a series merged into a sliver maps to
    // that sliver's index.
    const double middle = values.midDegrees(series);
    const auto after =
        std::upper_bound(pie.slices.begin(), pie.slices.end(), middle,
                         [](double d, const FilledSlice& slice) { return d < slice.startDegrees; });
    return after == pie.slices.begin() ? -1 : static_cast<int>(after - pie.slices.begin() - 1);
}

ChartTarget sliceTarget(const ChartGeometry& geometry, const PieValues& values, int series) {
    if (series < 0 || series >= values.seriesCount()) {
        return {};
    }
    // The area is the whole pie when the series is drawn, and empty otherwise.
    const QRectF area =
        drawnSliceOf(geometry, values, series) >= 0 ? pieArea(geometry.pie) : QRectF();
    return {TargetKind::Slice, series, series, {}, area};
}

}  // namespace ChartLib
