/*
 * Checks a drawn pie's label layout against the values it was drawn from and gathers one text line
 * per broken rule, without stopping at the first. pieLayoutFaults checks each leader's shape,
 * every pair of leaders, the label runs on each side, and finally the placement of the block and
 * legend. All checks append to the same fault list. Non-pie geometry, or a radius of zero or less,
 * yields no faults.
 */
#include "support/pie_checks.h"

#include <QLineF>

#include <algorithm>
#include <cmath>

#include "chartlib/pie/pie_leaders.h"
#include "chartlib/pie/pie_slices.h"
#include "chartlib/values/pie_values.h"

namespace ChartLib::testing {

namespace {

// Tolerance in pixels for equal points, distance from the ring, and box edges.
constexpr double kTolerance = 1e-3;
// The widest gap, in pixels, allowed between the pie block's right edge and the legend.
constexpr double kMaxLegendGap = 24;

bool near(const QPointF& a, const QPointF& b) {
    return QLineF(a, b).length() <= kTolerance;
}

// Series are counted from 1 for people, so series 0 reads "label of series 1".
std::string named(const PieLabel& label) {
    return "label of series " + std::to_string(label.series + 1);
}

void checkLeaderShape(const PieGeometry& pie, const PieLabel& label, double midDegrees,
                      std::vector<std::string>& faults) {
    const QPolygonF& leader = label.leader;
    // The later checks index exactly three points: rim, stub end and label end. Any other count is
    // one fault, and nothing more is checked for this label.
    if (leader.size() != 3) {
        faults.push_back(named(label) + ": leader of " + std::to_string(leader.size()) + " points");
        return;
    }
    if (!near(leader[0], pointOnCircle(pie.center, pie.radius, midDegrees)) ||
        !near(leader[1], pointOnCircle(pie.center, pie.radius + kLeaderStub, midDegrees))) {
        faults.push_back(named(label) + ": leader does not leave its slice's middle radially");
    }
    const double ring = pie.radius + kLabelRing;
    const double reach = QLineF(pie.center, leader[2]).length();
    const bool onRing = std::abs(reach - ring) <= kTolerance;
    // Pushed past its stub's end along the ring, a label stays level with that end across.
    const bool levelWithStub =
        std::abs(leader[2].x() - leader[1].x()) <= kTolerance && reach >= ring - kTolerance;
    if (!onRing && !levelWithStub) {
        faults.push_back(named(label) + ": leader ends off the label ring");
    }
    const QRectF& box = label.text.box;
    // The text must stand kLeaderToText away from the leader's end, on whichever box side is
    // nearer, with the end's height inside the box.
    const double gap =
        std::min(std::abs(box.left() - leader[2].x()), std::abs(box.right() - leader[2].x()));
    if (std::abs(gap - kLeaderToText) > kTolerance || leader[2].y() < box.top() - kTolerance ||
        leader[2].y() > box.bottom() + kTolerance) {
        faults.push_back(named(label) + ": text not beside its leader's end");
    }
    // A zero-length second segment turns this into the centre's distance from the stub-to-label
    // segment; anything under the radius cuts the disc.
    if (segmentDistance(QLineF(leader[1], leader[2]), QLineF(pie.center, pie.center)) <
        pie.radius - kTolerance) {
        faults.push_back(named(label) + ": leader enters the circle");
    }
}

void checkLeaderPairs(const PieGeometry& pie, std::vector<std::string>& faults) {
    for (std::size_t i = 0; i < pie.labels.size(); ++i) {
        for (std::size_t j = i + 1; j < pie.labels.size(); ++j) {
            const QPolygonF& a = pie.labels[i].leader;
            const QPolygonF& b = pie.labels[j].leader;
            if (a.size() < 3 || b.size() < 3) {
                continue;
            }
            // Each of a's two segments is tested against each of b's two, and every crossing is a
            // fault.
            for (int s = 0; s < 2; ++s) {
                for (int t = 0; t < 2; ++t) {
                    if (QLineF(a[s], a[s + 1]).intersects(QLineF(b[t], b[t + 1]), nullptr) ==
                        QLineF::BoundedIntersection) {
                        faults.push_back(named(pie.labels[i]) + " and " + named(pie.labels[j]) +
                                         ": leaders cross");
                    }
                }
            }
            // Spacing is measured only between the segments past the stubs.
            if (segmentDistance(QLineF(a[1], a[2]), QLineF(b[1], b[2])) <
                kLeaderSpacing - kTolerance) {
                faults.push_back(named(pie.labels[i]) + " and " + named(pie.labels[j]) +
                                 ": leaders closer than the spacing");
            }
        }
    }
}

// One side's labels top to bottom: each run of touching labels stands where its members'
// ideal heights put it, or is held at that side's top or bottom.
void checkRuns(const PieGeometry& pie, const PieValues& values, bool right,
               std::vector<std::string>& faults) {
    // The right side holds the slices whose middle angle is under 180 degrees; all others are on
    // the left.
    std::vector<const PieLabel*> side;
    for (const PieLabel& label : pie.labels) {
        if ((values.midDegrees(label.series) < 180) == right) {
            side.push_back(&label);
        }
    }
    std::ranges::sort(side, {}, [](const PieLabel* label) { return label->text.box.top(); });
    const double ring = pie.radius + kLabelRing;
    for (std::size_t first = 0; first < side.size();) {
        std::size_t last = first;
        double idealSum = 0;
        double placedSum = 0;
        // The run grows while the next box's top is within tolerance of this box's bottom. For
        // example, a bottom at 40 followed by a top at 40.0005 stays one run, while a following
        // top at 41 starts a new run.
        for (;; ++last) {
            const PieLabel& label = *side[last];
            // Where its text would stand at its slice's middle: outward of the ring's point.
            const double mid = values.midDegrees(label.series);
            // The ideal centre is the ring point at the slice's middle, moved by half the box
            // height times the cosine of the angle; sums of ideal and placed centres are then
            // compared.
            idealSum += pointOnCircle(pie.center, ring, mid).y() -
                        label.text.box.height() / 2 * std::cos(mid * M_PI / 180);
            placedSum += label.text.box.center().y();
            if (last + 1 == side.size() ||
                side[last + 1]->text.box.top() - label.text.box.bottom() > kTolerance) {
                break;
            }
        }
        const double members = static_cast<double>(last - first + 1);
        // Runs at the top or bottom of a side may be held there. Only inner runs must average
        // within 0.01 px of ideal: two members whose sums differ by 0.03 average 0.015 and fail.
        const bool held = first == 0 || last + 1 == side.size();
        if (!held && std::abs(idealSum - placedSum) / members > 0.01) {
            faults.push_back(named(*side[first]) + ": its run stands off its ideal heights");
        }
        first = last + 1;
    }
}

void checkBlockAndLegend(const ChartGeometry& geometry, std::vector<std::string>& faults) {
    const QRectF& block = geometry.pie.block;
    const QRectF& legend = geometry.legend.frame;
    const QRectF& client = geometry.backdrop;
    QRectF group = block;
    if (!legend.isEmpty()) {
        if (legend.left() - block.right() > kMaxLegendGap ||
            legend.left() < block.right() - kTolerance) {
            faults.push_back("legend not just beside the pie");
        }
        group = group.united(legend);
    }
    const double leftRoom = group.left() - client.left();
    const double rightRoom = client.right() - group.right();
    // Fails only when the side rooms differ by more than 2 px and the left room exceeds 8 px, so a
    // group pressed near the left edge passes.
    if (std::abs(leftRoom - rightRoom) > 2 && leftRoom > 8 + kTolerance) {
        faults.push_back("pie and legend not centred");
    }
}

}  // namespace

std::vector<std::string> pieLayoutFaults(const ChartGeometry& geometry, const PieValues& values) {
    std::vector<std::string> faults;
    const PieGeometry& pie = geometry.pie;
    if (geometry.type != ChartType::Pie2d || pie.radius <= 0) {
        return faults;
    }
    for (const PieLabel& label : pie.labels) {
        checkLeaderShape(pie, label, values.midDegrees(label.series), faults);
    }
    checkLeaderPairs(pie, faults);
    checkRuns(pie, values, true, faults);
    checkRuns(pie, values, false, faults);
    checkBlockAndLegend(geometry, faults);
    return faults;
}

}  // namespace ChartLib::testing
