/*
 * Drives bar and pie charts with keys, pointer moves and tooltip events, then checks the focused
 * target, its readout, the overlay outlines and the painted pixels. exportedImage paints only the
 * frame through paintChart, so comparing it with toImage shows whether a focus overlay was drawn
 * on top. pixelsOf counts the pixels of one colour in a rectangle, which checks that the outline's
 * dark and light rings are both present. Each test builds its own chart, and no state is shared
 * between tests.
 */
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>

#include "chart_fixtures.h"
#include "chartlib/paint/chart_painter.h"

namespace ChartLib::testing {
namespace {

using namespace Qt::StringLiterals;

std::unique_ptr<Chart> quarterChart() {
    return makeChart(
        {u"2025"_s, u"2024"_s},
        {{u"Q1"_s, {10, 20}}, {u"Q2"_s, {30, 40}}, {u"Q3"_s, {50, 60}}, {u"Q4"_s, {70, 80}}});
}

// The frame alone, as every export draws it.
QImage exportedImage(const Chart& chart) {
    // Made the widget's size, so its pixels line up with toImage(1), as the equality checks need.
    QImage image(chart.size(), QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    paintChart(painter, chart.chartGeometry(), chart.font());
    return image;
}

qsizetype pixelsOf(const QImage& image, const QRect& area, QRgb colour) {
    qsizetype count = 0;
    // Bounds are inclusive: QRect's bottom() and right() are the last row and column inside.
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            // Only the RGB channels are compared, so alpha cannot spoil a match.
            count += (image.pixel(x, y) & RGB_MASK) == (colour & RGB_MASK) ? 1 : 0;
        }
    }
    return count;
}

TEST(ChartKeys, StepThroughCategoriesWithArrowsHomeAndEnd) {
    const auto chart = quarterChart();
    EXPECT_FALSE(chart->hasVisibleFocus());
    EXPECT_TRUE(chart->overlay().isEmpty());
    const struct {
        Qt::Key key;
        // The focused group after the key, or -1 once Escape has cleared the focus.
        std::int64_t expected;
    } steps[] = {{Qt::Key_Right, 0}, {Qt::Key_Right, 1},   {Qt::Key_Down, 2}, {Qt::Key_Right, 3},
                 {Qt::Key_Right, 3}, {Qt::Key_Home, 0},    {Qt::Key_Left, 0}, {Qt::Key_End, 3},
                 {Qt::Key_Up, 2},    {Qt::Key_Escape, -1}, {Qt::Key_Left, 3}};
    // Trace: the first Right starts at 0, Down moves like Right, Right at 3 stays at 3, Left at 0
    // stays at 0, and Left after Escape starts again from the last group.
    for (const auto& step : steps) {
        SCOPED_TRACE(QTest::toString(step.key));
        QTest::keyClick(chart.get(), step.key);
        EXPECT_EQ(chart->focusTarget().first, step.expected);
    }
}

TEST(ChartKeys, StepThroughSlicesDrawnOrNot) {
    // B is negative and so is not drawn, yet the keys still stop on it: two Rights go to A and
    // then to B.
    const auto chart = makeChart({u"A"_s, u"B"_s, u"C"_s}, {{u"Pie"_s, {5, -1, 3}}}, true);
    QTest::keyClick(chart.get(), Qt::Key_Right);
    QTest::keyClick(chart.get(), Qt::Key_Right);
    EXPECT_EQ(chart->focusTarget().kind, TargetKind::Slice);
    EXPECT_EQ(chart->focusReadout(), u"B\n-1\nnot drawn and not ranked: negative value"_s);
    // An undrawn slice gets no outline.
    EXPECT_TRUE(chart->overlay().outlinedSlices.empty());
    QTest::keyClick(chart.get(), Qt::Key_End);
    // 3 of the drawn total 5 + 3 = 8 is 37.5%, and it ranks 2nd of the 2 drawn slices.
    EXPECT_EQ(chart->focusReadout(), u"C\n3\n37.5% of the total\n2nd of 2 by value"_s);
    EXPECT_EQ(chart->overlay().outlinedSlices.size(), 1u);
}

TEST(ChartKeys, TheFocusIsOutlinedWithItsReadoutOnlyOnceAKeyWasPressed) {
    const auto chart = quarterChart();
    // Before any key is pressed, the widget's image equals the bare frame, so no overlay is
    // painted.
    EXPECT_EQ(chart->toImage(1), exportedImage(*chart));

    QTest::keyClick(chart.get(), Qt::Key_End);
    const OverlayGeometry overlay = chart->overlay();
    ASSERT_EQ(overlay.outlinedRects.size(), 1u);
    QStringList shown;
    for (const TextBox& line : overlay.readoutLines) {
        shown << line.text;
    }
    EXPECT_EQ(shown.join(u'\n'), u"Q4\n2025: 70\n2024: 80"_s);
    EXPECT_EQ(chart->focusReadout(), shown.join(u'\n'));
    EXPECT_TRUE(chart->chartGeometry().backdrop.contains(overlay.readoutFrame));

    // Dark and light both show around the category, over the bars' fills and the white backdrop.
    const QImage image = chart->toImage(1);
    // Grown by 3 pixels on every side to take in the ring drawn around the category.
    const QRect ring = overlay.outlinedRects[0].toAlignedRect().adjusted(-3, -3, 3, 3);
    // More than a row's worth of black and of white pixels shows that both outline colours are
    // present.
    EXPECT_GT(pixelsOf(image, ring, qRgb(0, 0, 0)), ring.width());
    EXPECT_GT(pixelsOf(image, ring, qRgb(255, 255, 255)), ring.width());
    // The bare frame has no black here, so the black comes from the overlay.
    EXPECT_EQ(pixelsOf(exportedImage(*chart), ring, qRgb(0, 0, 0)), 0);

    // Ctrl+Shift+C copies the focus readout to the clipboard.
    QTest::keyClick(chart.get(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), chart->focusReadout());

    QTest::keyClick(chart.get(), Qt::Key_Escape);
    EXPECT_EQ(chart->toImage(1), exportedImage(*chart));
}

TEST(ChartKeys, KeysTheChartDoesNotUseGoOnToTheWindow) {
    const auto chart = quarterChart();
    // Escape with nothing focused, Ctrl+C without Shift, Ctrl+W and a plain A are all keys the
    // chart leaves alone.
    for (const auto& [key, modifiers] : {std::pair{Qt::Key_Escape, Qt::KeyboardModifiers()},
                                         {Qt::Key_C, Qt::ControlModifier},
                                         {Qt::Key_W, Qt::ControlModifier},
                                         {Qt::Key_A, Qt::KeyboardModifiers()}}) {
        QKeyEvent press(QEvent::KeyPress, key, modifiers);
        QCoreApplication::sendEvent(chart.get(), &press);
        // A key event starts out accepted, so false here means the chart ignored the key and it
        // can go on to the window.
        EXPECT_FALSE(press.isAccepted()) << QTest::toString(key);
    }
}

TEST(ChartPointer, ALegendEntryOutlinesItsSeriesWhileThePointerStays) {
    const auto chart = quarterChart();
    chart->show();
    // Legend label 1 belongs to series 1; hovering it outlines that series' bar in each of the
    // four categories.
    const QPointF entry = chart->chartGeometry().legend.labels.at(1).box.center();
    QTest::mouseMove(chart.get(), entry.toPoint());
    const OverlayGeometry overlay = chart->overlay();
    ASSERT_EQ(overlay.outlinedRects.size(), 4u);
    for (const QRectF& outlined : overlay.outlinedRects) {
        // Each outline lies over its category, so hit-testing its centre finds a category.
        EXPECT_EQ(chart->targetAt(outlined.center()).kind, TargetKind::Category);
    }
    EXPECT_TRUE(overlay.outlinedRects[0].contains(barCentre(*chart, 0, 1)));
    // (2,2) is outside the legend, so the outline goes away.
    QTest::mouseMove(chart.get(), QPoint(2, 2));
    EXPECT_TRUE(chart->overlay().isEmpty());
}

TEST(ChartPointer, AToolTipTellsTheReadoutAndNothingElsewhere) {
    const auto chart = quarterChart();
    chart->show();
    const QPoint bar = barCentre(*chart, 2, 1).toPoint();
    // Sent directly with both local and global positions, as a hover would deliver it.
    QHelpEvent onBar(QEvent::ToolTip, bar, chart->mapToGlobal(bar));
    QCoreApplication::sendEvent(chart.get(), &onBar);
    EXPECT_EQ(chart->shownToolTip(), u"Q3\n2025: 50\n2024: 60"_s);
    QHelpEvent offBars(QEvent::ToolTip, QPoint(2, 2), chart->mapToGlobal(QPoint(2, 2)));
    QCoreApplication::sendEvent(chart.get(), &offBars);
    EXPECT_EQ(chart->shownToolTip(), QString());
}

// The pointer's tooltip and the focus readout: one box at a time, each beside what it tells
// of, inside the chart, in the chart's face, the label flush without its leading blank.
TEST(ChartPointer, TheToolTipStandsBesideItsBarAndInPlaceOfTheReadout) {
    // Labels as the viewer's records give them, each after a blank.
    const auto chart = makeChart(
        {u"2025"_s, u"2024"_s},
        {{u" Q1"_s, {10, 20}}, {u" Q2"_s, {30, 40}}, {u" Q3"_s, {50, 60}}, {u" Q4"_s, {70, 80}}});
    chart->show();
    // Home brings up the focus readout, which the tooltip must then replace.
    QTest::keyClick(chart.get(), Qt::Key_Home);
    ASSERT_FALSE(chart->overlay().readoutFrame.isEmpty());

    const QPoint bar = barCentre(*chart, 3, 0).toPoint();
    QHelpEvent onBar(QEvent::ToolTip, bar, chart->mapToGlobal(bar));
    QCoreApplication::sendEvent(chart.get(), &onBar);
    // The label's leading blank is dropped in the tooltip.
    EXPECT_EQ(chart->shownToolTip(), u"Q4\n2025: 70\n2024: 80"_s);
    EXPECT_TRUE(chart->overlay().readoutFrame.isEmpty()) << "two boxes at once";
    // toolTipGeometry is in global coordinates, so it is mapped back into the chart before
    // comparing it with the chart's rect and bars.
    const QRect tip(chart->mapFromGlobal(chart->toolTipGeometry().topLeft()),
                    chart->toolTipGeometry().size());
    EXPECT_TRUE(chart->rect().contains(tip));
    for (const FilledRect& drawn : chart->chartGeometry().bar.bars) {
        EXPECT_FALSE(drawn.rect.intersects(QRectF(tip))) << "over a bar";
    }
    EXPECT_FALSE(chart->chartGeometry().legend.frame.intersects(QRectF(tip)));

    QTest::mouseMove(chart.get(), QPoint(2, 2));
    QEvent leave(QEvent::Leave);
    // Leaving hides the tooltip, and the focus readout is shown again in its place.
    QCoreApplication::sendEvent(chart.get(), &leave);
    EXPECT_EQ(chart->shownToolTip(), QString());
    EXPECT_FALSE(chart->overlay().readoutFrame.isEmpty()) << "the readout came back";
}

}  // namespace
}  // namespace ChartLib::testing
