/*
 * Tests the pie part of layoutChart with FakeTextMetrics. This covers slices clockwise from 12
 * o'clock in series order, share labels on leaders, the caption, the note counting labels left
 * out, the no-data message and the legend beside the pie. expectSoundPie lays out a model and
 * checks the rules every pie must keep, from texts that never overlap to which labels may be
 * dropped; most tests run it after their own checks. The remaining tests check single cases with
 * their numbers. They also test relaxedTops, which spreads label tops apart while keeping their
 * order and staying as near as it can to where they were asked.
 */
#include "chartlib/pie/pie_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <random>

#include "chartlib/layout/chart_layout.h"
#include "chartlib/pie/pie_labels.h"
#include "chartlib/pie/pie_leaders.h"
#include "chartlib/pie/pie_slices.h"
#include "chartlib/text/text_fit.h"
#include "chartlib/values/chart_values.h"
#include "fake_text_metrics.h"
#include "random_pies.h"
#include "support/pie_checks.h"
#include "test_models.h"

namespace ChartLib {
namespace {

using testing::FakeTextMetrics;

// At 779 × 530, a quarter of the smaller side, 132.5, is the least radius the rules allow here.
const QRectF kArea(0, 0, 779, 530);

std::vector<double> rampValues(int count) {
    std::vector<double> values;
    for (int i = 0; i < count; ++i) {
        // Values 1 to 101 in a scattered order: i = 0 gives 1, and i = 1 gives 7919 % 101 + 1 =
        // 42.
        values.push_back(1 + (i * 7919) % 101);
    }
    return values;
}

struct Case {
    const char* name;
    std::vector<double> values;
};

bool segmentMeetsBox(const QLineF& segment, const QRectF& box) {
    // Samples 201 points along the segment; the strict comparisons let a point on a box's border
    // pass.
    for (int step = 0; step <= 200; ++step) {
        const QPointF point = segment.pointAt(step / 200.0);
        if (point.x() > box.left() && point.x() < box.right() && point.y() > box.top() &&
            point.y() < box.bottom()) {
            return true;
        }
    }
    return false;
}

// Every text of the pie and the legend: boxes with their roles.
std::vector<TextBox> textsOf(const ChartGeometry& geometry) {
    std::vector<TextBox> texts;
    for (const PieLabel& label : geometry.pie.labels) {
        texts.push_back(label.text);
    }
    // An empty caption or note is left out; legend labels are always added.
    for (const TextBox& text : {geometry.pie.caption, geometry.pie.more, geometry.legend.more}) {
        if (!text.text.isEmpty()) {
            texts.push_back(text);
        }
    }
    texts.insert(texts.end(), geometry.legend.labels.begin(), geometry.legend.labels.end());
    return texts;
}

// What holds of every pie: texts apart and inside the client, none on the disc, leaders
// from their slices to their labels on the ring, apart, uncrossed, outside the circle and off
// every text, the circle no smaller than a quarter of the client's smaller side (where it fits
// at all), each side's labels in their slices' order, the legend just beside the pie, the two
// centred, and the labels shown those of the largest slices.
void expectSoundPie(const ChartModel& model, const QRectF& area, const TextMetrics& metrics) {
    const ChartGeometry geometry = layoutChart(model, area, metrics);
    const PieGeometry& pie = geometry.pie;
    const std::vector<TextBox> texts = textsOf(geometry);
    for (std::size_t i = 0; i < texts.size(); ++i) {
        // ASSERTs end the check at the first fault, so one bad layout reports once.
        ASSERT_TRUE(area.contains(texts[i].box)) << texts[i].text.toStdString();
        ASSERT_FALSE(testing::meetsDisc(texts[i].box, pie.center, pie.radius))
            << texts[i].text.toStdString();
        for (std::size_t j = i + 1; j < texts.size(); ++j) {
            ASSERT_FALSE(texts[i].box.intersects(texts[j].box))
                << texts[i].text.toStdString() << " / " << texts[j].text.toStdString();
        }
    }
    const PieValues values = PieValues::scan(model);
    for (const PieLabel& label : pie.labels) {
        EXPECT_EQ(label.text.role, TextRole::Share);
        EXPECT_EQ(label.text.series, label.series);
        // Three points: the leader runs in two segments.
        ASSERT_EQ(label.leader.size(), 3);
        for (qsizetype k = 0; k + 1 < label.leader.size(); ++k) {
            const QLineF segment(label.leader[k], label.leader[k + 1]);
            // Each segment is tested against every text, the label's own included, so a leader may
            // end on its label's border but not inside it.
            for (const TextBox& text : texts) {
                ASSERT_FALSE(segmentMeetsBox(segment, text.box)) << text.text.toStdString();
            }
        }
    }
    for (const std::string& fault : testing::pieLayoutFaults(geometry, values)) {
        ADD_FAILURE() << fault;
    }
    for (const std::string& fault : testing::textLayoutFaults(geometry)) {
        ADD_FAILURE() << fault;
    }
    const double smallerSide = std::min(area.width(), area.height());
    // The quarter rule holds only where the area is at least 320 × 240.
    if (area.width() >= 320 && area.height() >= 240) {
        EXPECT_GE(pie.radius, 0.25 * smallerSide);
    }
    // Each side's labels in their slices' order: down the right side clockwise, down the left
    // side counter-clockwise (side by side, at the same height).
    std::vector<PieLabel> bySeries = pie.labels;
    // Sorted into series order, which is clockwise slice order.
    std::ranges::sort(bySeries, {}, &PieLabel::series);
    for (const bool right : {true, false}) {
        std::optional<double> previousTop;
        for (const PieLabel& label : bySeries) {
            // A label's side is where its box's left edge lies relative to the centre.
            if ((label.text.box.left() > pie.center.x()) == right) {
                const double top = label.text.box.top();
                if (previousTop) {
                    // Going clockwise down the right side, tops grow; on the left, clockwise runs
                    // upward, so tops shrink. The 1e-6 slack lets side-by-side labels share a
                    // height.
                    EXPECT_TRUE(right ? top >= *previousTop - 1e-6 : top <= *previousTop + 1e-6)
                        << label.series;
                }
                previousTop = top;
            }
        }
    }
    // The negated comparison also treats a NaN total as no total.
    if (!(values.total() > 0)) {
        EXPECT_TRUE(pie.labels.empty());
        return;
    }
    // Every labelled series is either shown or counted as left out.
    EXPECT_EQ(int(pie.labels.size()) + pie.labelsLeftOut, values.labelled().count());
    std::vector<bool> shown(std::size_t(model.seriesCount()), false);
    for (const PieLabel& label : pie.labels) {
        shown[std::size_t(label.series)] = true;
    }
    // No label left out is of a larger slice than a label shown.
    auto rank = [&](int s) { return std::pair(*model.value(0, s), -s); };
    std::optional<std::pair<double, int>> smallestShown;
    std::optional<std::pair<double, int>> largestLeftOut;
    for (int s = 0; s < model.seriesCount(); ++s) {
        if (values.labelled().test(s)) {
            auto& bound = shown[std::size_t(s)] ? smallestShown : largestLeftOut;
            const bool beyond =
                shown[std::size_t(s)] ? (!bound || rank(s) < *bound) : (!bound || rank(s) > *bound);
            if (beyond) {
                bound = rank(s);
            }
        }
    }
    if (smallestShown && largestLeftOut) {
        // Only values are compared, so equal slices may fall on either side of the cut.
        EXPECT_GE(smallestShown->first, largestLeftOut->first);
    }
}

// Labels, legend entries and the pie never share a pixel, and the counts add up.
TEST(PieLayout, LabelsNeverOverlapEachOtherThePieOrTheLegend) {
    const Case cases[] = {
        {"one slice", {42}},
        {"sixteen slices", rampValues(16)},
        {"sixteen equal slices", std::vector<double>(16, 1.0)},
        {"one big and many small",
         [] {
             std::vector<double> v(60, 1.0);
             v[0] = 1000;
             return v;
         }()},
        {"five hundred slices", rampValues(500)},
        {"a hundred thousand slices", rampValues(100000)},
    };
    const FakeTextMetrics metrics;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ChartModel model = testing::pieModel(c.values);
        const ChartGeometry geometry = layoutChart(model, kArea, metrics);
        const PieGeometry& pie = geometry.pie;
        // Each of these inputs, up to 100000 slices, must leave a radius over 50 in kArea.
        ASSERT_GT(pie.radius, 50);
        EXPECT_EQ(int(pie.labels.size()) + pie.labelsLeftOut, int(c.values.size()));
        EXPECT_EQ(int(geometry.legend.labels.size()) + geometry.legend.leftOut,
                  int(c.values.size()));
        if (pie.labelsLeftOut > 0) {
            EXPECT_EQ(
                pie.more.text,
                QStringLiteral("%1 share labels not shown").arg(countText(pie.labelsLeftOut)));
            EXPECT_EQ(pie.more.role, TextRole::Note);
        } else {
            EXPECT_TRUE(pie.more.text.isEmpty());
        }
        std::vector<QRectF> boxes;
        for (const PieLabel& label : pie.labels) {
            EXPECT_FALSE(testing::meetsDisc(label.text.box, pie.center, pie.radius));
            // The legend frame may be empty; otherwise no label may meet it.
            EXPECT_TRUE(geometry.legend.frame.isEmpty() ||
                        !label.text.box.intersects(geometry.legend.frame));
            // Each box holds its text's measured width, within rounding.
            EXPECT_LE(metrics.width(label.text.text), label.text.box.width() + 1e-9);
            boxes.push_back(label.text.box);
        }
        for (const TextBox& text : {pie.caption, pie.more}) {
            if (!text.text.isEmpty()) {
                EXPECT_FALSE(testing::meetsDisc(text.box, pie.center, pie.radius));
                boxes.push_back(text.box);
            }
        }
        for (const TextBox& label : geometry.legend.labels) {
            boxes.push_back(label.box);
        }
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            EXPECT_TRUE(kArea.contains(boxes[i]));
            for (std::size_t j = i + 1; j < boxes.size(); ++j) {
                ASSERT_FALSE(boxes[i].intersects(boxes[j])) << "boxes " << i << ", " << j;
            }
        }
        EXPECT_FALSE(testing::meetsDisc(geometry.legend.frame, pie.center, pie.radius));
        // At most 4πr + 1 slices, about two per pixel of circumference: at radius 200 that is
        // 2514, so the 100000-slice case cannot keep one slice per value.
        EXPECT_LE(pie.slices.size(), std::size_t(4 * M_PI * pie.radius + 1));
        expectSoundPie(model, kArea, metrics);
    }
}

std::vector<double> oneLargeAndFiftyTiny() {
    std::vector<double> values{1000};
    for (int i = 0; i < 50; ++i) {
        // (i × 37) % 50 runs through 0 to 49 once, since 37 and 50 share no factor, giving 50
        // distinct values from 1.00 to 1.49.
        values.push_back(1 + (i * 37) % 50 * 0.01);  // all different, in no order
    }
    return values;
}

// Labels show while their leaders can be followed: a label whose stub would come within the
// spacing of a larger slice's, or that the lines cannot hold, gives way with every smaller one.
TEST(PieLayout, ShareLabelsShowWhileTheirLeadersCanBeFollowed) {
    struct ShownCase {
        const char* name;
        std::vector<double> values;
        QRectF area;
        int leftOut;
    };
    const ShownCase cases[] = {
        {"20 slices", rampValues(20), kArea, 0},
        {"40 slices", rampValues(40), kArea, 2},
        // The first and the last slice, both of no angle, share one stub at 12 o'clock.
        {"0 % slices", {0, 5, 0, 3, 0}, kArea, 1},
        // Fifty slivers of a third of a degree: stubs a pixel apart.
        {"one large, fifty tiny", oneLargeAndFiftyTiny(), kArea, 48},
        {"one large, fifty tiny, tall", oneLargeAndFiftyTiny(), QRectF(0, 0, 779, 1200), 46},
        {"sixty slices", rampValues(60), kArea, 10},
        {"a thousand slices", rampValues(1000), kArea, 970},
        {"seventy equal slices", std::vector<double>(70, 1.0), kArea, 70 - 62},
    };
    const FakeTextMetrics metrics;
    for (const ShownCase& c : cases) {
        SCOPED_TRACE(c.name);
        const ChartModel model = testing::pieModel(c.values);
        const PieGeometry pie = layoutChart(model, c.area, metrics).pie;
        // The expected counts are exact, so any change to spacing, line height or the stub rule
        // shows up here.
        EXPECT_EQ(pie.labelsLeftOut, c.leftOut);
        EXPECT_EQ(int(pie.labels.size()), int(c.values.size()) - c.leftOut);
        expectSoundPie(model, c.area, metrics);
    }
}

std::vector<double> oneHugeAndManyTiny(int tiny) {
    std::vector<double> values{90};
    for (int i = 0; i < tiny; ++i) {
        // For 50 tiny slices the values are 0.2 times 0.5 to 1.48, all distinct, from 0.1 to
        // 0.296. They sum to 9.9, so the huge slice is about 90% of the pie.
        values.push_back(10.0 / tiny * (0.5 + (i * 37) % tiny / double(tiny)));
    }
    return values;
}

// Every mix of slices at every size keeps the rules of the labels, leaders, radius and legend.
TEST(PieLayout, SliceMixesAtEverySizeKeepTheRules) {
    const Case mixes[] = {
        {"few", {5, 3, 2}},
        {"twenty-four", rampValues(24)},
        {"forty", rampValues(40)},
        {"eighty", rampValues(80)},
        {"a thousand", rampValues(1000)},
        {"one huge, fifty tiny", oneHugeAndManyTiny(50)},
        {"all equal", std::vector<double>(36, 1.0)},
    };
    // From 320 × 240, the least size the radius rule covers, up to 3840 × 2160.
    const QSizeF sizes[] = {{320, 240}, {779, 530}, {1024, 768}, {1920, 1080}, {3840, 2160}};
    const FakeTextMetrics metrics;
    for (const Case& mix : mixes) {
        for (const QSizeF& size : sizes) {
            SCOPED_TRACE(::testing::Message()
                         << mix.name << " at " << size.width() << "x" << size.height());
            const QRectF area(QPointF(0, 0), size);
            const ChartModel model = testing::pieModel(mix.values);
            const ChartGeometry geometry = layoutChart(model, area, metrics);
            const PieGeometry& pie = geometry.pie;
            // The radius rule rounded up: 320 × 240 needs a radius of at least 60.
            EXPECT_GE(pie.radius, std::ceil(0.25 * std::min(size.width(), size.height())));
            EXPECT_FALSE(pie.labels.empty());
            EXPECT_EQ(int(pie.labels.size()) + pie.labelsLeftOut, int(mix.values.size()));
            // The note shows exactly when labels are left out.
            EXPECT_EQ(pie.more.text.isEmpty(), pie.labelsLeftOut == 0);
            expectSoundPie(model, area, metrics);
        }
    }
}

// A few slices spread little: each label stands at its slice's middle on the ring, and the
// circle is as large as the labels let it be.
TEST(PieLayout, FewLabelsStandAtTheirSlicesOnTheRing) {
    const ChartModel model = testing::pieModel({1, 1, 1, 1});
    const PieGeometry pie = layoutChart(model, kArea, FakeTextMetrics()).pie;
    ASSERT_EQ(pie.labels.size(), 4u);
    const PieValues values = PieValues::scan(model);
    for (const PieLabel& label : pie.labels) {
        // The ideal place is on the ring kLabelRing beyond the circle, at the slice's middle
        // angle.
        const QPointF ideal =
            pointOnCircle(pie.center, pie.radius + kLabelRing, values.midDegrees(label.series));
        EXPECT_NEAR(label.leader.back().x(), ideal.x(), 1e-6);
        EXPECT_NEAR(label.leader.back().y(), ideal.y(), 1e-6);
    }
    // The region is 514 px tall less the caption: labels at the diagonals leave the circle all
    // but that height.
    EXPECT_GT(pie.radius, 200);
}

TEST(PieLayout, ZeroSlicesReadZeroPercent) {
    const PieGeometry pie =
        layoutChart(testing::pieModel({0, 5, 0, 3}), kArea, FakeTextMetrics()).pie;
    ASSERT_EQ(pie.labels.size(), 4u);
    for (const PieLabel& label : pie.labels) {
        // 5 / 8 is 62.5% and 3 / 8 is 37.5%; both read rounded up, so the labels sum to 101%.
        const char* expected[] = {"0%", "63%", "0%", "38%"};
        EXPECT_EQ(label.text.text, QString::fromLatin1(expected[label.series]));
    }
}

TEST(PieLayout, TheNoteCountsTheLabelsNotShownInWords) {
    // Labels too wide to stand beside the circle give way.
    const QString tooWide = QStringLiteral("0%") + QString(120, u'x');
    const struct {
        std::vector<double> values;
        int tooWideFrom;
        const char* note;
    } cases[] = {
        {{5, 3, 1}, 3, ""},
        {{5, 3, 1}, 2, "1 share label not shown"},
        {{5, 3, 1, 1, 1}, 2, "3 share labels not shown"},
    };
    const FakeTextMetrics metrics;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.note);
        ChartModel model = testing::pieModel(c.values);
        // Series from tooWideFrom on get the wide format: from 3 in a three-series model none do,
        // so there is no note.
        for (int s = c.tooWideFrom; s < model.seriesCount(); ++s) {
            model.setPercentFormat(s, tooWide);
        }
        const ChartGeometry geometry = layoutChart(model, kArea, metrics);
        const TextBox& note = geometry.pie.more;
        EXPECT_EQ(note.text, QString::fromUtf8(c.note));
        if (!note.text.isEmpty()) {
            // At the bottom right of the pie's part, next to the legend.
            EXPECT_LE(note.box.right(), geometry.legend.frame.left());
            EXPECT_GT(note.box.left(), geometry.pie.center.x());
            EXPECT_GT(note.box.top(), geometry.pie.center.y() + geometry.pie.radius);
        }
        expectSoundPie(model, kArea, metrics);
    }
}

TEST(PieLayout, TheCircleGivesUpRadiusForLabelsDownToAQuarterOfTheSmallerSide) {
    const FakeTextMetrics metrics;
    ChartModel narrow = testing::pieModel(rampValues(30));
    ChartModel wide = testing::pieModel(rampValues(30));
    for (int s = 0; s < 30; ++s) {
        // Fifteen digits widen every label yet still let all 30 show, at a smaller radius.
        wide.setPercentFormat(s, QStringLiteral("0.0000000000000%"));
    }
    const PieGeometry narrowPie = layoutChart(narrow, kArea, metrics).pie;
    const PieGeometry widePie = layoutChart(wide, kArea, metrics).pie;
    EXPECT_EQ(narrowPie.labelsLeftOut, 0);
    EXPECT_EQ(widePie.labelsLeftOut, 0);
    // Wider labels cost radius before they cost labels.
    EXPECT_LT(widePie.radius, narrowPie.radius);
    EXPECT_GE(widePie.radius, 0.25 * 530);
    // Wider still, labels give way instead, the smallest slices' first.
    for (int s = 0; s < 30; ++s) {
        wide.setPercentFormat(s, QStringLiteral("0.00000000000000000000000000000%"));
    }
    const PieGeometry widerPie = layoutChart(wide, kArea, metrics).pie;
    EXPECT_GE(widerPie.radius, 0.25 * 530);
    EXPECT_GT(widerPie.labelsLeftOut, 0);
    expectSoundPie(wide, kArea, metrics);
}

TEST(PieLayout, RandomPiesAtRandomSizesStaySound) {
    // A fixed seed keeps every round the same from run to run.
    std::mt19937 random(8);
    std::uniform_int_distribution<int> width(320, 3840);
    std::uniform_int_distribution<int> height(240, 2160);
    const int counts[] = {1, 2, 5, 20, 60, 300, 3000};
    const FakeTextMetrics metrics;
    for (int round = 0; round < 40; ++round) {
        // The counts cycle, so each of the seven is used in several rounds.
        const int count = counts[std::size_t(round) % std::size(counts)];
        const auto values = testing::randomPieValues(random, count, testing::PieValueMix{});
        const ChartModel model = testing::randomPieModel(random, values, 0.8);
        // The first four rounds use the smallest covered size; values are drawn from random for
        // the size only from round 4 on.
        const QRectF area(0, 0, round < 4 ? 320 : width(random), round < 4 ? 240 : height(random));
        SCOPED_TRACE(::testing::Message() << count << " slices, " << area.width() << "x"
                                          << area.height() << ", round " << round);
        expectSoundPie(model, area, metrics);
    }
}

TEST(PieLabels, RelaxedTopsKeepOrderAndStayNearWhereAsked) {
    const struct {
        const char* name;
        std::vector<double> desired;
        std::vector<double> expected;
    } cases[] = {
        {"apart as asked", {0, 30, 60}, {0, 30, 60}},
        {"a clash shares the move", {100, 105}, {95, 110}},
        {"three on one place", {100, 100, 100}, {85, 100, 115}},
        {"held below the top", {-20, 0}, {0, 15}},
        {"held above the bottom", {290, 300}, {270, 285}},
        {"out of order", {60, 0}, {22.5, 37.5}},
    };
    // Tops that are too close form a run centred on the mean of their asked places. 100 and 105
    // need 15 apart, so they centre on 102.5, at 95 and 110. Out of order, 60 and 0 keep index
    // order and centre on 30, at 22.5 and 37.5.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<double> apart(c.desired.size() - 1, 15.0);
        // Within 0 to 300 and with 15 as the third argument, the last top is held at 285, as the
        // bottom case shows.
        const std::vector<double> tops = relaxedTops(c.desired, apart, 15, 0, 300);
        ASSERT_EQ(tops.size(), c.expected.size());
        for (std::size_t i = 0; i < tops.size(); ++i) {
            EXPECT_DOUBLE_EQ(tops[i], c.expected[i]) << i;
        }
    }
}

TEST(PieLabels, LabelsSideBySideKeepTheirHeightsAndRunsJoinAgain) {
    const struct {
        const char* name;
        std::vector<double> desired;
        std::vector<double> apart;
        std::vector<double> expected;
    } cases[] = {
        {"side by side at one height", {100, 100, 100}, {0, 0}, {100, 100, 100}},
        {"side by side, then under", {100, 100, 100}, {0, 15}, {95, 95, 110}},
        // The first pair's run, centred on 100, meets the third: all three join.
        {"runs join again", {100, 100, 112}, {15, 15}, {89, 104, 119}},
        {"held at the top", {-5, 0}, {15}, {0, 15}},
    };
    // An apart of 0 lets neighbours share a top. With {0, 15} and all asking for 100, tops t, t
    // and t + 15 average 100, so t = 95. In the joining case the first pair centres at 92.5 and
    // 107.5, too close to 112, so all three centre on 104, at 89, 104 and 119.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<double> tops = relaxedTops(c.desired, c.apart, 15, 0, 300);
        ASSERT_EQ(tops.size(), c.expected.size());
        for (std::size_t i = 0; i < tops.size(); ++i) {
            // Means such as 312 / 3 come from division, hence the tolerance.
            EXPECT_NEAR(tops[i], c.expected[i], 1e-9) << i;
        }
    }
}

TEST(PieLayout, SlicesStartAtTwelveAndGoClockwiseInSeriesOrder) {
    const ChartModel model = testing::pieModel({1, 3});
    const PieGeometry pie = layoutChart(model, kArea, FakeTextMetrics()).pie;
    ASSERT_EQ(pie.slices.size(), 2u);
    // 1 out of a total of 4 spans 90°, starting at 12 o'clock.
    EXPECT_DOUBLE_EQ(pie.slices[0].startDegrees, 0);
    EXPECT_DOUBLE_EQ(pie.slices[0].spanDegrees, 90);
    EXPECT_DOUBLE_EQ(pie.slices[1].startDegrees, 90);
    EXPECT_DOUBLE_EQ(pie.slices[1].spanDegrees, 270);
    ASSERT_EQ(pie.labels.size(), 2u);
    EXPECT_EQ(pie.labels[0].text.text, QStringLiteral("25%"));
    EXPECT_EQ(pie.labels[1].text.text, QStringLiteral("75%"));
    // The first slice's label is right of the centre, the second's (middle at 225) left.
    EXPECT_GT(pie.labels[0].text.box.left(), pie.center.x());
    EXPECT_LT(pie.labels[1].text.box.right(), pie.center.x());
}

TEST(PieLayout, OnlyNonNegativeFiniteValuesMakeSlices) {
    const double nan = std::nan("");
    // −5, NaN and infinity make no slice, and −0.0 adds no angle, so the two 1s take 180° each.
    const ChartModel model = testing::pieModel({-5, 1, nan, INFINITY, 1, -0.0});
    const PieGeometry pie = layoutChart(model, kArea, FakeTextMetrics()).pie;
    ASSERT_EQ(pie.slices.size(), 2u);
    EXPECT_DOUBLE_EQ(pie.slices[0].spanDegrees, 180);
    EXPECT_DOUBLE_EQ(pie.slices[1].startDegrees, 180);
    // -0 is a slice of no angle: its label "0%" still counts.
    EXPECT_EQ(int(pie.labels.size()) + pie.labelsLeftOut, 3);
}

// A pie with no positive slice draws the circle alone and says why: inside it, or under it
// where the circle is too small for the words.
TEST(PieLayout, ZeroTotalDrawsTheCircleAloneAndSaysSo) {
    const Case cases[] = {{"zeros", {0, 0, 0}}, {"negatives", {-1, -2}}, {"no series", {}}};
    const QRectF areas[] = {kArea, QRectF(0, 0, 320, 240)};
    for (const Case& c : cases) {
        for (const QRectF& area : areas) {
            SCOPED_TRACE(::testing::Message() << c.name << " at " << area.width());
            const ChartGeometry geometry =
                layoutChart(testing::pieModel(c.values), area, FakeTextMetrics());
            const PieGeometry& pie = geometry.pie;
            // At least a quarter of the height: 132.5 at kArea and 60 at 320 × 240.
            EXPECT_GE(pie.radius, 0.25 * area.height());
            EXPECT_TRUE(pie.slices.empty());
            EXPECT_TRUE(pie.labels.empty());
            EXPECT_EQ(pie.labelsLeftOut, 0);
            EXPECT_TRUE(pie.more.text.isEmpty());
            // Cut with "…" only where the words are wider than the pie's part.
            const QString words = QStringLiteral("Nothing to draw: no slice has a positive value");
            // The message may be cut at its end with U+2026; dropping that character must leave a
            // beginning of the words.
            EXPECT_TRUE(pie.nothingToDraw.text == words ||
                        (pie.nothingToDraw.text.endsWith(QChar(0x2026)) &&
                         words.startsWith(pie.nothingToDraw.text.chopped(1))))
                << pie.nothingToDraw.text.toStdString();
            EXPECT_EQ(pie.nothingToDraw.role, TextRole::Note);
            const QRectF& box = pie.nothingToDraw.box;
            // A disc is convex, so the box is inside it exactly when its four corners are.
            const auto inDisc = [&](const QPointF& p) {
                return QLineF(pie.center, p).length() <= pie.radius;
            };
            const bool inside = inDisc(box.topLeft()) && inDisc(box.topRight()) &&
                                inDisc(box.bottomLeft()) && inDisc(box.bottomRight());
            EXPECT_TRUE(inside || !testing::meetsDisc(box, pie.center, pie.radius));
            // At 779 wide the words sit inside the circle; at 320 they sit under it.
            EXPECT_EQ(inside, area.width() > 320);
            for (const std::string& fault : testing::textLayoutFaults(geometry)) {
                ADD_FAILURE() << fault;
            }
        }
    }
}

TEST(PieLayout, SingleSliceReadsAHundredPercentAndTheCaptionIsRowZero) {
    const PieGeometry pie = layoutChart(testing::pieModel({7}), kArea, FakeTextMetrics()).pie;
    ASSERT_EQ(pie.slices.size(), 1u);
    EXPECT_DOUBLE_EQ(pie.slices[0].spanDegrees, 360);
    ASSERT_EQ(pie.labels.size(), 1u);
    EXPECT_EQ(pie.labels[0].text.text, QStringLiteral("100%"));
    EXPECT_EQ(pie.caption.text, QStringLiteral(" Pie"));
    EXPECT_LT(pie.caption.box.bottom(), pie.center.y() - pie.radius);
}

TEST(PieLayout, SlicesWithoutTheShareLabelAreNotLabelled) {
    ChartModel model = testing::pieModel({1, 1, 1, 1});
    // Series 1 labels its value, not its share, and series 2 has no label, so only series 0 and 3
    // get share labels.
    model.setLabelComponent(1, LabelComponent::Value);
    model.setLabelLocation(2, LabelLocation::None);
    const PieGeometry pie = layoutChart(model, kArea, FakeTextMetrics()).pie;
    ASSERT_EQ(pie.labels.size(), 2u);
    EXPECT_EQ(pie.labels[0].series, 0);
    EXPECT_EQ(pie.labels[1].series, 3);
}

}  // namespace
}  // namespace ChartLib
