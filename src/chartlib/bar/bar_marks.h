#pragma once

#include <QRectF>

#include <cstdint>
#include <optional>
#include <vector>

#include "chartlib/axis/value_scale.h"
#include "chartlib/layout/chart_geometry.h"
#include "chartlib/values/bar_values.h"

namespace ChartLib {

class ChartModel;

// Where the bars of a category lie: categories side by side over the plot, each with a gap of a
// tenth of its width on both sides, the series' bars side by side in between.
struct BarSlots {
    double categoryWidth = 0;
    double padding = 0;
    double barWidth = 0;

    double barLeft(std::int64_t row, int series) const {
        return static_cast<double>(row) * categoryWidth + padding + series * barWidth;
    }
};
BarSlots barSlotsFor(std::int64_t rows, int series, double plotWidth);

// The marks of every bar over `plot`, from zero to its value as `scale` maps it (negative
// values go down), in draw order; empty and non-finite values draw nothing. While bars are a
// pixel wide or more each bar is one rectangle with edges on whole pixels; below that each
// pixel column shows per series the span of its bars (see column_envelope.h), and beyond
// kMaxLayeredSeries series one span for all, in the colour of its largest value. So the marks
// never outnumber the plot's pixel columns times kMaxLayeredSeries. `values` is what
// scanBarValues gave for `model`. Only the categories of `view` (every category when there is none)
// are laid out, side by side over the whole plot, exactly where a chart of those categories alone
// puts them; the marks cost the view's blocks and pixels, not the rows outside it.
std::vector<FilledRect> layoutBarMarks(const ChartModel& model, const BarValues& values,
                                       const QRectF& plot, const ValueScale& scale,
                                       std::optional<ViewRange> view = std::nullopt);

}  // namespace ChartLib
