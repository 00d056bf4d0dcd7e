#pragma once

#include <QRectF>

#include <cstdint>

#include "chartlib/axis/category_labels.h"
#include "chartlib/text/text_metrics.h"

namespace ChartLib {

// The top and bottom of the plot that placeCategoryAxis and placePlot will leave of `free`
// with a category band `bandHeight` tall, known before the value axis is placed, so that its
// ticks can be chosen first.
struct PlotSpan {
    double top = 0;
    double bottom = 0;
};
PlotSpan plotSpanFor(const QRectF& free, double bandHeight, const TextMetrics& metrics);

// The band that one line of level labels takes: a gap, then the line.
double levelBandHeight(const TextMetrics& metrics);

struct CategoryAxisPlacement {
    QRectF strip;  // under the plot: the band the labels hang in
    CategoryLabels labels;
    QRectF rest;  // above the strip
};

// The category axis at the bottom of `free`, in a band `bandHeight` tall (all of `free` at
// most): the labels of `plan` over the width of `free`, none reaching left of `leftLimit`
// (see placeCategoryLabels).
CategoryAxisPlacement placeCategoryAxis(const QRectF& free, double leftLimit, double bandHeight,
                                        std::int64_t rows, const CategoryLabelPlan& plan,
                                        CategoryTexts& texts, const TextMetrics& metrics);

// The plot: `free` less half a line at the top, where the top tick label's upper half goes.
QRectF placePlot(const QRectF& free, const TextMetrics& metrics);

}  // namespace ChartLib
