/*
 * Lays out pie charts through layoutChart with fake text metrics and checks the leader lines that
 * join outside share labels to their slices. Leaders are grouped by which side of the pie's centre
 * their label box starts on, and only leaders on the same side are compared. Within a side, no two
 * leaders may cross at a point inside both. Where the parts beyond the stubs climb over the same
 * heights, they must coincide or stay kLeaderSpacing apart. Fixed cases vary slice mixes and chart
 * sizes; other tests check which labels go without a leader, and that 60 seeded random pies never
 * cross.
 */
#include "chartlib/layout/pie_leaders.h"

#include <gtest/gtest.h>

#include <QLineF>

#include <algorithm>
#include <cmath>
#include <random>

#include "chartlib/layout/chart_layout.h"
#include "fake_text_metrics.h"
#include "random_pies.h"
#include "test_models.h"

namespace ChartLib {
namespace {

// The share labels' leaders of one side of the pie.
std::vector<QPolygonF> leadersOn(const PieGeometry& pie, bool right) {
    std::vector<QPolygonF> leaders;
    for (const PieLabel& label : pie.labels) {
        // The comparison is strict, so a label box starting exactly at the centre's x counts as
        // left.
        if ((label.text.box.left() > pie.center.x()) == right) {
            leaders.push_back(label.leader);
        }
    }
    return leaders;
}

std::vector<QLineF> segmentsOf(const QPolygonF& line) {
    std::vector<QLineF> segments;
    // Testing k + 1 < size means a polygon of zero or one point yields no segments, and n points
    // give n - 1.
    for (qsizetype k = 0; k + 1 < line.size(); ++k) {
        segments.emplace_back(line[k], line[k + 1]);
    }
    return segments;
}

// Whether two segments cross at a point inside both: touching at an end or running along one
// another does not count.
bool crossProperly(const QLineF& a, const QLineF& b) {
    // side gives the sign of the cross product of the line's direction with the vector to p, as +1
    // or -1. Within 1e-9 it gives 0, so near-collinear points count as on the line.
    const auto side = [](const QLineF& line, const QPointF& p) {
        const QPointF d = line.p2() - line.p1();
        const double cross = d.x() * (p.y() - line.y1()) - d.y() * (p.x() - line.x1());
        return cross > 1e-9 ? 1 : (cross < -1e-9 ? -1 : 0);
    };
    // Each segment's ends must lie strictly on opposite sides of the other segment. A product of 0
    // fails, so shared ends and collinear overlaps pass. Example: a from (0,0) to (2,2) and b from
    // (0,2) to (2,0) give cross products 4 and -4 for b's ends, and likewise opposite signs for
    // a's ends, so they cross.
    return side(a, b.p1()) * side(a, b.p2()) < 0 && side(b, a.p1()) * side(b, a.p2()) < 0;
}

void expectNoCrossing(const ChartGeometry& geometry) {
    // Each unordered pair on one side is tested once, segment by segment.
    for (const bool right : {false, true}) {
        const std::vector<QPolygonF> leaders = leadersOn(geometry.pie, right);
        for (std::size_t i = 0; i < leaders.size(); ++i) {
            for (std::size_t j = i + 1; j < leaders.size(); ++j) {
                for (const QLineF& a : segmentsOf(leaders[i])) {
                    for (const QLineF& b : segmentsOf(leaders[j])) {
                        // ASSERT_FALSE leaves this helper at the first crossing; the calling test
                        // itself carries on.
                        ASSERT_FALSE(crossProperly(a, b))
                            << (right ? "right " : "left ") << i << " and " << j;
                    }
                }
            }
        }
    }
}

// The parts of a leader beyond the stubs that change height: where leaders bunch.
std::vector<QLineF> risingParts(const QPolygonF& leader, const PieGeometry& pie) {
    // A point counts only at radius + kLeaderStub or more from the centre, with 1e-6 slack for
    // rounding, so both ends of a kept segment lie outside that circle.
    const auto beyondStubs = [&](const QPointF& p) {
        return QLineF(pie.center, p).length() >= pie.radius + kLeaderStub - 1e-6;
    };
    std::vector<QLineF> parts;
    for (const QLineF& segment : segmentsOf(leader)) {
        // A dy over 0.5 px skips horizontal runs, keeping only the parts that change height.
        if (std::abs(segment.dy()) > 0.5 && beyondStubs(segment.p1()) &&
            beyondStubs(segment.p2())) {
            parts.push_back(segment);
        }
    }
    return parts;
}

// Where two rising parts run at the same heights, they are one line or kLeaderSpacing apart.
void expectApartOrShared(const QLineF& a, const QLineF& b) {
    // top and bottom bound the heights both segments cover. When top >= bottom they share none,
    // and the loop below checks nothing.
    const double top = std::max(std::min(a.y1(), a.y2()), std::min(b.y1(), b.y2()));
    const double bottom = std::min(std::max(a.y1(), a.y2()), std::max(b.y1(), b.y2()));
    const auto xAt = [](const QLineF& line, double y) {
        // dy is never zero here, because rising parts have |dy| > 0.5.
        return line.x1() + (y - line.y1()) / line.dy() * line.dx();
    };
    // Samples nine heights strictly inside the shared range, at tenths. For example, a range of
    // 100..200 checks y = 110, 120, ..., 190.
    for (int step = 1; step < 10 && top < bottom; ++step) {
        const double y = top + (bottom - top) * step / 10;
        const double apart = std::abs(xAt(a, y) - xAt(b, y));
        // A gap under 1e-6 counts as one shared line. Any other gap must be at least
        // kLeaderSpacing, less 1e-6 for rounding.
        ASSERT_TRUE(apart < 1e-6 || apart >= kLeaderSpacing - 1e-6)
            << apart << " px apart at height " << y;
    }
}

struct Case {
    const char* name;
    std::vector<double> values;
    QSizeF size;
};

// Each of the `large` values 10000 is followed by `tiny` values cycling 1, 2, 3. For example, (1,
// 4) gives 10000, 1, 2, 3, 1.
std::vector<double> largeThenTiny(int large, int tiny) {
    std::vector<double> values;
    for (int l = 0; l < large; ++l) {
        values.push_back(10000);
        for (int t = 0; t < tiny; ++t) {
            values.push_back(1 + t % 3);
        }
    }
    return values;
}

// The values 1 + (i * 7919) % 101 stay within 1..101 and jump around. For i = 0, 1, 2 they are 1,
// 42, 83.
std::vector<double> ramp(int count) {
    std::vector<double> values;
    for (int i = 0; i < count; ++i) {
        values.push_back(1 + (i * 7919) % 101);
    }
    return values;
}

const std::vector<double> kCities = {182, 141, 96, 88, 84, 71, 66, 61, 55, 52,
                                     49,  41,  37, 34, 31, 29, 27, 25, 24, 22};

const Case kCases[] = {
    {"twenty cities", kCities, {779, 530}},
    {"forty slices", ramp(40), {779, 530}},
    {"one large, fifty tiny", largeThenTiny(1, 50), {779, 530}},
    {"one large, fifty tiny, small", largeThenTiny(1, 50), {320, 240}},
    {"one large, fifty tiny, full HD", largeThenTiny(1, 50), {1920, 1080}},
    {"two large, each before 25 tiny", largeThenTiny(2, 25), {779, 530}},
};

ChartGeometry layoutAt(const ChartModel& model, const QSizeF& size) {
    return layoutChart(model, QRectF(QPointF(0, 0), size), testing::FakeTextMetrics());
}

TEST(PieLeaders, NeighboursRunApartOrAsOneLineNeverCrossing) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const ChartGeometry geometry = layoutAt(testing::pieModel(c.values), c.size);
        // Every case expects labels, and this ASSERT ends the whole test at the first case without
        // any.
        ASSERT_FALSE(geometry.pie.labels.empty());
        expectNoCrossing(geometry);
        for (const bool right : {false, true}) {
            const std::vector<QPolygonF> leaders = leadersOn(geometry.pie, right);
            for (std::size_t i = 0; i < leaders.size(); ++i) {
                for (std::size_t j = i + 1; j < leaders.size(); ++j) {
                    // Parts at disjoint heights are also paired, but expectApartOrShared makes no
                    // checks for them.
                    for (const QLineF& a : risingParts(leaders[i], geometry.pie)) {
                        for (const QLineF& b : risingParts(leaders[j], geometry.pie)) {
                            SCOPED_TRACE(::testing::Message() << "leaders " << i << ", " << j);
                            expectApartOrShared(a, b);
                        }
                    }
                }
            }
        }
    }
}

// Each label must have a nonempty leader exactly when c.leader says so for its series. Here the
// halves and the half slice go without, while the 30 and 20 slices and all four quarters get one.
TEST(PieLeaders, OnlyALabelBesideItsSliceGoesWithout) {
    struct Beside {
        const char* name;
        std::vector<double> values;
        std::vector<bool> leader;  // per series
    };
    const Beside cases[] = {
        {"two halves", {50, 50}, {false, false}},
        {"half, then smaller", {50, 30, 20}, {false, true, true}},
        {"four quarters", {25, 25, 25, 25}, {true, true, true, true}},
    };
    for (const Beside& c : cases) {
        SCOPED_TRACE(c.name);
        const ChartGeometry geometry = layoutAt(testing::pieModel(c.values), {779, 530});
        // There must be one label per value before c.leader can be indexed by each label's series.
        ASSERT_EQ(geometry.pie.labels.size(), c.values.size());
        for (const PieLabel& label : geometry.pie.labels) {
            EXPECT_EQ(!label.leader.isEmpty(), c.leader[std::size_t(label.series)]) << label.series;
        }
    }
}

TEST(PieLeaders, RandomPiesKeepTheirLeadersFromCrossing) {
    // A fixed seed makes the 60 sizes and pies the same on every run.
    std::mt19937 random(88);
    for (int i = 0; i < 60; ++i) {
        const QSizeF size(std::uniform_int_distribution(320, 3840)(random),
                          std::uniform_int_distribution(240, 2160)(random));
        // Draws 1..120 values using a value-initialised PieValueMix.
        const auto values =
            testing::randomPieValues(random, std::uniform_int_distribution(1, 120)(random), {});
        SCOPED_TRACE(::testing::Message()
                     << "case " << i << ", " << size.width() << "x" << size.height());
        // 0.9 is the chance that each series is asked for an outside share label.
        expectNoCrossing(layoutAt(testing::randomPieModel(random, values, 0.9), size));
    }
}

}  // namespace
}  // namespace ChartLib
