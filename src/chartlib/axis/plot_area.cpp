/*
 * Splits a free rectangle into the category band at its bottom and the plot above it, with half a
 * line kept free at the plot's top; plotSpanFor works out ahead the plot top and bottom that
 * placeCategoryAxis followed by placePlot leave, so both must take the same steps.
 */
#include "chartlib/axis/plot_area.h"

#include <algorithm>
#include <cmath>

#include "chartlib/layout/spacing.h"

namespace ChartLib {

namespace {

double plotTopInset(const TextMetrics& metrics) {
    return std::ceil(metrics.lineHeight() / 2);
}

}  // namespace

double levelBandHeight(const TextMetrics& metrics) {
    return std::ceil(kGap + metrics.lineHeight());
}

PlotSpan plotSpanFor(const QRectF& free, double bandHeight, const TextMetrics& metrics) {
    const double top = free.top() + plotTopInset(metrics);
    return {top, std::max(top, free.bottom() - bandHeight)};
}

CategoryAxisPlacement placeCategoryAxis(const QRectF& free, double leftLimit, double bandHeight,
                                        std::int64_t rows, const CategoryLabelPlan& plan,
                                        CategoryTexts& texts, const TextMetrics& metrics) {
    const double height = std::clamp(bandHeight, 0.0, std::max(free.height(), 0.0));
    CategoryAxisPlacement placement;
    placement.strip = QRectF(free.left(), free.bottom() - height, free.width(), height);
    const CategoryBand band{free.left(), free.right(), leftLimit, placement.strip.top(), height};
    placement.labels = placeCategoryLabels(rows, band, plan, texts, metrics);
    placement.rest = free;
    placement.rest.setBottom(placement.strip.top());
    return placement;
}

QRectF placePlot(const QRectF& free, const TextMetrics& metrics) {
    QRectF plot = free;
    plot.setTop(std::min(free.bottom(), free.top() + plotTopInset(metrics)));
    return plot;
}

}  // namespace ChartLib
