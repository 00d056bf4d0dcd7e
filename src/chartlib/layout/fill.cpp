/*
 * Turns a series' brush settings and colours into the Fill that bars, slices and swatches draw.
 */
#include "chartlib/layout/fill.h"

#include "chartlib/model/chart_model.h"

namespace ChartLib {

namespace {

QColor toColor(Rgb rgb) {
    return QColor(rgb.red, rgb.green, rgb.blue);
}

}  // namespace

Fill seriesFill(const ChartModel& model, int series) {
    const SeriesStyle& style = model.seriesStyle(series);
    Fill fill;
    fill.color = toColor(model.fillColor(series));
    // A null brush still gets its colour set.
    fill.filled = style.brushStyle != BrushStyle::Null;
    // A pattern code outside the known range gets no hatch, only the plain fill.
    if (style.brushStyle == BrushStyle::Pattern && style.patternCode < kPatternCodeCount) {
        fill.patternCode = style.patternCode;
        fill.hatchInk = toColor(style.patternColor);
    }
    return fill;
}

}  // namespace ChartLib
