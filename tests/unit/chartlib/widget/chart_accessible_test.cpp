/*
 * Checks what a chart widget tells assistive technology: its role, its name, its description, and
 * the one child for the focused group that is announced as keys move. The fixture installs
 * recordFocus as Qt's accessibility update handler and turns platform accessibility on, because Qt
 * passes events on only then. TearDown restores both. salesInWindow parents a twelve-month,
 * two-series chart to a captioned window, and the expected name shows the chart taking that
 * caption. Focus events collect in the file-level announcements vector, which SetUp empties before
 * each test.
 */
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>
#include <QAccessible>
#include <QTest>

#include <gtest/gtest.h>

#include "chart_fixtures.h"

namespace ChartLib::testing {
namespace {

using namespace Qt::StringLiterals;

// What readers were told: each focus event's child and the name it then had.
struct Announcement {
    int child;
    // Read when the event arrives, so it keeps the name the child had at that moment.
    QString name;
};
// Shared by every test in the file, and emptied in SetUp so one test's events never reach the
// next.
std::vector<Announcement> announcements;

// Keeps only Focus events aimed at a child; events about the chart itself carry a negative child
// and are dropped, as are all other event types.
void recordFocus(QAccessibleEvent* event) {
    if (event->type() == QAccessible::Focus && event->child() >= 0) {
        announcements.push_back(
            {event->child(), event->accessibleInterface()->text(QAccessible::Name)});
    }
}

class ChartAccessibility : public ::testing::Test {
protected:
    void SetUp() override {
        announcements.clear();
        // The previous handler is kept so TearDown can put it back.
        previous_ = QAccessible::installUpdateHandler(recordFocus);
        // As when a screen reader runs: Qt passes events on only then.
        platform_ = QGuiApplicationPrivate::platformIntegration()->accessibility();
        if (platform_ == nullptr) {
            // A skip in SetUp stops the test body, but TearDown still runs, which is why it checks
            // platform_ for null.
            GTEST_SKIP() << "this platform has no accessibility";
        }
        // Remembered so TearDown returns the platform to how it was rather than leaving it active
        // for later tests.
        wasActive_ = platform_->isActive();
        platform_->setActive(true);
    }
    void TearDown() override {
        if (platform_ != nullptr) {
            platform_->setActive(wasActive_);
        }
        QAccessible::installUpdateHandler(previous_);
    }

    // A window captioned "Sales 2025" holding a two-series bar chart of twelve months.
    std::unique_ptr<Chart> salesInWindow() {
        std::vector<Row> rows;
        // The 2025 column holds both extremes the description reports: 1,180,250 in M1 and
        // 1,960,300 in M3. M12 carries a fraction, so its readout shows the exact value beside the
        // formatted one.
        const double values[12][2] = {
            {1180250, 1200000}, {1300000, 1250000}, {1960300, 1400000}, {1500000, 1190000},
            {1600000, 1350000}, {1700000, 1450000}, {1750000, 1500000}, {1800000, 1550000},
            {1850000, 1600000}, {1900000, 1650000}, {1950000, 1700000}, {1612900.25, 1750000}};
        for (int m = 0; m < 12; ++m) {
            // m is zero-based, so the labels run M1 to M12.
            rows.push_back({u"M%1"_s.arg(m + 1), {values[m][0], values[m][1]}});
        }
        auto chart = makeChart({u"2025"_s, u"2024"_s}, rows);
        window_.setWindowTitle(u"Sales 2025"_s);
        // The returned unique_ptr still owns the chart, and as a test-body local it dies before
        // the fixture's window_.
        chart->setParent(&window_);
        return chart;
    }

    QAccessible::UpdateHandler previous_ = nullptr;
    QPlatformAccessibility* platform_ = nullptr;
    bool wasActive_ = false;
    QWidget window_;
};

TEST_F(ChartAccessibility, IsANamedAndDescribedChart) {
    const auto chart = salesInWindow();
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(chart.get());
    ASSERT_NE(iface, nullptr);
    EXPECT_EQ(iface->role(), QAccessible::Chart);
    EXPECT_EQ(iface->text(QAccessible::Name), u"Sales 2025, bar chart"_s);
    EXPECT_EQ(iface->text(QAccessible::Description),
              u"12 groups, 2 series: 2025, 2024; values from 1,180,250 to 1,960,300"_s);
    // With no focused group the chart exposes no children.
    EXPECT_EQ(iface->childCount(), 0);

    // With pie set and a single row, the series names A and B become the slices; there is no
    // window caption, so the name is only the chart type.
    const auto pie = makeChart({u"A"_s, u"B"_s}, {{u"Pie"_s, {1, 2}}}, true);
    QAccessibleInterface* pieFace = QAccessible::queryAccessibleInterface(pie.get());
    EXPECT_EQ(pieFace->text(QAccessible::Name), u"pie chart"_s);
    EXPECT_EQ(pieFace->text(QAccessible::Description), u"2 slices: A, B; values from 1 to 2"_s);
}

// A reader hears a value in the description as the tooltips give it: a pie draws no value
// axis, so its axis format does not apply; a bar gives its axis format and the exact value.
TEST_F(ChartAccessibility, DescribesValuesAsTheTooltipsGiveThem) {
    const auto pie = makeChart({u"A"_s, u"B"_s, u"C"_s},
                               {{u"Pie"_s, {-49.99753211037546, 1612900.25, 3.5}}}, true);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(pie.get())->text(QAccessible::Description),
              u"3 slices: A, B, C; values from -49.99753211037546 to 1612900.25"_s);
    // The tooltip readout for slice B gives the same raw number as the description does.
    EXPECT_TRUE(
        pie->readoutOf(pie->targetAt(sliceMiddle(*pie, 1))).startsWith(u"B\n1612900.25\n"_s));

    // A bar chart's description uses the "#,###" value-axis format and adds the exact value in
    // brackets when formatting changed it, as with -50; 1,200 is exact, so it gets no bracket.
    const auto bars = makeChart({u"A"_s}, {{u"L1"_s, {-49.99753211037546}}, {u"L2"_s, {1200}}});
    EXPECT_EQ(QAccessible::queryAccessibleInterface(bars.get())->text(QAccessible::Description),
              u"2 groups, 1 series: A; values from -50 (-49.99753211037546) to 1,200"_s);
}

TEST_F(ChartAccessibility, TheFocusedGroupIsTheOneChildAndIsAnnounced) {
    const auto chart = salesInWindow();
    window_.show();
    chart->setFocus();
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(chart.get());
    // The first Right focuses group 0 rather than stepping past it, and End jumps to group 11;
    // each move announces once.
    QTest::keyClick(chart.get(), Qt::Key_Right);
    QTest::keyClick(chart.get(), Qt::Key_End);
    ASSERT_EQ(announcements.size(), 2u);
    EXPECT_EQ(announcements[0].child, 0);
    EXPECT_EQ(announcements[0].name, u"M1\n2025: 1,180,250\n2024: 1,200,000"_s);
    // "#,###" rounds 1612900.25 to 1,612,900, so the exact value follows in brackets.
    EXPECT_EQ(announcements[1].name, u"M12\n2025: 1,612,900 (1612900.25)\n2024: 1,750,000"_s);

    // Only the focused group is a child, so the count is one whichever group has the focus.
    ASSERT_EQ(iface->childCount(), 1);
    QAccessibleInterface* child = iface->child(0);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->text(QAccessible::Name), announcements[1].name);
    EXPECT_EQ(child->parent(), iface);
    EXPECT_EQ(iface->indexOfChild(child), 0);

    // Escape clears the focus; the child goes away, and no Focus event is sent for the clearing.
    QTest::keyClick(chart.get(), Qt::Key_Escape);
    EXPECT_EQ(iface->childCount(), 0);
    EXPECT_EQ(announcements.size(), 2u);
}

}  // namespace
}  // namespace ChartLib::testing
