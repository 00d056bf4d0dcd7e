/*
 * Decides whether a pie's share labels and their leaders can be read. leadersReadable first checks
 * each label alone against the circle with clearOfDisc, then sweeps the labels' widened bounds,
 * sorted by top, and hands each overlapping pair to pairReadable. The spacing tests there, and in
 * closestLeaderApproach, only measure outerPart, the segment past the stub, because the stub runs
 * straight out from the rim.
 */
#include "chartlib/pie/pie_leaders.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

#include "chartlib/pie/pie_slices.h"

namespace ChartLib {

namespace {

// A hair of tolerance: parts placed against the circle or a box may touch it.
constexpr double kHair = 1e-6;

// Projects p onto the segment and clamps the parameter to [0, 1]. For (0,0)–(10,0) and p = (15,3),
// t = 1.5 becomes 1, so the distance is to (10,0): about 5.83. A zero-length segment measures to
// p1.
double pointToSegment(const QPointF& p, const QLineF& segment) {
    const QPointF d = segment.p2() - segment.p1();
    const double lengthSquared = QPointF::dotProduct(d, d);
    const double t =
        lengthSquared > 0
            ? std::clamp(QPointF::dotProduct(p - segment.p1(), d) / lengthSquared, 0.0, 1.0)
            : 0.0;
    const QPointF nearest = segment.p1() + t * d;
    const QPointF apart = p - nearest;
    return std::sqrt(QPointF::dotProduct(apart, apart));
}

// Parallel or overlapping collinear segments never count as crossing; segmentDistance still gives
// 0 for them through their endpoints.
bool segmentsCross(const QLineF& a, const QLineF& b) {
    return a.intersects(b, nullptr) == QLineF::BoundedIntersection;
}

// Whether `segment` runs through the inside of `box` (touching its edge does not count).
bool segmentEntersBox(const QLineF& segment, const QRectF& box) {
    // Liang–Barsky: clip the segment's parameter range to each pair of the box's sides.
    double enter = 0;
    double leave = 1;
    const double dx = segment.dx();
    const double dy = segment.dy();
    // Each side pairs the segment's step toward it with the room its start has inside it; a
    // negative step enters through that side, a positive one leaves.
    const double steps[4] = {-dx, dx, -dy, dy};
    const double room[4] = {segment.x1() - box.left(), box.right() - segment.x1(),
                            segment.y1() - box.top(), box.bottom() - segment.y1()};
    for (int side = 0; side < 4; ++side) {
        // Parallel to this side: a start on or outside it keeps the segment out of the inside
        // entirely.
        if (steps[side] == 0) {
            if (room[side] <= kHair) {
                return false;
            }
            continue;
        }
        const double t = room[side] / steps[side];
        if (steps[side] < 0) {
            enter = std::max(enter, t);
        } else {
            leave = std::min(leave, t);
        }
    }
    // Entry and exit must be more than a hair apart, so a segment only grazing a corner or an edge
    // passes.
    return leave - enter > kHair;
}

// The part of a leader past its stub: from the stub's end to the label.
QLineF outerPart(const QPolygonF& leader) {
    // A leader of two points has no outer part; a zero-length line at its last point stands in for
    // it.
    return leader.size() >= 3 ? QLineF(leader[1], leader[2]) : QLineF(leader.back(), leader.back());
}

bool pairReadable(const LeaderAndBox& a, const LeaderAndBox& b) {
    if (a.box.intersects(b.box)) {
        return false;
    }
    for (qsizetype i = 0; i + 1 < a.leader.size(); ++i) {
        const QLineF first(a.leader[i], a.leader[i + 1]);
        if (segmentEntersBox(first, b.box)) {
            return false;
        }
        for (qsizetype k = 0; k + 1 < b.leader.size(); ++k) {
            if (segmentsCross(first, QLineF(b.leader[k], b.leader[k + 1]))) {
                return false;
            }
        }
    }
    for (qsizetype k = 0; k + 1 < b.leader.size(); ++k) {
        if (segmentEntersBox(QLineF(b.leader[k], b.leader[k + 1]), a.box)) {
            return false;
        }
    }
    // Only reached when no leader touches the other's box and no leaders cross.
    return segmentDistance(outerPart(a.leader), outerPart(b.leader)) >= kLeaderSpacing - kHair;
}

// Whether a label and its own leader stay off the circle, and the leader off its own text.
bool clearOfDisc(const LeaderAndBox& label, const QPointF& center, double radius) {
    const QRectF& box = label.box;
    if (segmentEntersBox(outerPart(label.leader), box)) {
        return false;
    }
    // dx and dy are the distances from the centre to the box along each axis, 0 where the centre
    // lies within its span.
    const double dx = std::max({box.left() - center.x(), 0.0, center.x() - box.right()});
    const double dy = std::max({box.top() - center.y(), 0.0, center.y() - box.bottom()});
    // The tolerance sits on the squared distance, so a box placed exactly on the rim passes.
    return dx * dx + dy * dy >= radius * radius - kHair &&
           pointToSegment(center, outerPart(label.leader)) >= radius - kHair;
}

// Where a label and its leader may meet others: their bounds, widened by the spacing.
QRectF reachOf(const LeaderAndBox& label) {
    // Half the spacing on each side: two reaches that do not meet are at least kLeaderSpacing
    // apart, so their pair needs no check.
    const double half = kLeaderSpacing / 2;
    return label.leader.boundingRect().united(label.box).adjusted(-half, -half, half, half);
}

}  // namespace

// Radius 100 at 90 degrees gives centre + (100, 0), then centre + (108, 0), then `end`.
QPolygonF leaderTo(const QPointF& center, double radius, double midDegrees, const QPointF& end) {
    return QPolygonF({pointOnCircle(center, radius, midDegrees),
                      pointOnCircle(center, radius + kLeaderStub, midDegrees), end});
}

bool leadersReadable(const std::vector<LeaderAndBox>& labels, const QPointF& center,
                     double radius) {
    std::vector<QRectF> reaches;
    reaches.reserve(labels.size());
    for (const LeaderAndBox& label : labels) {
        // A leader of fewer than two points cannot be followed, so it fails at once.
        if (label.leader.size() < 2 || !clearOfDisc(label, center, radius)) {
            return false;
        }
        reaches.push_back(reachOf(label));
    }
    std::vector<std::size_t> order(labels.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::ranges::sort(order, {}, [&](std::size_t i) { return reaches[i].top(); });
    for (std::size_t i = 0; i < order.size(); ++i) {
        const QRectF& reach = reaches[order[i]];
        // Reaches are sorted by top, so the first one that starts below this one's bottom ends the
        // search for its neighbours.
        for (std::size_t j = i + 1; j < order.size() && reaches[order[j]].top() <= reach.bottom();
             ++j) {
            if (reach.intersects(reaches[order[j]]) &&
                !pairReadable(labels[order[i]], labels[order[j]])) {
                return false;
            }
        }
    }
    return true;
}

double closestLeaderApproach(const std::vector<QPolygonF>& leaders) {
    double closest = std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i < leaders.size(); ++i) {
        for (std::size_t j = i + 1; j < leaders.size(); ++j) {
            // Empty leaders are skipped, so outerPart is never called on them; with fewer than two
            // non-empty leaders the result stays infinity.
            if (!leaders[i].isEmpty() && !leaders[j].isEmpty()) {
                closest = std::min(closest,
                                   segmentDistance(outerPart(leaders[i]), outerPart(leaders[j])));
            }
        }
    }
    return closest;
}

double segmentDistance(const QLineF& a, const QLineF& b) {
    // Segments that do not cross are closest at one of their four endpoints.
    if (segmentsCross(a, b)) {
        return 0;
    }
    return std::min({pointToSegment(a.p1(), b), pointToSegment(a.p2(), b),
                     pointToSegment(b.p1(), a), pointToSegment(b.p2(), a)});
}

}  // namespace ChartLib
