#pragma once

#include <QBrush>
#include <QHash>
#include <QPainter>
#include <QPainterPath>

#include <array>
#include <deque>
#include <span>
#include <utility>

#include "chartlib/layout/chart_geometry.h"

namespace ChartLib {

// Draws the primitives of a ChartGeometry: each call draws exactly what it is given.
class ShapePainter {
public:
    explicit ShapePainter(QPainter& painter) : painter_(painter) {}

    // The fill colour (unless the brush is null) with the hatch over it.
    void fillRect(const QRectF& rect, const Fill& fill);
    // A slice of the circle around `center`, degrees clockwise from 12 o'clock. Its hatch is
    // drawn hard even when antialiasing is on.
    void fillSlice(const QPointF& center, double radius, const FilledSlice& slice);
    // Every slice of a pie, as fillSlice would draw each; hard-edged slices on a raster
    // device in one pass over the circle's pixels (SliceRaster).
    void fillSlices(const QPointF& center, double radius, std::span<const FilledSlice> slices);
    // A text in its box, turned with it and clipped to it; nothing for an empty text. A text of
    // several lines ("\n" between them) gives each line an even share of the box.
    void drawText(const TextBox& text);

private:
    void drawLines(const TextBox& text);
    // A patterned area drawn smooth: its ground smooth and its hatch hard (hatch dots are
    // whole pixels anyway), since a smooth texture fill costs a round trip to the raster
    // engine's threads every few rows.
    void fillSmoothHatched(const QPainterPath& path, const Fill& fill, int spansPerRow);
    // painter_.fillPath, in bands where that saves the raster engine's threads a round trip;
    // `spansPerRow`: the most spans a device row of the path's hard-edged fill has.
    void fillPath(const QPainterPath& path, const QBrush& brush, int spansPerRow);
    // The brush of a fill: its colour, or a tile of the hatch over the colour, so that a
    // patterned area takes one fill rather than two.
    QBrush brushOf(const Fill& fill);
    // Whether hard-edged slices can be drawn as one image of the device's own pixels.
    bool slicesAsImage() const;
    // Draws the slices so; false, having drawn nothing, when memory for that is missing.
    bool fillSlicesAsImage(const QPointF& center, double radius,
                           std::span<const FilledSlice> slices);
    // The 8 x 8 premultiplied pixels brushOf(fill) lays, added to `tiles` once per fill
    // (`tileIndex`); null when the fill draws nothing.
    static const QRgb* tileOf(const Fill& fill, std::deque<std::array<QRgb, 64>>& tiles,
                              QHash<std::pair<quint64, int>, const QRgb*>& tileIndex);
    // What tells fills apart: a plain colour, or the colour and ink of a pattern.
    static std::pair<quint64, int> fillKey(const Fill& fill);

    QPainter& painter_;
    // Made once per frame for each colour and ink (key) and pattern.
    QHash<std::pair<quint64, int>, QBrush> tiles_;
};

}  // namespace ChartLib
