#pragma once

#include <QPointF>
#include <QRectF>
#include <QString>

#include <cstdint>
#include <vector>

#include "chartlib/interaction/chart_target.h"
#include "chartlib/layout/chart_geometry.h"
#include "chartlib/text/text_metrics.h"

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
    QRectF positionFrame;  // empty: the whole chart is in view, or the user did not zoom
    TextBox position;

    bool isEmpty() const {
        return outlinedRects.empty() && outlinedSlices.empty() && readoutFrame.isEmpty() &&
               positionFrame.isEmpty();
    }
};

// Outlines the focused category or slice of `geometry` and places `readout` (lines split at
// '\n') in a box beside it (see placeBeside), inside the backdrop. Nothing for a target of
// another kind.
void addFocusOverlay(OverlayGeometry& overlay, const ChartGeometry& geometry,
                     const PieValues& values, const ChartTarget& focus, const QString& readout,
                     const TextMetrics& metrics);

// What a readout or tooltip of `target` stands beside: the area of a category, bar or legend
// entry, a point on the rim of a slice.
QRectF readoutAnchor(const ChartGeometry& geometry, const PieValues& values,
                     const ChartTarget& target);

// Outlines every bar of `series`, or its slice.
void addSeriesOutline(OverlayGeometry& overlay, const ChartGeometry& geometry,
                      const PieValues& values, int series);

// Says where the view of a zoomed bar chart stands among its `total` categories ("categories
// 1,001–2,000 of 1,000,000") in a box over the middle of the plot's top edge, where it covers
// no text of the frame. Nothing while every category is in view.
void addViewPosition(OverlayGeometry& overlay, const BarGeometry& bars, std::int64_t total,
                     const TextMetrics& metrics);

}  // namespace ChartLib
