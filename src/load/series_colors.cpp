#include "load/series_colors.h"

#include <algorithm>

namespace chartview {

namespace {

constexpr int kPaletteSize = static_cast<int>(SeriesPalette.size());
constexpr int kCycleSize = static_cast<int>(PatternCycle.size());
// Series 1 to 255 show every look: the palette alone, then the palette with each pattern.
constexpr int kDistinctLooks = kPaletteSize * (kCycleSize + 1);

void colorSeries(ChartLib::SeriesRef series, int i) {
    const PaletteColor& color = SeriesPalette[(i - 1) % kPaletteSize];
    ChartLib::BrushRef brush = series.DataPoints().Item(-1).Brush();
    ChartLib::ColorRef fill = brush.FillColor();
    fill.setAutomatic(false);
    fill.Set(color.red, color.green, color.blue);
    if (i > kPaletteSize) {
        const int k = ((i - 1) / kPaletteSize - 1) % kCycleSize;
        brush.setStyle(ChartLib::BrushStyle::Pattern);
        brush.setIndex(PatternCycle[k]);
        brush.PatternColor().Set(0, 0, 0);
    }
}

}  // namespace

void ApplySeriesColors(ChartLib::Chart& chart) {
    // One handle for every series: a million-slice pie asks the chart for it once.
    ChartLib::SeriesCollectionRef series = chart.Plot().SeriesCollection();
    const int count = series.Count();
    for (int i = 1; i <= std::min(count, kDistinctLooks); ++i) {
        colorSeries(series.Item(i), i);
    }
    // Later series repeat the patterned looks in turn (series 256 looks like series 16): the
    // chart copies them on in one pass instead of being told each of a million series.
    if (count > kDistinctLooks) {
        series.Repeat(kPaletteSize + 1, kDistinctLooks);
    }
}

}  // namespace chartview
