/*
 * Fills an OverlayGeometry from a frame's geometry. addFocusOverlay outlines a focused category or
 * a drawn pie slice, then places a padded box of readout lines beside the anchor that
 * readoutAnchor gives. addSeriesOutline outlines every bar of a series, or its slice.
 * addViewPosition adds a translated "categories …" box on the plot's top edge when only some
 * categories are in view. Slices are looked up through drawnSliceOf; a result of -1 means the
 * series has no drawn slice, and then no outline is added.
 */
#include "chartlib/interaction/focus_overlay.h"

#include <QCoreApplication>
#include <QStringList>

#include <algorithm>
#include <cmath>

#include "chartlib/interaction/hit_test.h"
#include "chartlib/interaction/overlay_place.h"
#include "chartlib/pie/pie_slices.h"
#include "chartlib/text/text_fit.h"
#include "chartlib/values/pie_values.h"

namespace ChartLib {

namespace {

// The zoom box's words, in the user's language where Qt has them.
struct FocusOverlay {
    // Gives tr under the context FocusOverlay; it exists only for that.
    Q_DECLARE_TR_FUNCTIONS(FocusOverlay)
};

constexpr double kReadoutPadding = 4;

// Also records the pie's centre and radius, which the overlay needs to draw the outlined slice
// shapes.
void outlineSlice(OverlayGeometry& overlay, const PieGeometry& pie, int index) {
    overlay.pieCenter = pie.center;
    overlay.pieRadius = pie.radius;
    overlay.outlinedSlices.push_back(pie.slices[static_cast<std::size_t>(index)]);
}

}  // namespace

QRectF readoutAnchor(const ChartGeometry& geometry, const PieValues& values,
                     const ChartTarget& focus) {
    // Every target kind other than a slice stands beside its own area.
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
    // The anchor is a point on the rim, halfway through the slice's span: a slice starting at 90°
    // and spanning 60° anchors at 120°.
    const QPointF rim =
        pointOnCircle(pie.center, pie.radius, slice.startDegrees + slice.spanDegrees / 2);
    return QRectF(rim, QSizeF(1, 1));
}

namespace {

void addReadout(OverlayGeometry& overlay, const ChartGeometry& geometry, const QRectF& anchor,
                const QString& readout, const TextMetrics& metrics) {
    // The bounds here are the whole backdrop; placeBeside receives both the geometry and these
    // bounds to choose the spot.
    const QRectF& bounds = geometry.backdrop;
    const QStringList lines = readout.split(u'\n');
    const double maxText = std::max(0.0, bounds.width() - 2 * kReadoutPadding);
    double widest = 0;
    for (const QString& line : lines) {
        widest = std::max(widest, metrics.width(line));
    }
    const double lineHeight = metrics.lineHeight();
    // The width is the widest line rounded up and capped at the backdrop width less padding, plus
    // 8: a widest line of 83.2 px gives 92. The height is lines × lineHeight + 8.
    const QSizeF size(std::ceil(std::min(widest, maxText)) + 2 * kReadoutPadding,
                      static_cast<double>(lines.size()) * lineHeight + 2 * kReadoutPadding);
    overlay.readoutFrame = placeBeside(size, anchor, geometry, bounds);
    const double left = overlay.readoutFrame.left() + kReadoutPadding;
    const double textWidth = overlay.readoutFrame.width() - 2 * kReadoutPadding;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const double top =
            overlay.readoutFrame.top() + kReadoutPadding + static_cast<double>(i) * lineHeight;
        // Each line gets the whole text width, and fitText shortens any line that is wider.
        overlay.readoutLines.push_back({QRectF(left, top, textWidth, lineHeight),
                                        fitText(lines[i], textWidth, metrics),
                                        Qt::AlignLeft | Qt::AlignVCenter, TextRole::Note});
    }
}

}  // namespace

void addFocusOverlay(OverlayGeometry& overlay, const ChartGeometry& geometry,
                     const PieValues& values, const ChartTarget& focus, const QString& readout,
                     const TextMetrics& metrics) {
    // A category with an empty area, or a kind other than Category or Slice, returns with nothing
    // added. A slice with no drawn slice still gets a readout, at the pie's centre.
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
        addReadout(overlay, geometry, readoutAnchor(geometry, values, focus), readout, metrics);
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
    // Nothing is added when the view is empty, holds `total` categories or more, or the plot has
    // no area.
    if (bars.view.count() <= 0 || bars.view.count() >= total || bars.plot.isEmpty()) {
        return;
    }
    // Rows are shown one-based: a view of rows 1000–1999 among 1,000,000 passes 1001 and 2000 to
    // positionText.
    const QString text = FocusOverlay::tr("categories %1")
                             .arg(positionText(bars.view.first + 1, bars.view.last + 1, total));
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
