/*
 * Tests the parts of a bar chart layout. placeValueAxis takes a strip on the left for tick labels
 * and returns the area to its right, while placeCategoryAxis takes a strip at the bottom and
 * placePlot fits the plot above it. layoutBars runs this for a ChartModel and its scanned values,
 * returning bars, grid and axis lines, labels and a nothing-to-draw note. layoutBarMarks folds
 * rows narrower than a pixel into one mark per pixel column.
 */
#include "chartlib/bar/bar_layout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "chartlib/axis/plot_area.h"
#include "chartlib/axis/value_axis.h"
#include "chartlib/bar/bar_marks.h"
#include "chartlib/layout/chart_layout.h"
#include "fake_text_metrics.h"
#include "test_models.h"

namespace ChartLib {
namespace {

using testing::FakeTextMetrics;

// The free area starts at (10, 10) and is 600 by 400 px.
const QRectF kFree(10, 10, 600, 400);
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Converts the model's Rgb to a QColor so it can be compared with a bar's fill.
QColor colorOf(Rgb rgb) {
    return QColor(rgb.red, rgb.green, rgb.blue);
}

TEST(PlaceValueAxis, LabelsInTheStripAndTheRestToItsRight) {
    const FakeTextMetrics metrics;
    // 0 to 25000 in 5 gives a step of 5000 and six ticks.
    const TickScale ticks = niceTicks(0, 25000, 5, 1);
    // The scale's minimum maps to y 380 and its maximum to y 20, so values rise upward.
    const ValueScale scale{ticks.minimum, ticks.maximum, 20, 380};
    const ValueAxisPlacement placed = placeValueAxis(
        kFree, ticks, scale, parseNumberFormat(QStringLiteral("#,###")), false, metrics);
    ASSERT_EQ(ticks.count, 6);
    // "#,###" gives zero no text, so its tick has no label.
    ASSERT_EQ(placed.axis.labels.size(), 5u);
    EXPECT_EQ(placed.axis.labels.back().text, QStringLiteral("25,000"));
    // The widest label "25,000" is six units of 7 px, plus 4 px, giving 46 px.
    EXPECT_EQ(placed.axis.strip.width(), std::ceil(6 * 7 + 4));
    EXPECT_EQ(placed.rest.left(), placed.axis.strip.right());
    EXPECT_EQ(placed.rest.right(), kFree.right());
    for (const TextBox& label : placed.axis.labels) {
        EXPECT_LE(label.box.right(), placed.rest.left());
    }
    EXPECT_DOUBLE_EQ(placed.axis.tickYs.front(), 380);
    EXPECT_DOUBLE_EQ(placed.axis.tickYs.back(), 20);
}

TEST(PlotArea, CategoryStripBelowAndPlotMatchesTheSpan) {
    const FakeTextMetrics metrics;
    const double band = levelBandHeight(metrics);
    // plotSpanFor predicts the plot's top and bottom before any axis is placed; the checks below
    // confirm that placePlot agrees.
    const PlotSpan span = plotSpanFor(kFree, band, metrics);
    CategoryTexts texts([](std::int64_t row) { return QString::number(row); }, metrics);
    const CategoryLabelPlan plan = planCategoryLabels(
        3, {kFree.left(), kFree.right(), kFree.left(), 0, 100, 0}, texts, metrics);
    const CategoryAxisPlacement axis =
        placeCategoryAxis(kFree, kFree.left(), band, 3, plan, texts, metrics);
    // The plot is fitted into the area left above the category strip.
    const QRectF plot = placePlot(axis.rest, metrics);
    EXPECT_EQ(axis.strip.bottom(), kFree.bottom());
    EXPECT_EQ(plot.bottom(), axis.strip.top());
    EXPECT_EQ(plot.top(), span.top);
    EXPECT_EQ(plot.bottom(), span.bottom);
    ASSERT_EQ(axis.labels.boxes.size(), 3u);
    for (const TextBox& label : axis.labels.boxes) {
        EXPECT_TRUE(axis.strip.contains(label.box));
    }
}

TEST(BarLayout, BarsStandOnZeroInRowThenSeriesOrder) {
    // Row 0 holds 1000 and 2000, row 1 holds -500 and an empty cell, and row 2 holds NaN and
    // infinity. Only the three finite values become bars.
    const ChartModel model = testing::barModel({{1000, 2000}, {-500, std::nullopt}, {kNaN, kInf}});
    const BarGeometry bars = layoutBars(model, scanBarValues(model), kFree, 140, FakeTextMetrics());
    ASSERT_EQ(bars.bars.size(), 3u);
    const QRectF& first = bars.bars[0].rect;
    const QRectF& second = bars.bars[1].rect;
    const QRectF& negative = bars.bars[2].rect;
    // The last axis line is the zero line.
    const double zero = bars.axisLines.back().y1();
    EXPECT_EQ(first.bottom(), zero);
    EXPECT_EQ(second.bottom(), zero);
    // 2000 is twice 1000; the check allows 1 px of tolerance.
    EXPECT_NEAR(second.height(), 2 * first.height(), 1);
    EXPECT_EQ(negative.top(), zero);
    EXPECT_LE(first.right(), second.left());
    // Bars of different rows keep a strict gap between them, while bars of the same row may touch.
    EXPECT_LT(second.right(), negative.left());
    for (const FilledRect& bar : bars.bars) {
        EXPECT_TRUE(bars.plot.contains(bar.rect));
    }
    EXPECT_EQ(bars.bars[0].fill.color, colorOf(model.fillColor(0)));
    EXPECT_EQ(bars.bars[1].fill.color, colorOf(model.fillColor(1)));
    // Colours follow the series, not the bar's index: the third bar is series 0 again.
    EXPECT_EQ(bars.bars[2].fill.color, colorOf(model.fillColor(0)));
}

TEST(BarLayout, ValueAxisShowsWholeStepsForSmallValues) {
    // Values up to 2.9 must give whole steps labelled 1, 2 and 3, with no label at zero.
    const ChartModel model = testing::barModel({{0.2}, {1.4}, {2.9}});
    const BarGeometry bars = layoutBars(model, scanBarValues(model), kFree, 140, FakeTextMetrics());
    QStringList texts;
    for (const TextBox& label : bars.valueLabels) {
        texts << label.text;
    }
    EXPECT_EQ(texts, QStringList({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
}

// With no finite non-zero value the plot says so, and its axis names no scale: the "#,###"
// format would leave zero unlabelled and one lone "1" above it.
TEST(BarLayout, NothingToDrawIsSaidAndTheAxisHasNoTicks) {
    const struct {
        const char* name;
        std::vector<std::vector<std::optional<double>>> rows;
        bool nothing;
    } cases[] = {
        {"zeros", {{0, 0}, {0, -0.0}}, true},
        {"empty and not finite", {{std::nullopt, kNaN}, {kInf, -kInf}}, true},
        {"one value", {{0, 0}, {0, 3}}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ChartModel model = testing::barModel(c.rows);
        const BarGeometry bars =
            layoutBars(model, scanBarValues(model), kFree, 140, FakeTextMetrics());
        if (!c.nothing) {
            EXPECT_TRUE(bars.nothingToDraw.text.isEmpty());
            EXPECT_FALSE(bars.valueLabels.empty());
            continue;
        }
        EXPECT_EQ(bars.nothingToDraw.text,
                  QStringLiteral("Nothing to draw: no bar has a finite non-zero value"));
        EXPECT_EQ(bars.nothingToDraw.role, TextRole::Note);
        EXPECT_TRUE(bars.plot.contains(bars.nothingToDraw.box));
        EXPECT_TRUE(bars.valueLabels.empty());
        EXPECT_TRUE(bars.gridLines.empty());
        EXPECT_TRUE(bars.bars.empty());
    }
}

TEST(BarLayout, MillionRowsBecomeOneMarkPerPixelColumnAndSeries) {
    const int rows = 1000000;
    // Series 0 is never negative and series 1 is never positive, so the two sets of marks fall on
    // opposite sides of zero.
    const ChartModel model = testing::generatedBarModel(rows, 2, [](int row, int series) {
        return series == 0 ? double(row % 1000) : -double(row % 777);
    });
    const BarGeometry bars =
        layoutBars(model, scanBarValues(model), QRectF(0, 0, 779, 530), 185, FakeTextMetrics());
    // Each pixel column of the plot is one column of marks.
    const auto columns = static_cast<std::size_t>(bars.plot.width());
    EXPECT_LE(bars.bars.size(), 2 * columns);
    // At most one mark per column and series; two fewer are allowed at the plot's edges.
    EXPECT_GE(bars.bars.size(), 2 * columns - 2);
    for (const FilledRect& bar : bars.bars) {
        EXPECT_EQ(bar.rect.width(), 1);
        EXPECT_TRUE(bars.plot.contains(bar.rect));
    }
    // Upright labels, a line and a gap apart.
    EXPECT_LE(bars.categoryLabels.size(), columns / 19 + 1);
}

TEST(BarMarks, ManySeriesShareOneEnvelopePerColumn) {
    const ChartModel model = testing::generatedBarModel(
        2000, 20, [](int row, int series) { return double((row * 31 + series * 17) % 100); });
    const QRectF plot(0, 0, 300, 200);
    const auto marks =
        layoutBarMarks(model, scanBarValues(model), plot, ValueScale{0, 100, 0, 200});
    // The bound is one mark per column for all 20 series together, not per series.
    EXPECT_LE(marks.size(), 300u);
    EXPECT_GE(marks.size(), 299u);
}

}  // namespace
}  // namespace ChartLib
