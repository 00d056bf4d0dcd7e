/*
 * Gives each series a fixed fill color, cycling through SeriesPalette, and once the palette has
 * been used up marks later series with a black pattern from PatternCycle as well, so series with
 * the same color still differ.
 */
#include "setup/series_colors.h"

namespace chartview {

void ApplySeriesColors(ChartLib::Chart& chart) {
    // One handle for every series: a million-slice pie asks the chart for it once.
    ChartLib::SeriesCollectionRef series = chart.Plot().SeriesCollection();
    const int count = series.Count();
    const int paletteSize = static_cast<int>(SeriesPalette.size());
    const int cycleSize = static_cast<int>(PatternCycle.size());
    for (int i = 1; i <= count; ++i) {
        const PaletteColor& color = SeriesPalette[(i - 1) % paletteSize];
        ChartLib::BrushRef brush = series.Item(i).DataPoints().Item(-1).Brush();
        ChartLib::ColorRef fill = brush.FillColor();
        fill.setAutomatic(false);
        fill.Set(color.red, color.green, color.blue);
        if (i > paletteSize) {
            // If the palette held 8 colors, series 9 to 16 would take PatternCycle[0] and 17 to 24
            // PatternCycle[1], wrapping after cycleSize rounds.
            const int k = ((i - 1) / paletteSize - 1) % cycleSize;
            brush.setStyle(ChartLib::BrushStyle::Pattern);
            brush.setIndex(PatternCycle[k]);
            brush.PatternColor().Set(0, 0, 0);
        }
    }
}

}  // namespace chartview
