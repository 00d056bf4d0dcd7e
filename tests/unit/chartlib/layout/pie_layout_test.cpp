/*
 * Tests pie layout through layoutChart with fake metrics: slices, share labels and their leaders,
 * the caption, the note on labels not shown, and the legend. expectSoundPie holds the checks every
 * pie must pass, and the tests run it on fixed, crowded, extreme and random pies. Other tests pin
 * exact angles, texts and counts. They also cover how the circle gives up radius for wide labels
 * and how relaxedTops spreads label tops in one column.
 */
#include "chartlib/layout/pie_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "chartlib/layout/chart_layout.h"
#include "chartlib/layout/chart_values.h"
#include "chartlib/layout/pie_labels.h"
#include "chartlib/layout/pie_slices.h"
#include "chartlib/layout/text_fit.h"
#include "fake_text_metrics.h"
#include "random_pies.h"
#include "test_models.h"

namespace ChartLib {
namespace {

using testing::FakeTextMetrics;

const QRectF kArea(0, 0, 779, 530);

// Values run from 1 to 101 in scrambled order and repeat every 101: i = 1 gives 7919 mod 101 = 41,
// so 42.
std::vector<double> rampValues(int count) {
    std::vector<double> values;
    for (int i = 0; i < count; ++i) {
        values.push_back(1 + (i * 7919) % 101);
    }
    return values;
}

struct Case {
    const char* name;
    std::vector<double> values;
};

// Projects p onto the segment and clamps the step t to [0, 1]; a segment of zero length measures
// to its first point.
double distanceToSegment(const QPointF& p, const QLineF& segment) {
    const QPointF d = segment.p2() - segment.p1();
    const double lengthSquared = QPointF::dotProduct(d, d);
    const double t =
        lengthSquared > 0
            ? std::clamp(QPointF::dotProduct(p - segment.p1(), d) / lengthSquared, 0.0, 1.0)
            : 0.0;
    const QPointF nearest = segment.p1() + t * d;
    return std::hypot(p.x() - nearest.x(), p.y() - nearest.y());
}

// Samples 201 evenly spaced points, both ends included, and tests each strictly inside the box, so
// a point on an edge does not count.
bool segmentMeetsBox(const QLineF& segment, const QRectF& box) {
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
    // Share labels come first, then the caption and the two notes when they have text, then the
    // legend labels.
    std::vector<TextBox> texts;
    for (const PieLabel& label : geometry.pie.labels) {
        texts.push_back(label.text);
    }
    for (const TextBox& text : {geometry.pie.caption, geometry.pie.more, geometry.legend.more}) {
        if (!text.text.isEmpty()) {
            texts.push_back(text);
        }
    }
    texts.insert(texts.end(), geometry.legend.labels.begin(), geometry.legend.labels.end());
    return texts;
}

// What holds of every pie: texts apart and inside the client, none on the disc, leaders
// outside it and off every text, the circle no smaller than a quarter of the client's smaller
// side (where it fits at all), each column in its slices' order, and the labels shown those
// of the largest slices.
void expectSoundPie(const ChartModel& model, const QRectF& area, const TextMetrics& metrics) {
    const ChartGeometry geometry = layoutChart(model, area, metrics);
    const PieGeometry& pie = geometry.pie;
    const std::vector<TextBox> texts = textsOf(geometry);
    // Every pair of texts is compared, so the check grows with the square of the count of texts.
    for (std::size_t i = 0; i < texts.size(); ++i) {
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
        // A label with no leader must sit level with the point just outside the circle,
        // kLeaderStub beyond the radius, at its slice's middle angle.
        if (label.leader.isEmpty()) {
            // Only a label level with its slice's middle goes without a leader.
            const double mid = values.midDegrees(label.series);
            EXPECT_NEAR(label.text.box.center().y(),
                        pointOnCircle(pie.center, pie.radius + kLeaderStub, mid).y(), 0.5);
            continue;
        }
        // A leader is a polyline of at least two points. Each segment keeps its distance from the
        // centre at least the radius and crosses no text box, its own label's included.
        ASSERT_GE(label.leader.size(), 2);
        for (qsizetype k = 0; k + 1 < label.leader.size(); ++k) {
            const QLineF segment(label.leader[k], label.leader[k + 1]);
            ASSERT_GE(distanceToSegment(pie.center, segment), pie.radius - 1e-6);
            for (const TextBox& text : texts) {
                ASSERT_FALSE(segmentMeetsBox(segment, text.box)) << text.text.toStdString();
            }
        }
    }
    const double smallerSide = std::min(area.width(), area.height());
    // The quarter-of-the-smaller-side floor is checked only for areas of at least 320 × 240.
    if (area.width() >= 320 && area.height() >= 240) {
        EXPECT_GE(pie.radius, 0.25 * smallerSide);
    }
    // Top to bottom: series rising on the right, falling on the left.
    std::vector<PieLabel> byTop = pie.labels;
    // Sorting by top lets each column be read downward: on the right, series must rise; on the
    // left, fall.
    std::ranges::sort(byTop, {}, [](const PieLabel& l) { return l.text.box.top(); });
    for (const bool right : {true, false}) {
        int previous = -1;
        for (const PieLabel& label : byTop) {
            // A label whose box starts right of the centre belongs to the right column.
            if ((label.text.box.left() > pie.center.x()) == right) {
                if (previous >= 0) {
                    EXPECT_TRUE(right ? label.series > previous : label.series < previous);
                }
                previous = label.series;
            }
        }
    }
    // Written as !(total > 0), so a NaN total also counts as nothing to label.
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
            // Shown series lower the smallest shown rank; left-out ones raise the largest left-out
            // rank.
            auto& bound = shown[std::size_t(s)] ? smallestShown : largestLeftOut;
            const bool beyond =
                shown[std::size_t(s)] ? (!bound || rank(s) < *bound) : (!bound || rank(s) > *bound);
            if (beyond) {
                bound = rank(s);
            }
        }
    }
    if (smallestShown && largestLeftOut) {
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
             // One slice of 1000 among 59 of 1 makes most slices very thin.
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
        ASSERT_GT(pie.radius, 50);
        // Each series is counted once, shown or left out, both among the share labels and in the
        // legend.
        EXPECT_EQ(int(pie.labels.size()) + pie.labelsLeftOut, int(c.values.size()));
        EXPECT_EQ(int(geometry.legend.labels.size()) + geometry.legend.leftOut,
                  int(c.values.size()));
        if (pie.labelsLeftOut > 0) {
            // The note gives the count of labels not shown through countText; with none left out,
            // it must be empty.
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
            EXPECT_TRUE(geometry.legend.frame.isEmpty() ||
                        !label.text.box.intersects(geometry.legend.frame));
            // Each label box is at least as wide as its text.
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
        // Every box must lie inside the area and meet no other.
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            EXPECT_TRUE(kArea.contains(boxes[i]));
            for (std::size_t j = i + 1; j < boxes.size(); ++j) {
                ASSERT_FALSE(boxes[i].intersects(boxes[j])) << "boxes " << i << ", " << j;
            }
        }
        EXPECT_FALSE(testing::meetsDisc(geometry.legend.frame, pie.center, pie.radius));
        // The slice count is bounded by the circle's size, not by the value count: at most 4πr +
        // 1, two per pixel of circumference.
        EXPECT_LE(pie.slices.size(), std::size_t(4 * M_PI * pie.radius + 1));
        expectSoundPie(model, kArea, metrics);
    }
}

std::vector<double> oneLargeAndFiftyTiny() {
    std::vector<double> values{1000};
    for (int i = 0; i < 50; ++i) {
        // Since 37 and 50 share no factor, the 50 values are 1.00 to 1.49, each once.
        values.push_back(1 + (i * 37) % 50 * 0.01);  // all different, in no order
    }
    return values;
}

TEST(PieLayout, EveryShareLabelShowsWhileTheColumnsHaveLines) {
    struct ShownCase {
        const char* name;
        std::vector<double> values;
        QRectF area;
        int leftOut;
    };
    // The area fits 62 share labels, hence 1000 − 62 and 70 − 62 left out; the 1200 px tall area
    // shows all 51.
    const ShownCase cases[] = {
        {"20 slices", rampValues(20), kArea, 0},
        {"40 slices", rampValues(40), kArea, 0},
        {"0 % slices", {0, 5, 0, 3, 0}, kArea, 0},
        {"one large, fifty tiny", oneLargeAndFiftyTiny(), kArea, 19},
        {"one large, fifty tiny, tall", oneLargeAndFiftyTiny(), QRectF(0, 0, 779, 1200), 0},
        {"sixty slices", rampValues(60), kArea, 0},
        {"a thousand slices", rampValues(1000), kArea, 1000 - 62},
        {"seventy equal slices", std::vector<double>(70, 1.0), kArea, 70 - 62},
    };
    const FakeTextMetrics metrics;
    for (const ShownCase& c : cases) {
        SCOPED_TRACE(c.name);
        const ChartModel model = testing::pieModel(c.values);
        const PieGeometry pie = layoutChart(model, c.area, metrics).pie;
        EXPECT_EQ(pie.labelsLeftOut, c.leftOut);
        EXPECT_EQ(int(pie.labels.size()), int(c.values.size()) - c.leftOut);
        expectSoundPie(model, c.area, metrics);
    }
}

TEST(PieLayout, ZeroSlicesReadZeroPercent) {
    // Series 1 holds the whole total, so only it reads 100%, and the two zero slices still get
    // labels.
    const PieGeometry pie = layoutChart(testing::pieModel({0, 5, 0}), kArea, FakeTextMetrics()).pie;
    ASSERT_EQ(pie.labels.size(), 3u);
    for (const PieLabel& label : pie.labels) {
        EXPECT_EQ(label.text.text,
                  label.series == 1 ? QStringLiteral("100%") : QStringLiteral("0%"));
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
        // With tooWideFrom 3 and three series, no format changes, so no note is expected.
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
        // Thirty labels with 13 decimals still fit, but only by shrinking the circle.
        wide.setPercentFormat(s, QStringLiteral("0.0000000000000%"));
    }
    const PieGeometry narrowPie = layoutChart(narrow, kArea, metrics).pie;
    const PieGeometry widePie = layoutChart(wide, kArea, metrics).pie;
    EXPECT_EQ(narrowPie.labelsLeftOut, 0);
    EXPECT_EQ(widePie.labelsLeftOut, 0);
    EXPECT_LT(widePie.radius, narrowPie.radius);
    // The radius must not go below a quarter of 530, 132.5 px.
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
    // A fixed seed makes every run lay out the same pies.
    std::mt19937 random(8);
    std::uniform_int_distribution<int> width(320, 3840);
    std::uniform_int_distribution<int> height(240, 2160);
    const int counts[] = {1, 2, 5, 20, 60, 300, 3000};
    const FakeTextMetrics metrics;
    for (int round = 0; round < 40; ++round) {
        const int count = counts[std::size_t(round) % std::size(counts)];
        const auto values = testing::randomPieValues(random, count, testing::PieValueMix{});
        const ChartModel model = testing::randomPieModel(random, values, 0.8);
        // The first four rounds use the smallest area, 320 × 240, where the radius floor still
        // applies.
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
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Labels are 15 px tall and their tops are held within 0 to 300, so the last top is at
        // most 285.
        const std::vector<double> tops = relaxedTops(c.desired, 15, 0, 300);
        ASSERT_EQ(tops.size(), c.expected.size());
        for (std::size_t i = 0; i < tops.size(); ++i) {
            // A clash of 10 px moves each label 5 px. Out-of-order asks keep their order around
            // their mean of 30, at 22.5 and 37.5.
            EXPECT_DOUBLE_EQ(tops[i], c.expected[i]) << i;
        }
    }
}

TEST(PieLayout, SlicesStartAtTwelveAndGoClockwiseInSeriesOrder) {
    // Values 1 and 3 give shares of 25% and 75%, spans of 90° and 270°.
    const ChartModel model = testing::pieModel({1, 3});
    const PieGeometry pie = layoutChart(model, kArea, FakeTextMetrics()).pie;
    ASSERT_EQ(pie.slices.size(), 2u);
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
    // The negative value, the NaN and the infinity make no slice, leaving the two 1s at 180° each.
    const ChartModel model = testing::pieModel({-5, 1, nan, INFINITY, 1, -0.0});
    const PieGeometry pie = layoutChart(model, kArea, FakeTextMetrics()).pie;
    ASSERT_EQ(pie.slices.size(), 2u);
    EXPECT_DOUBLE_EQ(pie.slices[0].spanDegrees, 180);
    EXPECT_DOUBLE_EQ(pie.slices[1].startDegrees, 180);
    // -0 is a slice of no angle: its label "0%" still counts.
    EXPECT_EQ(int(pie.labels.size()) + pie.labelsLeftOut, 3);
}

TEST(PieLayout, ZeroTotalDrawsTheCircleAlone) {
    // A total of zero, only negatives, or no series at all each leave the bare circle.
    const Case cases[] = {{"zeros", {0, 0, 0}}, {"negatives", {-1, -2}}, {"no series", {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PieGeometry pie =
            layoutChart(testing::pieModel(c.values), kArea, FakeTextMetrics()).pie;
        EXPECT_GT(pie.radius, 50);
        EXPECT_TRUE(pie.slices.empty());
        EXPECT_TRUE(pie.labels.empty());
        EXPECT_EQ(pie.labelsLeftOut, 0);
        EXPECT_TRUE(pie.more.text.isEmpty());
    }
}

TEST(PieLayout, SingleSliceReadsAHundredPercentAndTheCaptionIsRowZero) {
    const PieGeometry pie = layoutChart(testing::pieModel({7}), kArea, FakeTextMetrics()).pie;
    ASSERT_EQ(pie.slices.size(), 1u);
    // A single slice spans the full 360°.
    EXPECT_DOUBLE_EQ(pie.slices[0].spanDegrees, 360);
    ASSERT_EQ(pie.labels.size(), 1u);
    EXPECT_EQ(pie.labels[0].text.text, QStringLiteral("100%"));
    EXPECT_EQ(pie.caption.text, QStringLiteral(" Pie"));
    // The caption sits wholly above the disc.
    EXPECT_LT(pie.caption.box.bottom(), pie.center.y() - pie.radius);
}

TEST(PieLayout, SlicesWithoutTheShareLabelAreNotLabelled) {
    ChartModel model = testing::pieModel({1, 1, 1, 1});
    // Series 1 labels its value rather than its share, and series 2 has no label, so only series 0
    // and 3 get share labels.
    model.setLabelComponent(1, LabelComponent::Value);
    model.setLabelLocation(2, LabelLocation::None);
    const PieGeometry pie = layoutChart(model, kArea, FakeTextMetrics()).pie;
    ASSERT_EQ(pie.labels.size(), 2u);
    EXPECT_EQ(pie.labels[0].series, 0);
    EXPECT_EQ(pie.labels[1].series, 3);
}

}  // namespace
}  // namespace ChartLib
