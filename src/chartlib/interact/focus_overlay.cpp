/*
 * Fills an OverlayGeometry from a frame's geometry. addFocusOverlay outlines a focused category
 * rectangle or pie slice and, when given readout text, lays a padded box of lines beside an
 * anchor, placed by placeReadout. addSeriesOutline outlines every bar of one series, or its slice.
 * addViewPosition adds a box naming the groups in view among `total`, on the plot's top edge, when
 * only some rows are shown. Slices are looked up through drawnSliceOf; a result of -1 means the
 * series has no drawn slice, and then no outline is added.
 */
#include "chartlib/interact/focus_overlay.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

#include "chartlib/interact/hit_test.h"
#include "chartlib/layout/pie_slices.h"
#include "chartlib/layout/pie_values.h"
#include "chartlib/layout/text_fit.h"

namespace ChartLib {

using namespace Qt::StringLiterals;

namespace {

constexpr double kReadoutPadding = 4;
constexpr double kReadoutGap = 6;

// Also records the pie's centre and radius, which the overlay needs to draw the outlined slice
// shapes.
void outlineSlice(OverlayGeometry& overlay, const PieGeometry& pie, int index) {
    overlay.pieCenter = pie.center;
    overlay.pieRadius = pie.radius;
    overlay.outlinedSlices.push_back(pie.slices[static_cast<std::size_t>(index)]);
}

// Where the readout of a target points to: the bars of a category, the rim of a slice.
QRectF anchorOf(const ChartGeometry& geometry, const PieValues& values, const ChartTarget& focus) {
    // Every target kind other than a slice points at its own area.
    if (focus.kind != TargetKind::Slice) {
        return focus.area;
    }
    const int index = drawnSliceOf(geometry, values, static_cast<int>(focus.first));
    const PieGeometry& pie = geometry.pie;
    // A series with no drawn slice anchors to a 1×1 box at the pie's centre.
    if (index < 0) {
        return QRectF(pie.center, QSizeF(1, 1));
    }
    const FilledSlice& slice = pie.slices[static_cast<std::size_t>(index)];
    // The anchor is a 1×1 box at the rim, halfway through the slice's span: a slice starting at
    // 90° and spanning 60° anchors at 120°.
    const QPointF rim =
        pointOnCircle(pie.center, pie.radius, slice.startDegrees + slice.spanDegrees / 2);
    return QRectF(rim, QSizeF(1, 1));
}

void addReadout(OverlayGeometry& overlay, const QRectF& anchor, const QString& readout,
                const QRectF& bounds, const TextMetrics& metrics) {
    const QStringList lines = readout.split(u'\n');
    // The widest the text may be is the width of bounds less both paddings, and never less than
    // zero.
    const double maxText = std::max(0.0, bounds.width() - 2 * kReadoutPadding);
    double widest = 0;
    for (const QString& line : lines) {
        widest = std::max(widest, metrics.width(line));
    }
    const double lineHeight = metrics.lineHeight();
    // The width is the widest line rounded up and capped at maxText, plus padding: a widest line
    // of 83.2 px in 200 px bounds gives 84 + 8 = 92. The height is the number of lines times
    // lineHeight, plus 8.
    const QSizeF size(std::ceil(std::min(widest, maxText)) + 2 * kReadoutPadding,
                      static_cast<double>(lines.size()) * lineHeight + 2 * kReadoutPadding);
    overlay.readoutFrame = placeReadout(anchor, size, bounds);
    const double left = overlay.readoutFrame.left() + kReadoutPadding;
    const double textWidth = overlay.readoutFrame.width() - 2 * kReadoutPadding;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const double top =
            overlay.readoutFrame.top() + kReadoutPadding + static_cast<double>(i) * lineHeight;
        // Each line gets the whole text width and is cut by fitText, so a line wider than the
        // capped box is shortened rather than overflowing it.
        overlay.readoutLines.push_back({QRectF(left, top, textWidth, lineHeight),
                                        fitText(lines[i], textWidth, metrics),
                                        Qt::AlignLeft | Qt::AlignVCenter, TextRole::Note});
    }
}

}  // namespace

QRectF placeReadout(const QRectF& anchor, QSizeF size, const QRectF& bounds) {
    // The box goes right of the anchor first, with a 6 px gap. For an anchor whose right edge is
    // at 300, a 92 px box and a bounds right edge at 380, 398 + 92 overflows, so the box moves to
    // the left of the anchor.
    double left = anchor.right() + kReadoutGap;
    if (left + size.width() > bounds.right()) {
        left = anchor.left() - kReadoutGap - size.width();
    }
    // When neither side fits, the box is pinned to the right edge of bounds, or to its left edge
    // when the box is wider than bounds.
    if (left < bounds.left()) {
        left = std::max(bounds.left(), bounds.right() - size.width());
    }
    // The upper clamp limit is never below bounds.top, so a box taller than bounds starts at the
    // top of bounds instead of crossing it.
    const double top = std::clamp(anchor.center().y() - size.height() / 2, bounds.top(),
                                  std::max(bounds.top(), bounds.bottom() - size.height()));
    // The position is rounded to whole pixels; the size is kept as given.
    return QRectF(QPointF(std::round(left), std::round(top)), size);
}

void addFocusOverlay(OverlayGeometry& overlay, const ChartGeometry& geometry,
                     const PieValues& values, const ChartTarget& focus, const QString& readout,
                     const TextMetrics& metrics) {
    // A category with an empty area, and any kind other than Category or Slice, ends here with
    // nothing added. A slice with no drawn slice gets no outline but still gets a readout,
    // anchored at the pie's centre.
    if (focus.kind == TargetKind::Category && !focus.area.isEmpty()) {
        overlay.outlinedRects.push_back(focus.area);
    } else if (focus.kind == TargetKind::Slice) {
        const int index = drawnSliceOf(geometry, values, static_cast<int>(focus.first));
        if (index >= 0) {
            outlineSlice(overlay, geometry.pie, index);
        }
    } else {
        return;
    }
    if (!readout.isEmpty()) {
        // The legend names the series the readout speaks of: keep it in sight.
        QRectF bounds = geometry.backdrop;
        // With a legend, the readout's bounds end 1 px left of the legend frame.
        if (!geometry.legend.frame.isEmpty()) {
            bounds.setRight(std::min(bounds.right(), geometry.legend.frame.left() - 1));
        }
        addReadout(overlay, anchorOf(geometry, values, focus), readout, bounds, metrics);
    }
}

void addSeriesOutline(OverlayGeometry& overlay, const ChartGeometry& geometry,
                      const PieValues& values, int series) {
    if (geometry.type == ChartType::Pie2d) {
        const int index = drawnSliceOf(geometry, values, series);
        if (index >= 0) {
            outlineSlice(overlay, geometry.pie, index);
        }
        return;
    }
    // On a bar chart each bar of the series is outlined on its own; there are none when the series
    // draws no bars.
    for (const FilledRect& bar : geometry.bar.bars) {
        if (bar.series == series) {
            overlay.outlinedRects.push_back(bar.rect);
        }
    }
}

void addViewPosition(OverlayGeometry& overlay, const BarGeometry& bars, std::int64_t total,
                     const TextMetrics& metrics) {
    // Nothing is added when the view is empty, shows `total` rows or more, or the plot has no
    // area.
    if (bars.view.count() <= 0 || bars.view.count() >= total || bars.plot.isEmpty()) {
        return;
    }
    // view.first and view.last are zero-based rows; they are shown one-based.
    const QString text =
        u"groups "_s + positionText(bars.view.first + 1, bars.view.last + 1, total);
    const double textWidth = std::min(std::ceil(metrics.width(text)),
                                      std::max(0.0, bars.plot.width() - 2 * kReadoutPadding));
    const QSizeF size(textWidth + 2 * kReadoutPadding, metrics.lineHeight() + 2 * kReadoutPadding);
    // The box is centred horizontally on the plot and straddles its top edge, half above and half
    // below.
    const QPointF topLeft(std::round(bars.plot.center().x() - size.width() / 2),
                          std::round(bars.plot.top() - size.height() / 2));
    overlay.positionFrame = QRectF(topLeft, size);
    overlay.position = {overlay.positionFrame.marginsRemoved(QMarginsF(
                            kReadoutPadding, kReadoutPadding, kReadoutPadding, kReadoutPadding)),
                        fitText(text, textWidth, metrics), Qt::AlignCenter, TextRole::Note};
}

}  // namespace ChartLib
