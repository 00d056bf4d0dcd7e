/*
 * Checks how the wheel, keys, drags and double-clicks change which categories of a hundred-bar
 * chart are shown, and that the view follows the focus. A ViewRange holds the zero-based first and
 * last category shown. chart->view() is nullopt while everything is shown, whereas shown() reads
 * the range the frame actually laid out. plotPoint and barCentre place events from the current
 * plot geometry, so each call must come after the change that moved it. Pies are checked to ignore
 * zooming.
 */
#include <QImage>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include "chart_fixtures.h"

namespace ChartLib::testing {
namespace {

using namespace Qt::StringLiterals;

// One hundred categories "R1" ... "R100" of one series, valued 1 ... 100.
std::unique_ptr<Chart> hundredChart(bool pie = false) {
    std::vector<Row> rows;
    for (int i = 1; i <= 100; ++i) {
        // Row i-1 holds R{i} with value i, so row 30 is R31 with value 31.
        rows.push_back({u"R%1"_s.arg(i), {double(i)}});
    }
    return makeChart({u"Units"_s}, rows, pie);
}

void turnWheel(Chart& chart, QPointF at, QPoint eighths,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // eighths is the angle delta in eighths of a degree, where 120 is one notch; no pixel delta is
    // given.
    QWheelEvent event(at, chart.mapToGlobal(at), QPoint(), eighths, Qt::NoButton, modifiers,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&chart, &event);
}

QPointF plotPoint(const Chart& chart, double fraction) {
    const QRectF& plot = chart.chartGeometry().bar.plot;
    // Vertically centred, so the point is always inside the plot.
    return {plot.left() + fraction * plot.width(), plot.center().y()};
}

ViewRange shown(const Chart& chart) {
    return chart.chartGeometry().bar.view;
}

TEST(ChartZoom, TheWheelZoomsAboutThePointerAndTheFrameAnswersForWhatIsShown) {
    const auto chart = hundredChart();
    const QPointF onR31 = barCentre(*chart, 30, 0);
    turnWheel(*chart, onR31, {0, 120});
    // A fifth of the categories go, and the narrower value axis of the smaller values would move
    // the plot left by a category: the pointer's category stays under it all the same.
    EXPECT_EQ(chart->view(), (ViewRange{5, 84}));
    EXPECT_EQ(chart->targetAt(onR31).first, 30);
    EXPECT_EQ(chart->chartGeometry().bar.categoryLabels.front().text, u"R6"_s);
    // Thirty more notches at the left edge zoom in as far as possible, down to a single category,
    // R6.
    turnWheel(*chart, plotPoint(*chart, 0), {0, 120 * 30});
    EXPECT_EQ(shown(*chart), (ViewRange{5, 5}));
    EXPECT_EQ(chart->readoutOf(chart->targetAt(plotPoint(*chart, 0.5))), u"R6\nUnits: 6"_s);
    // The position text is one-based, so row 5 shows as group 6.
    EXPECT_EQ(chart->overlay().position.text, u"groups 6–6 of 100"_s);
    // Thirty notches the other way zoom back out to everything, which clears the view and its
    // position overlay.
    turnWheel(*chart, plotPoint(*chart, 0.5), {0, -120 * 30});
    EXPECT_EQ(chart->view(), std::nullopt);
    EXPECT_TRUE(chart->overlay().isEmpty());
}

TEST(ChartZoom, ShiftAndTheHorizontalWheelPanByATenth) {
    const auto chart = hundredChart();
    chart->setView(ViewRange{40, 59});
    // With Shift the vertical wheel pans; one notch down moves the 20 shown groups right by 2, a
    // tenth of them.
    turnWheel(*chart, plotPoint(*chart, 0.5), {0, -120}, Qt::ShiftModifier);
    EXPECT_EQ(shown(*chart), (ViewRange{42, 61}));
    // A positive horizontal delta of two notches pans left by 4: 42–61 becomes 38–57.
    turnWheel(*chart, plotPoint(*chart, 0.5), {240, 0});
    EXPECT_EQ(shown(*chart), (ViewRange{38, 57}));
    EXPECT_EQ(chart->overlay().position.text, u"groups 39–58 of 100"_s);
}

TEST(ChartZoom, KeysZoomPanAndShowEverythingAgain) {
    const auto chart = hundredChart();
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        ViewRange expected;
    } steps[] = {
        {Qt::Key_Plus, Qt::NoModifier, {10, 89}},     {Qt::Key_Equal, Qt::NoModifier, {18, 81}},
        {Qt::Key_Right, Qt::ShiftModifier, {24, 87}}, {Qt::Key_Left, Qt::ShiftModifier, {18, 81}},
        {Qt::Key_Minus, Qt::NoModifier, {10, 89}},    {Qt::Key_0, Qt::NoModifier, {0, 99}},
    };
    // Trace: Plus and Equal each zoom in by a fifth about the middle, 100 to 80 (10–89) and 80 to
    // 64 (18–81). Shift+Right pans 6 of the 64, Shift+Left pans back, Minus undoes a step, and 0
    // shows everything.
    for (const auto& step : steps) {
        SCOPED_TRACE(QTest::toString(step.key));
        QTest::keyClick(chart.get(), step.key, step.modifiers);
        EXPECT_EQ(shown(*chart), step.expected);
    }
    // Key 0 keeps no view at all, even though the frame shows 0–99.
    EXPECT_EQ(chart->view(), std::nullopt);
}

TEST(ChartZoom, TheFocusTakesTheViewAlongAndStartsInIt) {
    const auto chart = hundredChart();
    QTest::keyClick(chart.get(), Qt::Key_Plus);
    QTest::keyClick(chart.get(), Qt::Key_Right);
    // After zooming to 10–89, the first arrow key focuses group 10, the first one in view.
    EXPECT_EQ(chart->focusTarget().first, 10) << "the first key focuses the first in view";
    QTest::keyClick(chart.get(), Qt::Key_End);
    // End focuses group 99 and pans the 80-wide view so that it ends there.
    EXPECT_EQ(shown(*chart), (ViewRange{20, 99}));
    EXPECT_FALSE(chart->focusArea().isEmpty());
    QTest::keyClick(chart.get(), Qt::Key_Home);
    EXPECT_EQ(shown(*chart), (ViewRange{0, 79}));
}

TEST(ChartZoom, ADragPansAndADoubleClickRestoresTheFirstPictureExactly) {
    const auto chart = hundredChart();
    const QImage first = chart->toImage(1);
    chart->setView(ViewRange{40, 49});
    const QRectF plot = chart->chartGeometry().bar.plot;
    // Ten categories are shown, so each takes a tenth of the plot's width.
    const double category = plot.width() / 10;
    const QPoint from = plotPoint(*chart, 0.5).toPoint();
    QTest::mousePress(chart.get(), Qt::LeftButton, {}, from);
    // Dragging right by three categories shows the three before them, 40–49 to 37–46, while the
    // button is still down.
    QTest::mouseMove(chart.get(), from + QPoint(qRound(3 * category), 0));
    EXPECT_EQ(shown(*chart), (ViewRange{37, 46}));
    QTest::mouseRelease(chart.get(), Qt::LeftButton, {}, from + QPoint(qRound(3 * category), 0));
    EXPECT_NE(chart->toImage(1), first);
    QTest::mouseDClick(chart.get(), Qt::LeftButton, {}, from);
    EXPECT_EQ(chart->view(), std::nullopt);
    // A double-click drops the view, and the picture then matches the first one pixel for pixel.
    EXPECT_EQ(chart->toImage(1), first);
}

TEST(ChartZoom, AViewSetByTheProgramDrawsNoPositionAndPiesDoNotZoom) {
    const auto bars = hundredChart();
    bars->setView(ViewRange{10, 19});
    // A view set by the program draws no position text, so the overlay stays empty.
    EXPECT_TRUE(bars->overlay().isEmpty());
    const auto pie = hundredChart(true);
    const QImage first = pie->toImage(1);
    turnWheel(*pie, pie->chartGeometry().pie.center, {0, 120});
    QTest::keyClick(pie.get(), Qt::Key_Plus);
    EXPECT_EQ(pie->view(), std::nullopt);
    EXPECT_EQ(pie->toImage(1), first);
}

}  // namespace
}  // namespace ChartLib::testing
