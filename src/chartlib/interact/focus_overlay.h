#pragma once

#include <QPointF>
#include <QRectF>
#include <QString>

#include <vector>

#include "chartlib/interact/chart_target.h"
#include "chartlib/layout/chart_geometry.h"
#include "chartlib/layout/text_metrics.h"

namespace ChartLib {

class PieValues;

// What the window draws over a frame for the user's pointer and keys: outlines around marks
// and a readout box. Empty unless the user acts, so the frame alone is what exports draw.
struct OverlayGeometry {
    std::vector<QRectF> outlinedRects;
    std::vector<FilledSlice> outlinedSlices;  // of the frame's pie
    QPointF pieCenter;
    double pieRadius = 0;
    QRectF readoutFrame;  // empty: no readout
    std::vector<TextBox> readoutLines;

    bool isEmpty() const {
        return outlinedRects.empty() && outlinedSlices.empty() && readoutFrame.isEmpty();
    }
};

// Outlines the focused group or slice of `geometry` and places `readout` (lines split at
// '\n') in a box beside it, inside the backdrop and left of the legend. Nothing for a target of
// another kind.
void addFocusOverlay(OverlayGeometry& overlay, const ChartGeometry& geometry,
                     const PieValues& values, const ChartTarget& focus, const QString& readout,
                     const TextMetrics& metrics);

// Outlines every bar of `series`, or its slice.
void addSeriesOutline(OverlayGeometry& overlay, const ChartGeometry& geometry,
                      const PieValues& values, int series);

// The box for `lines` beside `anchor`: right of it where it fits, else left, else at the
// right edge; vertically centred on it; always inside `bounds` as far as its size allows.
QRectF placeReadout(const QRectF& anchor, QSizeF size, const QRectF& bounds);

}  // namespace ChartLib
