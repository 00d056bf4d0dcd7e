#pragma once

#include <QRectF>

#include <optional>

#include "chartlib/layout/chart_geometry.h"
#include "chartlib/text/text_metrics.h"
#include "chartlib/values/chart_values.h"
#include "chartlib/values/view_range.h"

namespace ChartLib {

class ChartModel;

// The whole frame for `area` (logical pixels): the backdrop fills it; inside a margin the
// legend (when shown) takes the right, and the bar or pie chart the rest; a pie with its labels
// then stands just left of the legend, the two centred together. Pure: reads the
// model and measures text, draws nothing. Any area is accepted: a non-finite or negative one
// counts as empty, a huge one is held to 65,536 pixels a side.
// `values` is what scanChartValues gave for `model` (the one pass over the values, made once
// per data); the overload without it makes that pass itself. `legendFirst` is the first legend
// entry listed once the user scrolled the legend (0: the picture every export draws).
// `view`: the categories a bar chart shows (held to its categories; none: every category). The
// legend stays the same; a pie ignores it.
ChartGeometry layoutChart(const ChartModel& model, const ChartValues& values, const QRectF& area,
                          const TextMetrics& metrics, int legendFirst = 0,
                          const std::optional<ViewRange>& view = std::nullopt);
ChartGeometry layoutChart(const ChartModel& model, const QRectF& area, const TextMetrics& metrics);

}  // namespace ChartLib
