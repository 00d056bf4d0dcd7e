#pragma once

#include <QRectF>

#include "chartlib/layout/chart_geometry.h"
#include "chartlib/text/text_metrics.h"

namespace ChartLib {

class ChartModel;
class PieValues;

// The pie of data row 0 in `free`: its caption (the row's label) on top; the circle in the
// middle; one slice per series with a non-negative finite value, the first from 12 o'clock,
// clockwise, slivers under a pixel merged; the share labels around it on their ring with their
// leaders (see fitShareLabels: the radius showing the most labels, the largest of those, down to
// a quarter of `client`'s smaller side); and, when labels are left out (the smallest slices'
// first), a note at the bottom right saying how many. The circle with its labels stands in the
// middle of `free` across; `block` bounds it with its texts. A total of 0 gives the circle alone
// with a note saying there is nothing to draw. `values` is PieValues::scan of `model`: the
// values are not read again but for the labels tried, so the cost follows the slices drawn and
// the labels, not the series.
PieGeometry layoutPie(const ChartModel& model, const PieValues& values, const QRectF& free,
                      const QRectF& client, const TextMetrics& metrics);

}  // namespace ChartLib
