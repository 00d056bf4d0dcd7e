/*
 * Drives a chart widget's legend with keys and the mouse wheel and checks, after each step, the
 * legend geometry the chart reports. The first test starts from a chart whose thousand series
 * cannot all be listed. It pages down, wheels over and off the legend, then presses far past both
 * ends to show that scrolling clamps. Last, it compares the widget's own image with a fresh paint
 * of its model. The second test shows that a legend already listing every entry leaves PageDown
 * unaccepted.
 */
#include <QImage>
#include <QPainter>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include "chart_fixtures.h"
#include "chartlib/paint/chart_painter.h"

namespace ChartLib::testing {
namespace {

using namespace Qt::StringLiterals;

// One row named Only holding 1000 series S1…S1000 with values 1…1000, far more than one legend
// page can list.
std::unique_ptr<Chart> thousandSeries() {
    std::vector<QString> names;
    Row row{u"Only"_s, {}};
    for (int s = 0; s < 1000; ++s) {
        names.push_back(u"S%1"_s.arg(s + 1));
        row.values.push_back(double(s + 1));
    }
    return makeChart(names, {row});
}

// What an export draws of the chart's model at its size.
QImage exported(const Chart& chart) {
    QImage image(chart.size(), QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    paintChart(painter, chart.model(), QRectF(QPointF(0, 0), QSizeF(chart.size())));
    return image;
}

// The y angle delta is in eighths of a degree, so -120 is one notch scrolled down; the event goes
// straight to the chart rather than through the window system.
void wheel(Chart& chart, QPointF at, int eighths) {
    QWheelEvent event(at, chart.mapToGlobal(at), QPoint(), QPoint(0, eighths), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&chart, &event);
}

TEST(LegendScroll, PagesAndWheelMoveThroughTheEntriesAndStopAtBothEnds) {
    const auto chart = thousandSeries();
    const LegendGeometry& start = chart->chartGeometry().legend;
    // The number of labels on the first page; the later checks expect PageDown to move the first
    // shown entry by exactly this count.
    const int page = static_cast<int>(start.labels.size());
    ASSERT_GT(page, 2);
    // With a page of 20 the legend would read "+980 more".
    EXPECT_EQ(start.more.text, u"+%1 more"_s.arg(1000 - page));

    QTest::keyClick(chart.get(), Qt::Key_PageDown);
    const LegendGeometry* legend = &chart->chartGeometry().legend;
    EXPECT_EQ(legend->first, page);
    EXPECT_EQ(legend->more.text,
              u"%1–%2 of 1,000"_s.arg(page + 1).arg(page + legend->labels.size()));
    // Hit-testing the centre of the first visible label must name S(page+1), so hit targets follow
    // the scrolled entries rather than the first page.
    EXPECT_EQ(chart->readoutOf(chart->targetAt(legend->labels.at(0).box.center())),
              u"S%1"_s.arg(page + 1));

    // One notch over the legend frame moves the first entry three places on.
    wheel(*chart, legend->frame.center(), -120);
    EXPECT_EQ(chart->chartGeometry().legend.first, page + 3);
    wheel(*chart, QPointF(5, 5), -120);  // not over the legend
    EXPECT_EQ(chart->chartGeometry().legend.first, page + 3);

    // A thousand presses are far more than the pages there are, so this must stop at the clamp.
    for (int i = 0; i < 1000; ++i) {
        QTest::keyClick(chart.get(), Qt::Key_PageDown);
    }
    legend = &chart->chartGeometry().legend;
    const int last = legend->first;
    // With a page of 20, the stop is at index 981 or later.
    EXPECT_GT(last, 1000 - page);
    // A legend this narrow may cut its position with "…", as it cuts any text.
    const QString position = u"%1–1,000 of 1,000"_s.arg(last + 1);
    EXPECT_TRUE(
        legend->more.text == position ||
        (legend->more.text.endsWith(u'…') && position.startsWith(legend->more.text.chopped(1))))
        << legend->more.text.toStdString();
    EXPECT_EQ(legend->labels.back().text, u"S1000"_s);
    QTest::keyClick(chart.get(), Qt::Key_PageDown);
    // One more PageDown at the end leaves the first entry where it was.
    EXPECT_EQ(chart->chartGeometry().legend.first, last);

    for (int i = 0; i < 1000; ++i) {
        QTest::keyClick(chart.get(), Qt::Key_PageUp);
    }
    EXPECT_EQ(chart->chartGeometry().legend.first, 0);
    // After scrolling back, the widget's image must equal a direct paint of its model at its size.
    EXPECT_EQ(chart->toImage(1), exported(*chart));
}

TEST(LegendScroll, ALegendThatListsEveryEntryDoesNotScroll) {
    const auto chart = makeChart({u"a"_s, u"b"_s}, {{u"r"_s, {1, 2}}});
    // A raw key event is sent, unlike keyClick, so that isAccepted can be read afterwards;
    // unaccepted, the key stays free for parent widgets.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_PageDown, Qt::NoModifier);
    QCoreApplication::sendEvent(chart.get(), &press);
    EXPECT_FALSE(press.isAccepted());
    EXPECT_EQ(chart->chartGeometry().legend.first, 0);
}

}  // namespace
}  // namespace ChartLib::testing
