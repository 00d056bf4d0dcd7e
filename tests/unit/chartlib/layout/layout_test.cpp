/*
 * Tests layoutChart on whole charts with fake metrics. A bar chart with a legend and a pie chart
 * each get a backdrop equal to the area and a legend frame in the right half. The bar plot, its
 * category labels and the pie disc all stay left of that legend. A bar chart without a legend lets
 * its plot run to near the area's right edge.
 */
#include "chartlib/layout/chart_layout.h"

#include <gtest/gtest.h>

#include "fake_text_metrics.h"
#include "test_models.h"

namespace ChartLib {
namespace {

using testing::FakeTextMetrics;

const QRectF kArea(0, 0, 779, 530);

TEST(ChartLayout, BackdropFillsTheAreaAndTheLegendTakesTheRight) {
    ChartModel bar = testing::barModel({{1, 2}, {3, 4}});
    // A const reference makes both pointers const ChartModel*, so the braced list in the loop
    // deduces one type.
    const ChartModel& barRef = bar;
    bar.setShowLegend(true);
    const ChartModel pie = testing::pieModel({1, 2, 3});
    for (const ChartModel* model : {&barRef, &pie}) {
        SCOPED_TRACE(codeOf(model->chartType()));
        const ChartGeometry geometry = layoutChart(*model, kArea, FakeTextMetrics());
        EXPECT_EQ(geometry.backdrop, kArea);
        const QRectF& legend = geometry.legend.frame;
        ASSERT_FALSE(legend.isEmpty());
        EXPECT_GT(legend.left(), kArea.center().x());
        // The legend has one label per series.
        EXPECT_EQ(geometry.legend.labels.size(), std::size_t(model->seriesCount()));
        if (geometry.type == ChartType::Bar2d) {
            EXPECT_LT(geometry.bar.plot.right(), legend.left());
            for (const TextBox& label : geometry.bar.categoryLabels) {
                EXPECT_LT(label.box.right(), legend.left());
            }
        } else {
            EXPECT_LT(geometry.pie.center.x() + geometry.pie.radius, legend.left());
        }
    }
}

TEST(ChartLayout, NoLegendWhenNotShown) {
    const ChartModel bar = testing::barModel({{1}});
    const ChartGeometry geometry = layoutChart(bar, kArea, FakeTextMetrics());
    EXPECT_TRUE(geometry.legend.frame.isEmpty());
    // With no legend, the plot ends within 20 px of the right edge.
    EXPECT_GT(geometry.bar.plot.right(), kArea.width() - 20);
}

}  // namespace
}  // namespace ChartLib
