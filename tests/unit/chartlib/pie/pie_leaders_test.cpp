/*
 * Checks how pie labels are tied to their slices. leaderTo builds a three-point leader: the rim
 * point at the slice's middle angle, a short stub straight out from there, then a straight run to
 * the label's end point. leadersReadable judges a whole set of leaders together with their text
 * boxes. segmentDistance and closestLeaderApproach measure how near leaders come to one another.
 * Every fixture uses a circle of radius 100 centred at (200, 200).
 */
#include "chartlib/pie/pie_leaders.h"

#include <gtest/gtest.h>

#include <QLineF>

#include <cmath>

#include "chartlib/pie/pie_slices.h"

namespace ChartLib {
namespace {

const QPointF kCenter(200, 200);
constexpr double kRadius = 100;

// A label at `endDegrees` on the label ring, its leader from the middle of a slice at
// `midDegrees`, its text to the right of the leader's end.
LeaderAndBox labelAt(double midDegrees, double endDegrees) {
    // The end point lies on the label ring, kLabelRing outside the rim. The 28 by 15 box starts
    // kLeaderToText to the right of that point and is centred on it vertically, which is why the
    // top edge is at y minus 7.5.
    const QPointF end = pointOnCircle(kCenter, kRadius + kLabelRing, endDegrees);
    return {leaderTo(kCenter, kRadius, midDegrees, end),
            QRectF(end.x() + kLeaderToText, end.y() - 7.5, 28, 15)};
}

TEST(PieLeaders, ALeaderIsAStubFromTheRimThenStraightToItsLabel) {
    // 90 degrees is three o'clock, so the rim point is (300, 200). The expected middle point (308,
    // 200) is the stub's end, 8 px further out along the same radius.
    const QPolygonF leader = leaderTo(kCenter, kRadius, 90, QPointF(330, 180));
    ASSERT_EQ(leader.size(), 3);
    EXPECT_EQ(leader[0], QPointF(300, 200));
    EXPECT_NEAR(leader[1].x(), 308, 1e-9);
    EXPECT_NEAR(leader[1].y(), 200, 1e-9);
    EXPECT_EQ(leader[2], QPointF(330, 180));
}

// In "crossing" the two leaders swap their ends, so their straight runs cross. In "through the
// circle" the run from 60 degrees to 120 degrees cuts across the disc. In "over another's text"
// the two ends are only 1.5 degrees apart, so the boxes overlap.
TEST(PieLeaders, ReadableOnlyWhenApartUncrossedOutsideTheCircleAndOffOtherTexts) {
    const struct {
        const char* name;
        std::vector<LeaderAndBox> labels;
        bool readable;
    } cases[] = {
        {"none", {}, true},
        {"each at its slice", {labelAt(60, 60), labelAt(120, 120)}, true},
        {"one moved along the ring", {labelAt(60, 70), labelAt(120, 120)}, true},
        {"crossing", {labelAt(80, 100), labelAt(100, 80)}, false},
        // 1 degree apart on the stubs' ends is under 2 px.
        {"too close past the stubs", {labelAt(90, 85), labelAt(91, 100)}, false},
        {"just far enough", {labelAt(90, 85), labelAt(92, 100)}, true},
        {"through the circle", {labelAt(60, 120)}, false},
        {"over another's text", {labelAt(20, 20), labelAt(30, 21.5)}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(leadersReadable(c.labels, kCenter, kRadius), c.readable);
    }
}

TEST(PieLeaders, ATextOnTheCircleIsNotReadable) {
    LeaderAndBox label = labelAt(90, 90);
    // The left edge of the box goes 5 px inside the rim at three o'clock, so the text covers the
    // disc even though the leader itself is fine.
    label.box.moveLeft(kCenter.x() + kRadius - 5);
    EXPECT_FALSE(leadersReadable({label}, kCenter, kRadius));
}

TEST(PieLeaders, SegmentDistanceAndClosestApproach) {
    const struct {
        QLineF a;
        QLineF b;
        double distance;
    } cases[] = {
        {{0, 0, 10, 0}, {0, 3, 10, 3}, 3},   // side by side
        {{0, 0, 10, 0}, {5, -5, 5, 5}, 0},   // crossing
        {{0, 0, 10, 0}, {13, 4, 20, 4}, 5},  // end to end
        {{0, 0, 10, 10}, {0, 10, 4, 6}, std::sqrt(2.0)},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(segmentDistance(c.a, c.b), c.distance, 1e-9);
        // Both argument orders are checked, so the distance must not depend on which segment comes
        // first.
        EXPECT_NEAR(segmentDistance(c.b, c.a), c.distance, 1e-9);
    }
    const std::vector<QPolygonF> leaders = {labelAt(90, 85).leader, labelAt(92, 100).leader,
                                            labelAt(150, 150).leader};
    // The closest pair is the leaders at 90 and 92 degrees, whose stub ends are the chord of 2
    // degrees on a radius of kRadius + kLeaderStub, that is 2R sin 1°. The leader at 150 degrees
    // is far from both.
    const double stubEnds = 2 * (kRadius + kLeaderStub) * std::sin(M_PI / 180);
    EXPECT_NEAR(closestLeaderApproach(leaders), stubEnds, 1e-9);
    // A single leader has nothing to approach, so the result is infinite.
    EXPECT_TRUE(std::isinf(closestLeaderApproach({leaders[0]})));
}

}  // namespace
}  // namespace ChartLib
