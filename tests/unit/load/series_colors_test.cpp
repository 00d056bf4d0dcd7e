/*
 * Checks ApplySeriesColors. Series take a 15-colour palette in turn, and from series 16 on each
 * group of 15 adds a black pattern taken from a 16-entry cycle. The result is compared with chosen
 * cases, with a chart coloured one series at a time through the item calls, with an empty chart,
 * and after a change of chart type.
 */
#include <gtest/gtest.h>

#include "load/series_colors.h"

namespace chartview {
namespace {

// A pie-shaped chart of `count` series: row 0 labels, row 1 values.
void giveSeries(ChartLib::Chart& chart, int count) {
    // Row 0 holds labels and row 1 values, one column per series.
    ChartLib::DataArray cells(2, count);
    for (int i = 0; i < count; ++i) {
        cells.setText(0, i, u"s");
        cells.setNumber(1, i, 1.0);
    }
    chart.setChartData(std::move(cells));
}

TEST(SeriesColorsTest, PaletteAndPatternsFollowSeriesNumber) {
    struct Case {
        int series;  // from 1
        ChartLib::Rgb fill;
        int patternCode;  // -1: no pattern
    };
    // The pattern index is ((series - 1) / 15 - 1) % 16: series 16 gives 0, the first entry, 15;
    // 31 gives 1 (5); 46 gives 2 (6); 241 gives 15 (4); 256 wraps to 0 (15). The fill is palette
    // entry (series - 1) % 15, so 15, 30 and 255 all take entry 14.
    const Case cases[] = {
        {1, {255, 0, 0}, -1},   {2, {255, 255, 0}, -1},    {15, {255, 255, 255}, -1},
        {16, {255, 0, 0}, 15},  {30, {255, 255, 255}, 15}, {31, {255, 0, 0}, 5},
        {46, {255, 0, 0}, 6},   {241, {255, 0, 0}, 4},     {255, {255, 255, 255}, 4},
        {256, {255, 0, 0}, 15},
    };
    ChartLib::Chart chart;
    giveSeries(chart, 256);
    ApplySeriesColors(chart);
    const ChartLib::ChartModel& model = chart.model();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.series);
        const ChartLib::SeriesStyle& style = model.seriesStyle(c.series - 1);
        EXPECT_EQ(model.fillColor(c.series - 1), c.fill);
        if (c.patternCode < 0) {
            EXPECT_EQ(style.brushStyle, ChartLib::BrushStyle::Solid);
            // A solid series leaves both the style flag and the index flag unset.
            EXPECT_FALSE(style.setMask & (ChartLib::kStyleSet | ChartLib::kIndexSet));
        } else {
            EXPECT_EQ(style.brushStyle, ChartLib::BrushStyle::Pattern);
            EXPECT_EQ(style.patternCode, c.patternCode);
            EXPECT_EQ(style.patternColor, (ChartLib::Rgb{0, 0, 0}));
            EXPECT_TRUE(style.setMask & ChartLib::kPatternColorSet);
        }
    }
}

TEST(SeriesColorsTest, EverySeriesEndsAsIfEachWereColouredInTurn) {
    // Past series 255 the looks are copied on; the result must equal naming every series.
    constexpr int kCount = 1000;
    ChartLib::Chart chart;
    giveSeries(chart, kCount);
    ApplySeriesColors(chart);
    ChartLib::Chart reference;
    giveSeries(reference, kCount);
    // The reference sets each series' look in turn, with the same index formulas as the cases
    // above.
    for (int i = 1; i <= kCount; ++i) {
        auto brush = reference.Plot().SeriesCollection().Item(i).DataPoints().Item(-1).Brush();
        const PaletteColor& color = SeriesPalette[(i - 1) % 15];
        brush.FillColor().Set(color.red, color.green, color.blue);
        if (i > 15) {
            brush.setStyle(ChartLib::BrushStyle::Pattern);
            brush.setIndex(PatternCycle[((i - 1) / 15 - 1) % 16]);
            brush.PatternColor().Set(0, 0, 0);
        }
    }
    for (int series = 0; series < kCount; ++series) {
        // The whole style must match, flags included.
        ASSERT_EQ(chart.model().seriesStyle(series), reference.model().seriesStyle(series))
            << "series " << series + 1;
    }
}

TEST(SeriesColorsTest, AChartWithoutSeriesIsLeftAlone) {
    ChartLib::Chart chart;
    ApplySeriesColors(chart);
    EXPECT_EQ(chart.model().seriesCount(), 0);
}

TEST(SeriesColorsTest, FillsSurviveTheChangeOfChartType) {
    ChartLib::Chart chart;
    giveSeries(chart, 2);
    ApplySeriesColors(chart);
    // Series 2 keeps its palette yellow when the chart becomes a pie.
    chart.setChartType(ChartLib::ChartType::Pie2d);
    EXPECT_EQ(chart.model().fillColor(1), (ChartLib::Rgb{255, 255, 0}));
}

}  // namespace
}  // namespace chartview
