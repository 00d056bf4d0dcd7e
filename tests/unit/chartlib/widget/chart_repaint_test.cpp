#include <QCoreApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

#include "chart_fixtures.h"

namespace ChartLib::testing {
namespace {

using namespace Qt::StringLiterals;

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        paints += event->type() == QEvent::Paint ? 1 : 0;
        return false;
    }
};

// A shown chart with every paint so far done, counting the paints after.
class ChartRepaint : public ::testing::Test {
protected:
    void SetUp() override {
        chart_ = makeChart({u"2025"_s, u"2024"_s}, {{u"Q1"_s, {10, 20}}, {u"Q2"_s, {30, 40}}});
        chart_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(chart_.get()));
        QCoreApplication::sendPostedEvents();
        chart_->installEventFilter(&counter_);
    }
    // The paints that the events posted so far lead to.
    int paintsAfterPostedEvents() {
        QCoreApplication::sendPostedEvents();
        return counter_.paints;
    }

    std::unique_ptr<Chart> chart_;
    PaintCounter counter_;
};

TEST_F(ChartRepaint, NothingChangedPaintsNothing) {
    PlotRef plot = chart_->Plot();
    DataGridRef grid = chart_->DataGrid();
    (void)plot;
    (void)grid;
    EXPECT_EQ(paintsAfterPostedEvents(), 0);
}

// Handles kept from before the last frame and used afterwards, as a caller may keep them.
TEST_F(ChartRepaint, AChangeThroughAKeptHandleIsPainted) {
    PlotRef plot = chart_->Plot();
    DataGridRef grid = chart_->DataGrid();
    const struct {
        const char* name;
        std::function<void()> change;
    } cases[] = {
        {"axis format", [&] { plot.Axis(AxisId::Value).Labels().Item(1).setFormat(u"0.0"_s); }},
        {"axis hidden", [&] { plot.Axis(AxisId::Value).AxisScale().setHide(true); }},
        {"series fill",
         [&] {
             plot.SeriesCollection().Item(1).DataPoints().Item(-1).Brush().FillColor().Set(1, 2, 3);
         }},
        {"row label", [&] { grid.setRowLabel(1, 1, u"First"_s); }},
        {"column label", [&] { grid.setColumnLabel(2, 1, u"Last year"_s); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int before = paintsAfterPostedEvents();
        const std::uint64_t revision = chart_->model().revision();
        c.change();
        EXPECT_GT(chart_->model().revision(), revision);
        EXPECT_GT(paintsAfterPostedEvents(), before);
    }
}

}  // namespace
}  // namespace ChartLib::testing
