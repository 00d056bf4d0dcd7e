#pragma once

#include <QRectF>
#include <QSizeF>

#include "chartlib/layout/chart_geometry.h"

namespace ChartLib {

// Where a box of `size` that tells of `anchor` (a bar, a category, a slice's rim, a legend
// entry) stands inside `bounds`: the nearest place to the anchor that covers none of the
// frame's bars, slices, texts or legend, nor the anchor. Where the frame has no such room, it
// stands beside the anchor (right, else left, else below, else above), never over it as far
// as `bounds` allows; and it is always inside `bounds` as far as its size allows. Costs what
// the frame's drawn parts cost, never the records.
QRectF placeBeside(QSizeF size, const QRectF& anchor, const ChartGeometry& geometry,
                   const QRectF& bounds);

}  // namespace ChartLib
