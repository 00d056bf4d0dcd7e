#pragma once

#include <QRectF>

#include <optional>

#include "chartlib/layout/chart_geometry.h"
#include "chartlib/text/text_metrics.h"
#include "chartlib/values/bar_values.h"
#include "chartlib/values/view_range.h"

namespace ChartLib {

class ChartModel;

// The bar chart in `free`: the value axis on the left (nice ticks over every finite value and
// zero, in axis 1's label format), the category axis below in a band at most
// `maxBandHeight` tall, the plot with light grid lines and the bars. `values` is what
// scanBarValues gave for `model`: with it, all the layout makes is bounded by the pixels.
// Too small a rectangle gives an empty geometry. With a `view`, only its categories are shown:
// the value axis fits them and the category labels are theirs, as in a chart of those categories
// alone.
BarGeometry layoutBars(const ChartModel& model, const BarValues& values, const QRectF& free,
                       double maxBandHeight, const TextMetrics& metrics,
                       std::optional<ViewRange> view = std::nullopt);

}  // namespace ChartLib
