/*
 * Drives the chain of handles (PlotRef, SeriesCollection, DataPoints, Brush, DataPointLabel, Axis,
 * DataGridRef) over a ChartModel and checks each setting against the model's own accessors.
 * Handles number series and grid rows and columns from 1, while the model counts from 0, so
 * Item(2) lands on fillColor(1). describe flattens everything the model shows into one string, so
 * a test can prove that a call changed nothing or that a round trip restored everything. The cases
 * cover invalid arguments, runs and Repeat, handles outliving their series, and a million-series
 * pie.
 */
#include "chartlib/model/object_model.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <functional>

#include "grid_tables.h"

using namespace Qt::StringLiterals;

namespace {

using ChartLib::AxisId;
using ChartLib::BrushStyle;
using ChartLib::ChartError;
using ChartLib::ChartModel;
using ChartLib::ChartType;
using ChartLib::DataGridRef;
using ChartLib::LabelComponent;
using ChartLib::LabelLocation;
using ChartLib::PlotRef;
using ChartLib::Rgb;
using chartview::testing::barTable;
using chartview::testing::pieTable;

// Everything the model shows, as one text, to see that a failed call changed nothing.
QString describe(const ChartModel& model) {
    // The order is fixed: chart type code and legend flag, then each axis, each row label, then
    // each series. The same model state therefore always gives the same text.
    QStringList parts{QString::number(ChartLib::codeOf(model.chartType())),
                      QString::number(model.showLegend())};
    // Axes are walked by casting every int below kAxisCount, so a hidden or reformatted axis shows
    // up even if no test names it.
    for (int id = 0; id < ChartLib::kAxisCount; ++id) {
        const ChartLib::AxisSettings& axis = model.axis(AxisId(id));
        parts << axis.labelFormat << QString::number(axis.hidden);
    }
    for (int row = 0; row < model.rowCount(); ++row) {
        parts << model.rowLabel(row);
    }
    for (int series = 0; series < model.seriesCount(); ++series) {
        const ChartLib::SeriesStyle& style = model.seriesStyle(series);
        // This is fillColor rather than a stored field, so an untouched series contributes its
        // automatic colour (see the end of ChainSetsWhatItSays).
        const Rgb fill = model.fillColor(series);
        parts << model.seriesLabel(series) << model.percentFormat(series);
        // setMask is included with the values, so a failed call that only flips a set-bit still
        // changes the text.
        for (int field :
             {int(fill.red), int(fill.green), int(fill.blue), int(style.patternColor.red),
              int(style.patternColor.green), int(style.patternColor.blue), int(style.brushStyle),
              int(style.patternCode), int(style.labelLocation), int(style.labelComponent),
              int(style.setMask)}) {
            parts << QString::number(field);
        }
    }
    return parts.join(u'|');
}

// Public, so that the cases of a table can drive it.
class ObjectModel : public ::testing::Test {
public:
    // From what the tests read back, barTable(3) gives three rows, labelled " Label 0" upward, and
    // two series.
    ObjectModel() { model.setChartData(barTable(3)); }
    // Each call wraps the same model afresh; the handles keep no state of their own beyond the
    // reference.
    PlotRef Plot() { return PlotRef(model); }
    DataGridRef DataGrid() { return DataGridRef(model); }
    // Item(-1) is the whole series; Item(0) and Item(1) are rejected (see the case table).
    // `series` counts from 1.
    ChartLib::DataPointRef point(int series) {
        return Plot().SeriesCollection().Item(series).DataPoints().Item(-1);
    }

    // Public so the lambdas in the case table can reach t.model directly.
    ChartModel model;
};

TEST_F(ObjectModel, ChainSetsWhatItSays) {
    EXPECT_EQ(Plot().SeriesCollection().Count(), 2);
    auto brush = point(2).Brush();
    // Switching automatic off alone sets nothing (next test); the colour counts only once Set is
    // called.
    brush.FillColor().setAutomatic(false);
    brush.FillColor().Set(255, 128, 0);
    brush.setStyle(BrushStyle::Pattern);
    brush.setIndex(15);
    brush.PatternColor().Set(0, 0, 0);
    auto label = point(2).DataPointLabel();
    label.setLocationType(LabelLocation::Outside);
    label.setComponent(LabelComponent::Percent);
    label.setPercentFormat(u"0%"_s);
    // The Value axis has just label level 1; levels 0 and 2 throw.
    Plot().Axis(AxisId::Value).Labels().Item(1).setFormat(u"#,###"_s);
    Plot().Axis(AxisId::SecondaryValue).AxisScale().setHide(true);
    // Grid column 2 is series 2, so this lands on model index 1, as the seriesLabel check below
    // reads back.
    DataGrid().setColumnLabel(2, 1, u" Sales"_s);
    DataGrid().setRowLabel(3, 1, u" March"_s);

    EXPECT_EQ(model.fillColor(1), (Rgb{255, 128, 0}));
    EXPECT_EQ(brush.style(), BrushStyle::Pattern);
    EXPECT_EQ(brush.index(), 15);
    EXPECT_EQ(model.seriesStyle(1).patternColor, (Rgb{0, 0, 0}));
    EXPECT_TRUE(model.seriesStyle(1).setMask & ChartLib::kPatternColorSet);
    EXPECT_EQ(label.locationType(), LabelLocation::Outside);
    EXPECT_EQ(label.component(), LabelComponent::Percent);
    EXPECT_EQ(label.percentFormat(), u"0%"_s);
    EXPECT_EQ(Plot().Axis(AxisId::Value).Labels().Item(1).format(), u"#,###"_s);
    EXPECT_TRUE(Plot().Axis(AxisId::SecondaryValue).AxisScale().hide());
    EXPECT_FALSE(Plot().Axis(AxisId::Value).AxisScale().hide());
    EXPECT_EQ(model.seriesLabel(1), u" Sales"_s);
    EXPECT_EQ(DataGrid().columnLabel(2, 1), u" Sales"_s);
    EXPECT_EQ(DataGrid().rowLabel(3, 1), u" March"_s);
    // Rows left alone keep the table's labels, so only row 3 changed.
    EXPECT_EQ(DataGrid().rowLabel(1, 1), u" Label 0"_s);

    // Series 1 was never touched.
    EXPECT_EQ(model.seriesStyle(0).setMask, 0);
    EXPECT_EQ(model.fillColor(0), ChartLib::automaticFill(0));
}

// Switching automatic off without a colour leaves setMask at 0. Switching it on after Set drops
// the set colour back to automaticFill and clears the mask.
TEST_F(ObjectModel, AutomaticSwitchOnlyEverClearsTheFill) {
    auto fill = point(1).Brush().FillColor();
    fill.setAutomatic(false);
    EXPECT_EQ(model.seriesStyle(0).setMask, 0);
    EXPECT_EQ(model.fillColor(0), ChartLib::automaticFill(0));

    fill.Set(1, 2, 3);
    // Switching off again after Set keeps 1, 2, 3 rather than clearing it.
    fill.setAutomatic(false);
    EXPECT_EQ(model.fillColor(0), (Rgb{1, 2, 3}));
    fill.setAutomatic(true);
    EXPECT_EQ(model.fillColor(0), ChartLib::automaticFill(0));
    EXPECT_EQ(model.seriesStyle(0).setMask, 0);
}

TEST_F(ObjectModel, SettingsSurviveAChartTypeChange) {
    point(1).Brush().FillColor().Set(10, 20, 30);
    point(2).Brush().setStyle(BrushStyle::Pattern);
    point(2).Brush().setIndex(4);
    // The snapshot holds a set fill plus a pattern style and code, so a type change that reset
    // per-series styles would show as a difference.
    const QString before = describe(model);
    model.setChartType(ChartType::Pie2d);
    model.setChartType(ChartType::Bar2d);
    EXPECT_EQ(describe(model), before);
    EXPECT_EQ(model.fillColor(0), (Rgb{10, 20, 30}));
}

TEST_F(ObjectModel, InvalidCallsThrowAndChangeNothing) {
    struct Case {
        const char* name;
        std::function<void(ObjectModel&)> call;
    };
    const Case cases[] = {
        {"series 0", [](auto& t) { t.Plot().SeriesCollection().Item(0); }},
        {"series past count", [](auto& t) { t.Plot().SeriesCollection().Item(3); }},
        {"run from 0", [](auto& t) { t.Plot().SeriesCollection().Items(0, 1); }},
        {"run past count", [](auto& t) { t.Plot().SeriesCollection().Items(1, 3); }},
        {"run ending before it starts", [](auto& t) { t.Plot().SeriesCollection().Items(2, 1); }},
        {"repeat past count", [](auto& t) { t.Plot().SeriesCollection().Repeat(1, 3); }},
        {"repeat ending before it starts",
         [](auto& t) { t.Plot().SeriesCollection().Repeat(2, 1); }},
        {"model run past count",
         [](auto& t) {
             // The model's own run form, here reaching beyond the two series of the fixture.
             t.model.setLabelLocation({1, 2}, {});
         }},
        {"data point 0", [](auto& t) { t.Plot().SeriesCollection().Item(1).DataPoints().Item(0); }},
        {"data point 1", [](auto& t) { t.Plot().SeriesCollection().Item(1).DataPoints().Item(1); }},
        {"brush style 3", [](auto& t) { t.point(1).Brush().setStyle(BrushStyle(3)); }},
        {"brush style -1", [](auto& t) { t.point(1).Brush().setStyle(BrushStyle(-1)); }},
        {"pattern code 18", [](auto& t) { t.point(1).Brush().setIndex(18); }},
        {"pattern code -1", [](auto& t) { t.point(1).Brush().setIndex(-1); }},
        {"red 256", [](auto& t) { t.point(1).Brush().FillColor().Set(256, 0, 0); }},
        {"green -1", [](auto& t) { t.point(1).Brush().FillColor().Set(0, -1, 0); }},
        {"blue 256", [](auto& t) { t.point(2).Brush().FillColor().Set(9, 9, 256); }},
        {"pattern red -1", [](auto& t) { t.point(1).Brush().PatternColor().Set(-1, 0, 0); }},
        {"location 9",
         [](auto& t) { t.point(1).DataPointLabel().setLocationType(LabelLocation(9)); }},
        {"location -1",
         [](auto& t) { t.point(1).DataPointLabel().setLocationType(LabelLocation(-1)); }},
        {"component 16",
         [](auto& t) { t.point(1).DataPointLabel().setComponent(LabelComponent(16)); }},
        {"component -1",
         [](auto& t) { t.point(1).DataPointLabel().setComponent(LabelComponent(-1)); }},
        {"axis 3", [](auto& t) { t.Plot().Axis(AxisId(3)); }},
        {"axis -1", [](auto& t) { t.Plot().Axis(AxisId(-1)); }},
        {"label level 2", [](auto& t) { t.Plot().Axis(AxisId::Value).Labels().Item(2); }},
        {"label level 0", [](auto& t) { t.Plot().Axis(AxisId::Category).Labels().Item(0); }},
        {"grid column 0", [](auto& t) { t.DataGrid().setColumnLabel(0, 1, u"x"_s); }},
        {"grid column past count", [](auto& t) { t.DataGrid().setColumnLabel(3, 1, u"x"_s); }},
        {"grid column level 2", [](auto& t) { t.DataGrid().setColumnLabel(1, 2, u"x"_s); }},
        {"grid row 0", [](auto& t) { t.DataGrid().setRowLabel(0, 1, u"x"_s); }},
        {"grid row past count", [](auto& t) { t.DataGrid().setRowLabel(4, 1, u"x"_s); }},
        {"grid row level 0", [](auto& t) { t.DataGrid().setRowLabel(1, 0, u"x"_s); }},
        {"read grid column past count", [](auto& t) { t.DataGrid().columnLabel(3, 1); }},
        {"chart type 0", [](auto& t) { t.model.setChartType(ChartType(0)); }},
        {"chart type 2", [](auto& t) { t.model.setChartType(ChartType(2)); }},
        {"chart type 13", [](auto& t) { t.model.setChartType(ChartType(13)); }},
        {"model fill of series -1", [](auto& t) { t.model.setFillColor(-1, {}); }},
        {"model percent format past count", [](auto& t) { t.model.setPercentFormat(2, u"0%"_s); }},
        {"model row label past count", [](auto& t) { t.model.setRowLabel(3, u"x"_s); }},
        {"model axis format 3", [](auto& t) { t.model.setAxisLabelFormat(AxisId(3), u"0"_s); }},
        {"model axis hidden -1", [](auto& t) { t.model.setAxisHidden(AxisId(-1), true); }},
    };
    // Non-default state is set first, so a failing call that reset something to its default would
    // still change describe's text.
    point(2).Brush().FillColor().Set(1, 2, 3);
    point(2).DataPointLabel().setPercentFormat(u"0%"_s);
    DataGrid().setRowLabel(2, 1, u"set"_s);
    const QString before = describe(model);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case must both throw and leave the snapshot equal; the trace names the failing
        // case.
        EXPECT_THROW(c.call(*this), ChartError);
        EXPECT_EQ(describe(model), before);
    }
}

// With eight series: series 1 gets 1,1,1; the run Items(2, 3) gives series 2 and 3 fill 2,2,2 and
// "0%"; only series 3 then gets pattern code 4. Repeat(2, 3) makes 2–3 a period, so series 4 to 8
// copy 3, 2, 3, 2, 3 in turn.
TEST(ObjectModelRuns, ARunSetsEachOfItsSeriesAndRepeatCopiesLooksOn) {
    ChartModel model;
    model.setChartData(pieTable(8));
    auto series = PlotRef(model).SeriesCollection();
    series.Item(1).DataPoints().Item(-1).Brush().FillColor().Set(1, 1, 1);
    auto run = series.Items(2, 3).DataPoints().Item(-1);
    run.Brush().FillColor().Set(2, 2, 2);
    run.DataPointLabel().setPercentFormat(u"0%"_s);
    series.Item(3).DataPoints().Item(-1).Brush().setIndex(4);
    // Series 2 never got an index, so the run reads 0 although series 3 holds 4.
    EXPECT_EQ(run.Brush().index(), 0);  // read from the run's first series
    series.Repeat(2, 3);                // series 4 to 8 take those of 2, 3, 2, 3, 2

    for (int i : {2, 4, 6, 8}) {
        // Even-numbered series 2, 4, 6, 8 (model indexes 1, 3, 5, 7) all match series 2.
        EXPECT_EQ(model.seriesStyle(i - 1), model.seriesStyle(1)) << i;
    }
    for (int i : {3, 5, 7}) {
        EXPECT_EQ(model.seriesStyle(i - 1), model.seriesStyle(2)) << i;
    }
    EXPECT_EQ(model.fillColor(0), (Rgb{1, 1, 1}));
    // Series 1 lay outside the run, so it has no percent format.
    EXPECT_EQ(model.percentFormat(0), u""_s);
    EXPECT_EQ(model.fillColor(1), (Rgb{2, 2, 2}));
    EXPECT_EQ(model.percentFormat(7), u"0%"_s);
    // Model index 6 is series 7, a copy of series 3, so it carries code 4.
    EXPECT_EQ(model.seriesStyle(6).patternCode, 4);
}

TEST_F(ObjectModel, HandlesOfSeriesThatNoLongerExistThrow) {
    auto brush = point(2).Brush();
    // Only one series remains; the brush still points at series 2.
    model.setChartData(pieTable(1));
    EXPECT_THROW(brush.FillColor().Set(1, 2, 3), ChartError);
    EXPECT_THROW(brush.FillColor().setAutomatic(true), ChartError);
    EXPECT_THROW(brush.setStyle(BrushStyle::Solid), ChartError);
    // Nothing from the rejected calls reached the one remaining series.
    EXPECT_EQ(model.seriesStyle(0).setMask, 0);
}

TEST(ObjectModelScale, MillionSeriesPieSetsAndReadsBackEveryBrush) {
    constexpr int kSeries = 1'000'000;
    ChartModel model;
    model.setChartData(pieTable(kSeries));
    PlotRef plot(model);
    ASSERT_EQ(plot.SeriesCollection().Count(), kSeries);
    for (int i = 1; i <= kSeries; ++i) {
        auto brush = plot.SeriesCollection().Item(i).DataPoints().Item(-1).Brush();
        brush.FillColor().setAutomatic(false);
        // The colour spells out i. For example, i = 1000 gives red 232, green 3, blue 6, so
        // neighbouring series differ.
        brush.FillColor().Set(i % 256, (i / 256) % 256, i % 7);
        brush.setStyle(BrushStyle::Pattern);
        brush.setIndex(i % ChartLib::kPatternCodeCount);
    }
    int mismatches = 0;
    for (int i = 1; i <= kSeries; ++i) {
        const Rgb expected{std::uint8_t(i % 256), std::uint8_t((i / 256) % 256),
                           std::uint8_t(i % 7)};
        const auto brush = plot.SeriesCollection().Item(i).DataPoints().Item(-1).Brush();
        // Mismatches are summed rather than expected one by one, so a failure reports one count
        // instead of up to a million messages.
        mismatches += model.fillColor(i - 1) != expected || brush.style() != BrushStyle::Pattern ||
                      brush.index() != i % ChartLib::kPatternCodeCount;
    }
    EXPECT_EQ(mismatches, 0);
    // Labels count from 0, so the last of 1,000,000 series is " Label 999999".
    EXPECT_EQ(model.seriesLabel(kSeries - 1), u" Label 999999"_s);
}

}  // namespace
