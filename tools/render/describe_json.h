#pragma once

#include <QString>

#include <optional>
#include <string>

#include "chartlib/values/view_range.h"

namespace ChartLib {
class ChartModel;
struct ChartGeometry;
}  // namespace ChartLib

namespace chartview {

// The chart as one JSON object: caption, chart type, legend, the data grid's labels, the
// axes' settings and every series with its values, brush and point label. Texts are the raw
// UTF-16 the chart holds, every code unit outside printable ASCII written as \uXXXX (so
// unpaired surrogates survive and the output is always valid UTF-8); numbers read back to the
// same double; NaN and infinities are the strings "NaN", "Infinity", "-Infinity"; an empty
// cell is null. Then where every text of `geometry` (the frame as drawn) went: "texts", each
// with its role, the string drawn, its 1-based series or data row (else null) and its drawn
// box's four corners (text's top left first, clockwise, turned with it); and "hidden", how
// many category labels, pie share labels and legend entries could not be shown. With a
// `view`, "view" gives the categories drawn, numbered from 1.
std::string describeChart(const ChartLib::ChartModel& model,
                          const ChartLib::ChartGeometry& geometry, const QString& caption,
                          const std::optional<ChartLib::ViewRange>& view = std::nullopt);

}  // namespace chartview
