#include "chartlib/paint/overlay_painter.h"

#include <QPainter>
#include <QPainterPath>

#include <span>

#include "chartlib/interaction/focus_overlay.h"
#include "chartlib/paint/shape_painter.h"

namespace ChartLib {

namespace {

const QColor kOutlineDark(0, 0, 0);
const QColor kOutlineLight(255, 255, 255);
const QColor kReadoutFill(255, 255, 225);

QPen outlinePen(const QColor& color, double width) {
    QPen pen(color, width);
    pen.setCosmetic(true);
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

// The path once wide and dark, then narrow and light on top: a light line between two dark
// ones, which stands out from any colour around it.
void strokeTwoTone(QPainter& painter, const QPainterPath& path) {
    painter.setBrush(Qt::NoBrush);
    painter.setPen(outlinePen(kOutlineDark, 3));
    painter.drawPath(path);
    painter.setPen(outlinePen(kOutlineLight, 1));
    painter.drawPath(path);
}

QPainterPath slicePath(const OverlayGeometry& overlay, const FilledSlice& slice) {
    const double r = overlay.pieRadius;
    const QRectF circle(overlay.pieCenter.x() - r, overlay.pieCenter.y() - r, 2 * r, 2 * r);
    QPainterPath path(overlay.pieCenter);
    // Qt counts degrees anticlockwise from 3 o'clock.
    path.arcTo(circle, 90 - slice.startDegrees, -slice.spanDegrees);
    path.closeSubpath();
    return path;
}

// A framed box of text over the frame: a readout or the view's position.
void drawNote(QPainter& painter, const QRectF& frame, std::span<const TextBox> lines) {
    if (frame.isEmpty()) {
        return;
    }
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(outlinePen(kOutlineDark, 1));
    painter.setBrush(kReadoutFill);
    painter.drawRect(frame);
    ShapePainter shapes(painter);
    for (const TextBox& line : lines) {
        shapes.drawText(line);
    }
}

}  // namespace

void paintOverlay(QPainter& painter, const OverlayGeometry& overlay) {
    if (overlay.isEmpty()) {
        return;
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    QPainterPath rects;
    for (const QRectF& rect : overlay.outlinedRects) {
        rects.addRect(rect.adjusted(-1, -1, 0, 0));
    }
    strokeTwoTone(painter, rects);
    painter.setRenderHint(QPainter::Antialiasing, true);
    for (const FilledSlice& slice : overlay.outlinedSlices) {
        strokeTwoTone(painter, slicePath(overlay, slice));
    }
    drawNote(painter, overlay.positionFrame, std::span(&overlay.position, 1));
    drawNote(painter, overlay.readoutFrame, overlay.readoutLines);
    painter.restore();
}

}  // namespace ChartLib
