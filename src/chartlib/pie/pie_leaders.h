#pragma once

#include <QLineF>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>

#include <vector>

namespace ChartLib {

// A share label's leader leaves the rim along its slice's middle for a stub, then runs straight
// to its label, which stands a small gap beyond the leader's end. Labels sit on a ring around
// the circle as near their slices as the others allow.
inline constexpr double kLeaderStub = 8;
inline constexpr double kLabelRing = 12;  // from the rim to a label's leader end
inline constexpr double kLeaderToText = 2;
// Past their stubs, leaders stay at least this far apart, so that each can be followed.
inline constexpr double kLeaderSpacing = 3;

// The leader from the rim at `midDegrees` (clockwise from 12 o'clock) to `end`: the rim point,
// the stub's end and `end`.
QPolygonF leaderTo(const QPointF& center, double radius, double midDegrees, const QPointF& end);

// A placed share label as the leader checks see it: its leader and its text's box.
struct LeaderAndBox {
    QPolygonF leader;
    QRectF box;
};

// Whether the leaders of a pie can each be followed to their slices: no leader crosses another,
// beyond their stubs any two stay kLeaderSpacing apart, none enters the circle, and none runs
// over a label's text; no text meets the circle or another. Neighbours are found by a sweep down
// the picture, so the cost follows the labels, not their pairs.
bool leadersReadable(const std::vector<LeaderAndBox>& labels, const QPointF& center, double radius);

// The closest two leaders come beyond their stubs; infinity for fewer than two.
double closestLeaderApproach(const std::vector<QPolygonF>& leaders);

// The shortest distance between two segments: 0 where they meet.
double segmentDistance(const QLineF& a, const QLineF& b);

}  // namespace ChartLib
