#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "chartlib/layout/chart_layout.h"
#include "chartlib/model/chart_model.h"
#include "fake_text_metrics.h"

namespace ChartLib {
namespace {

using testing::FakeTextMetrics;

// Rows first..first+count-1 of one endless table, as a bar chart of `series` series with a
// legend: row r is labelled "g<r>" and holds values that rise, fall, go negative, and are
// sometimes empty or NaN. A chart of a cut of that table is the cut's chart.
ChartModel tableRows(int first, int count, int series) {
    DataArray data(count + 1, series + 1);
    for (int s = 0; s < series; ++s) {
        data.setText(0, s + 1, u"series " + std::u16string(1, char16_t(u'A' + s)));
    }
    for (int i = 0; i < count; ++i) {
        const int row = first + i;
        data.setText(i + 1, 0, u"g" + QString::number(row).toStdU16String());
        for (int s = 0; s < series; ++s) {
            if ((row + s) % 17 == 3) {
                continue;  // empty
            }
            const double value = (row + s) % 23 == 5 ? std::numeric_limits<double>::quiet_NaN()
                                                     : ((row * 7919 + s * 104729) % 2000) - 600.0;
            data.setNumber(i + 1, s + 1, value);
        }
    }
    ChartModel model;
    model.setChartData(std::move(data));
    model.setShowLegend(true);
    model.setAxisLabelFormat(AxisId::Value, QStringLiteral("#,###"));
    return model;
}

void expectSameTexts(const std::vector<TextBox>& view, const std::vector<TextBox>& cut) {
    ASSERT_EQ(view.size(), cut.size());
    for (std::size_t i = 0; i < view.size(); ++i) {
        EXPECT_EQ(view[i].box, cut[i].box);
        EXPECT_EQ(view[i].text, cut[i].text);
    }
}

struct Case {
    std::string name;
    int total;
    int series;
    ViewRange view;
};

// A view lays out exactly as a chart of its categories alone: value axis, category labels, bars
// (one per bar, or per pixel column when they are narrower) and the legend.
TEST(ViewLayout, EqualsTheChartOfTheCategoriesInViewAlone) {
    const Case cases[] = {
        {"wide bars in the middle", 100, 2, {40, 49}},
        {"one category", 100, 2, {99, 99}},
        {"column envelopes", 60000, 2, {20001, 29999}},
        {"column envelopes, blocks across the view's edges", 60000, 1, {333, 40333}},
        {"many series share their envelopes", 3000, 10, {7, 2900}},
        {"every category", 300, 2, {0, 299}},
    };
    const FakeTextMetrics metrics;
    const QRectF area(0, 0, 779, 530);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ChartModel whole = tableRows(0, c.total, c.series);
        const ChartModel cut =
            tableRows(static_cast<int>(c.view.first), static_cast<int>(c.view.count()), c.series);
        const ChartGeometry viewed =
            layoutChart(whole, scanChartValues(whole), area, metrics, 0, c.view);
        const ChartGeometry alone = layoutChart(cut, area, metrics);
        EXPECT_EQ(viewed.bar.plot, alone.bar.plot);
        EXPECT_EQ(viewed.bar.gridLines, alone.bar.gridLines);
        EXPECT_EQ(viewed.bar.axisLines, alone.bar.axisLines);
        expectSameTexts(viewed.bar.valueLabels, alone.bar.valueLabels);
        expectSameTexts(viewed.bar.categoryLabels, alone.bar.categoryLabels);
        expectSameTexts(viewed.legend.labels, alone.legend.labels);
        ASSERT_EQ(viewed.bar.bars.size(), alone.bar.bars.size());
        ASSERT_FALSE(viewed.bar.bars.empty());
        for (std::size_t i = 0; i < viewed.bar.bars.size(); ++i) {
            EXPECT_EQ(viewed.bar.bars[i].rect, alone.bar.bars[i].rect);
            EXPECT_EQ(viewed.bar.bars[i].fill.color, alone.bar.bars[i].fill.color);
        }
    }
}

// Category texts name their data row in the whole chart.
TEST(ViewLayout, CategoryTextsNameTheirRowsInTheWholeChart) {
    const ChartModel whole = tableRows(0, 100, 1);
    const ChartGeometry viewed = layoutChart(whole, scanChartValues(whole), QRectF(0, 0, 779, 530),
                                             FakeTextMetrics(), 0, ViewRange{60, 62});
    ASSERT_EQ(viewed.bar.categoryLabels.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        const TextBox& label = viewed.bar.categoryLabels[i];
        EXPECT_EQ(label.text, QStringLiteral("g") + QString::number(60 + i));
        if (label.row >= 0) {
            EXPECT_EQ(label.row, 60 + static_cast<int>(i));
        }
    }
}

}  // namespace
}  // namespace ChartLib
