#pragma once

#include <QRectF>
#include <QString>

#include <functional>

#include "chartlib/layout/chart_geometry.h"
#include "chartlib/text/text_metrics.h"

namespace ChartLib {

// The entries a legend lists; label(i) and fill(i) are read only for entries that are shown.
struct LegendSource {
    int count = 0;
    std::function<QString(int)> label;  // the text as drawn (see displayText)
    std::function<Fill(int)> fill;
    int firstEntry = 0;  // the first entry listed, for a legend scrolled down
};

struct LegendPlacement {
    LegendGeometry legend;
    QRectF rest;  // what is left of the free rectangle, to the legend's left
};

// Places the legend at the right of `free`, vertically centred, at most `maxWidth` wide: one
// entry per line (swatch, then label), from `firstEntry` on, flowing top to bottom into as
// many columns as fit, each column as wide as its widest entry (only a single column too wide
// for `maxWidth` has its labels cut with "…"). When entries are left after the last column,
// its last line says how many ("+N more"). `leftOut` counts every entry not listed, those
// before `firstEntry` too. Cost and memory follow the lines shown. With no entries, or no
// room for a single line, there is no legend and `rest` is `free`.
LegendPlacement placeLegend(const QRectF& free, double maxWidth, const LegendSource& source,
                            const TextMetrics& metrics);

}  // namespace ChartLib
