/*
 * Tests fitShareLabels, which places chosen share labels beside a pie in a 600×480 region and
 * picks the pie's radius. chosenFor builds the choice through chooseShareLabels from a model of
 * the values. It allows as many text lines as the region's height holds, and each label reads its
 * rounded value.
 */
#include "chartlib/pie/pie_label_fit.h"

#include <gtest/gtest.h>

#include <cmath>

#include "chartlib/values/pie_values.h"
#include "fake_text_metrics.h"
#include "test_models.h"

namespace ChartLib {
namespace {

using testing::FakeTextMetrics;

const QRectF kRegion(0, 0, 600, 480);

ChosenLabels chosenFor(const std::vector<double>& values, double minRadius) {
    const PieValues pie = PieValues::scan(testing::pieModel(values));
    const FakeTextMetrics metrics;
    // 480 divided by the fake line height gives the number of label lines the region holds.
    const int lines = static_cast<int>(kRegion.height() / FakeTextMetrics::kLineHeight);
    return chooseShareLabels(
        pie, lines, kRegion.width(), minRadius,
        [&](int series) { return QString::number(std::lround(values[std::size_t(series)])); },
        metrics);
}

TEST(PieLabelFit, WithoutLabelsTheCircleFillsTheRegion) {
    // With no labels and a minimum of 120, the circle takes half of the region's 480 height.
    const FittedLabels fitted =
        fitShareLabels(ChosenLabels{}, kRegion, 120, FakeTextMetrics::kLineHeight);
    EXPECT_EQ(fitted.radius, 240);
    EXPECT_EQ(fitted.shown, 0);
}

// The radius shows the most labels and is the largest that does: a circle a pixel larger, or
// any larger one, shows fewer.
TEST(PieLabelFit, TheLargestRadiusOfTheMostLabels) {
    const std::vector<double> mixes[] = {
        {40, 30, 20, 10},
        std::vector<double>(24, 1.0),
        {90, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
    };
    for (const std::vector<double>& values : mixes) {
        SCOPED_TRACE(values.size());
        const double minRadius = 120;
        const ChosenLabels chosen = chosenFor(values, minRadius);
        const FittedLabels fitted =
            fitShareLabels(chosen, kRegion, minRadius, FakeTextMetrics::kLineHeight);
        EXPECT_GE(fitted.radius, minRadius);
        EXPECT_GT(fitted.shown, 0);
        EXPECT_EQ(int(fitted.labels.size()), fitted.shown);
        // A radius below 240 could still grow, so asking for at least one more pixel must show
        // fewer labels.
        if (fitted.radius < 240) {
            const FittedLabels larger =
                fitShareLabels(chosen, kRegion, fitted.radius + 1, FakeTextMetrics::kLineHeight);
            EXPECT_LT(larger.shown, fitted.shown);
        }
        // Nothing wider than the region, every label within its height.
        EXPECT_LE(fitted.right - fitted.left, kRegion.width());
        for (const PieLabel& label : fitted.labels) {
            EXPECT_GE(label.text.box.top(), kRegion.top());
            EXPECT_LE(label.text.box.bottom(), kRegion.bottom());
        }
    }
}

}  // namespace
}  // namespace ChartLib
