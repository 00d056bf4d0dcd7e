/*
 * Tests ChartModel and readGridShape on tables built by the grid_tables helpers. readGridShape
 * decides from cell kinds whether column 0 and row 0 hold labels, and so how many data rows and
 * series a table has. ChartModel takes a table by move and reads values and labels through that
 * shape. It keeps per-series style settings along with a mask of what was set, notifies one change
 * listener, and reports out-of-range indexes counted from one in ChartError messages. New data
 * resets per-series settings and label overrides, while a change of chart type keeps them.
 */
#include "chartlib/model/chart_model.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <tuple>

#include "grid_tables.h"

using namespace Qt::StringLiterals;

namespace {

using ChartLib::AxisId;
using ChartLib::BrushStyle;
using ChartLib::ChartError;
using ChartLib::ChartModel;
using ChartLib::DataArray;
using ChartLib::GridShape;
using ChartLib::LabelComponent;
using ChartLib::LabelLocation;
using ChartLib::Rgb;
using ChartLib::SeriesStyle;
using chartview::testing::barTable;
using chartview::testing::fromUtf16;
using chartview::testing::pieTable;
using chartview::testing::tableFromCodes;

auto fields(const GridShape& shape) {
    // Packing the fields into a tuple lets one EXPECT_EQ compare all four and print them on a
    // mismatch.
    return std::tuple(shape.labelColumn, shape.labelRow, shape.rows, shape.series);
}

TEST(ReadGridShape, FindsLabelsAndValuesInBothOrientations) {
    struct Case {
        const char* name;
        int rows;
        int columns;
        const char* codes;  // see tableFromCodes
        GridShape expected;
    };
    // Labels take one column or row off the counts: a 4 x 3 bar table gives 4 rows and 2 series,
    // and 3 x 3 with both labels gives 2 and 2. A table with rows but no columns still gets a
    // label row, so 3 x 0 gives 2 rows.
    const Case cases[] = {
        {"bar", 4, 3, "t##t##t##t##", {true, false, 4, 2}},
        {"bar with an all-empty last row", 4, 3, "t##t##t##...", {true, false, 4, 2}},
        {"bar of one empty row", 1, 3, "...", {true, false, 1, 2}},
        {"bar of one empty row, shrunk", 1, 2, "..", {true, false, 1, 1}},
        {"bar with a text value", 3, 3, "t##tt#t.#", {true, false, 3, 2}},
        {"pie", 2, 4, "tttt####", {false, true, 1, 4}},
        {"pie with an empty last value", 2, 4, "tttt###.", {false, true, 1, 4}},
        {"pie with a text value", 2, 3, "ttt#t#", {false, true, 1, 3}},
        {"pie of one empty column", 2, 1, "..", {false, true, 1, 1}},
        {"both labels", 3, 3, "tttt##t##", {true, true, 2, 2}},
        {"NaN makes column 0 values", 2, 3, "n##n##", {false, false, 2, 3}},
        {"infinity makes row 0 values", 2, 3, "tit###", {false, false, 2, 3}},
        {"minus infinity in column 0", 2, 2, "jtt#", {false, false, 2, 2}},
        {"one text cell", 1, 1, "t", {false, false, 1, 1}},
        {"empty 0 x 0", 0, 0, "", {false, false, 0, 0}},
        {"no rows", 0, 3, "", {true, false, 0, 2}},
        {"no columns", 3, 0, "", {false, true, 2, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DataArray table = tableFromCodes(c.rows, c.columns, c.codes);
        EXPECT_EQ(fields(ChartLib::readGridShape(table)), fields(c.expected));
    }
}

TEST(ChartModel, TakesTheDataWithoutCopying) {
    DataArray table = barTable(3);
    const std::u16string label = table.text(1, 0);
    ChartModel model;
    model.setChartData(std::move(table));
    EXPECT_EQ(model.data().text(1, 0), label);
    EXPECT_EQ(table.rowCount(), 0);  // moved, not copied
    EXPECT_EQ(model.rowCount(), 3);
    EXPECT_EQ(model.seriesCount(), 2);
}

TEST(ChartModel, ValuesSkipTheLabelsAndGiveNothingForEmptyOrText) {
    ChartModel model;
    // With both labels, value(row, s) reads cell (row + 1, s + 1). The empty and text cells give
    // nullopt, while a NaN cell still gives a value.
    model.setChartData(tableFromCodes(3, 3, "tttt.tt#n"));  // both labels
    EXPECT_EQ(model.value(0, 0), std::nullopt);
    EXPECT_EQ(model.value(0, 1), std::nullopt);
    EXPECT_EQ(model.value(1, 0), 21.0);
    EXPECT_TRUE(std::isnan(*model.value(1, 1)));
}

TEST(ChartModel, LabelsComeFromOverridesThenCellsThenDefaults) {
    DataArray table = barTable(3);
    table.setEmpty(1, 0);
    table.setText(2, 0, std::u16string{u' ', char16_t(0xD800), u'\0', u'x'});
    ChartModel model;
    model.setChartData(std::move(table));

    EXPECT_EQ(model.rowLabel(0), u" Label 0"_s);
    // An empty label cell reads as an empty string, not as a default.
    EXPECT_EQ(model.rowLabel(1), QString());
    // Odd cell text is passed through unchanged.
    EXPECT_EQ(model.rowLabel(2), fromUtf16(std::u16string{u' ', char16_t(0xD800), u'\0', u'x'}));
    // Default series labels count from one.
    EXPECT_EQ(model.seriesLabel(0), u"Series 1"_s);
    EXPECT_EQ(model.seriesLabel(1), u"Series 2"_s);

    model.setRowLabel(1, u"set"_s);
    // An empty override still wins over the default.
    model.setSeriesLabel(1, QString());
    EXPECT_EQ(model.rowLabel(1), u"set"_s);
    EXPECT_EQ(model.seriesLabel(1), QString());
}

TEST(ChartModel, PieLabelsComeFromRowZero) {
    ChartModel model;
    model.setChartData(pieTable(3));
    EXPECT_EQ(model.rowLabel(0), u"Row 1"_s);
    EXPECT_EQ(model.seriesLabel(2), u" Label 2"_s);

    // With no labels anywhere, both defaults are one-based.
    model.setChartData(tableFromCodes(2, 2, "##.#"));  // no labels anywhere
    EXPECT_EQ(model.rowLabel(1), u"Row 2"_s);
    EXPECT_EQ(model.seriesLabel(1), u"Series 2"_s);
}

TEST(ChartModel, NewDataResetsSeriesSettingsAndLabelOverrides) {
    ChartModel model;
    model.setChartData(barTable(2));
    model.setFillColor(1, {1, 2, 3});
    model.setBrushStyle(1, BrushStyle::Pattern);
    model.setPercentFormat(0, u"0%"_s);
    model.setRowLabel(0, u"override"_s);
    model.setSeriesLabel(0, u"override"_s);

    // Even data of the same shape clears every per-series setting.
    model.setChartData(barTable(2));
    for (int series = 0; series < 2; ++series) {
        const SeriesStyle& style = model.seriesStyle(series);
        EXPECT_EQ(style.setMask, 0);
        EXPECT_EQ(style.brushStyle, BrushStyle::Solid);
        EXPECT_EQ(model.percentFormat(series), QString());
        EXPECT_EQ(model.fillColor(series), ChartLib::automaticFill(series));
    }
    EXPECT_EQ(model.rowLabel(0), u" Label 0"_s);
    EXPECT_EQ(model.seriesLabel(0), u"Series 1"_s);
}

TEST(ChartModel, SettersRecordWhatWasSet) {
    ChartModel model;
    model.setChartData(pieTable(3));
    model.setFillColor(0, {10, 20, 30});
    model.setBrushStyle(1, BrushStyle::Pattern);
    model.setPatternCode(1, 17);
    model.setPatternColor(1, {0, 0, 0});
    model.setLabelLocation(2, LabelLocation::Outside);
    model.setLabelComponent(2, LabelComponent::Percent);
    model.setPercentFormat(2, u"0%"_s);

    EXPECT_EQ(model.fillColor(0), (Rgb{10, 20, 30}));
    EXPECT_EQ(model.seriesStyle(0).setMask, ChartLib::kFillSet);
    EXPECT_EQ(model.seriesStyle(1).patternCode, 17);
    // Style, pattern code and pattern colour each set their own bit, and the fill bit stays clear
    // for series 1.
    EXPECT_EQ(model.seriesStyle(1).setMask,
              ChartLib::kStyleSet | ChartLib::kIndexSet | ChartLib::kPatternColorSet);
    EXPECT_EQ(model.seriesStyle(2).labelLocation, LabelLocation::Outside);
    EXPECT_EQ(model.seriesStyle(2).labelComponent, LabelComponent::Percent);
    EXPECT_EQ(model.percentFormat(2), u"0%"_s);
    EXPECT_EQ(model.seriesStyle(2).setMask,
              ChartLib::kLocationSet | ChartLib::kComponentSet | ChartLib::kPercentFormatSet);

    // Resetting clears the fill bit and brings back the automatic fill.
    model.resetFillColor(0);
    EXPECT_EQ(model.seriesStyle(0).setMask, 0);
    EXPECT_EQ(model.fillColor(0), ChartLib::automaticFill(0));
}

TEST(ChartModel, TheListenerHearsEveryChangeAndStaysWithItsModel) {
    ChartModel model;
    int heard = 0;
    model.setChangeListener([&heard] { ++heard; });
    model.setChartData(pieTable(3));
    model.setShowLegend(true);
    model.setSeriesLabel(0, u"A"_s);
    model.setAxisHidden(AxisId::Value, true);
    // A fill set over several series and repeatSeriesStyles each count as one change, making six
    // in all with one revision per change.
    model.setFillColor({0, 3}, {1, 2, 3});
    model.repeatSeriesStyles(1);
    EXPECT_EQ(heard, 6);
    EXPECT_EQ(model.revision(), 6u);

    // A copy belongs to no one yet: its changes are not heard.
    ChartModel copy = model;
    copy.setShowLegend(false);
    ChartModel moved = std::move(copy);
    moved.setShowLegend(true);
    EXPECT_EQ(heard, 6);
}

TEST(ChartModel, PercentFormatsAreInterned) {
    ChartModel model;
    model.setChartData(pieTable(3));
    model.setPercentFormat(0, u"0%"_s);
    model.setPercentFormat(1, u"0.0%"_s);
    model.setPercentFormat(2, u"0%"_s);
    EXPECT_EQ(model.seriesStyle(0).percentFormatId, model.seriesStyle(2).percentFormatId);
    EXPECT_NE(model.seriesStyle(0).percentFormatId, model.seriesStyle(1).percentFormatId);
    EXPECT_EQ(model.percentFormat(1), u"0.0%"_s);

    // An empty format takes id 0 but is still marked as set.
    model.setPercentFormat(1, QString());  // set, to the general format
    EXPECT_EQ(model.seriesStyle(1).percentFormatId, 0u);
    EXPECT_TRUE(model.seriesStyle(1).setMask & ChartLib::kPercentFormatSet);
}

TEST(ChartModel, NeighbouringSeriesGetDistinctAutomaticFills) {
    std::set<std::tuple<int, int, int>> colours;
    for (int series = 0; series < 8; ++series) {
        const Rgb fill = ChartLib::automaticFill(series);
        colours.insert({fill.red, fill.green, fill.blue});
    }
    EXPECT_EQ(colours.size(), 8u);
}

TEST(ChartModel, ChartTypeKeepsSeriesSettings) {
    ChartModel model;
    model.setChartData(barTable(2));
    model.setFillColor(1, {200, 0, 0});
    model.setChartType(ChartLib::ChartType::Pie2d);
    model.setChartType(ChartLib::ChartType::Bar2d);
    EXPECT_EQ(model.fillColor(1), (Rgb{200, 0, 0}));
    EXPECT_EQ(model.chartType(), ChartLib::ChartType::Bar2d);
}

TEST(ChartModel, ReadersCheckTheirIndex) {
    ChartModel model;
    model.setChartData(barTable(2));
    // Both -1 and the series count itself are out of range.
    EXPECT_THROW(model.seriesStyle(-1), ChartError);
    EXPECT_THROW(model.seriesStyle(2), ChartError);
    EXPECT_THROW(model.fillColor(2), ChartError);
    EXPECT_THROW(model.percentFormat(2), ChartError);
    EXPECT_THROW(model.rowLabel(2), ChartError);
    EXPECT_THROW(model.seriesLabel(-1), ChartError);
    EXPECT_THROW(model.axis(AxisId(3)), ChartError);
    // A default model has no series at all.
    EXPECT_THROW(ChartModel().seriesStyle(0), ChartError);
}

TEST(ChartModel, ErrorsCountFromOne) {
    ChartModel model;
    model.setChartData(pieTable(3));
    const auto messageOf = [](auto call) -> std::string {
        try {
            call();
        } catch (const ChartError& error) {
            return error.what();
        }
        return "no error";
    };
    // With pieTable(3), series index 6 is reported as 7 within 1..3.
    EXPECT_EQ(messageOf([&] { model.setBrushStyle(6, BrushStyle::Solid); }),
              "series 7 is out of range 1..3");
    // Brush styles are reported as they are, without the plus one used for series.
    EXPECT_EQ(messageOf([&] { model.setBrushStyle(0, BrushStyle(3)); }),
              "brush style 3 is out of range 0..2");
    // A pie table has a single data row, so index 1 is row 2 outside 1..1.
    EXPECT_EQ(messageOf([&] { model.rowLabel(1); }), "row 2 is out of range 1..1");
    EXPECT_EQ(messageOf([&] { ChartModel().seriesLabel(0); }),
              "series 1 is out of range (there are none)");
}

}  // namespace
