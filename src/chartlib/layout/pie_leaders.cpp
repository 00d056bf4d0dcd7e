#include "chartlib/layout/pie_leaders.h"

#include <QLineF>

#include <algorithm>
#include <cmath>

#include "chartlib/layout/pie_slices.h"

namespace ChartLib {

namespace {

// Stubs join a leader only within this distance of its first stub, so that a joined leader
// stays near the slices it serves.
constexpr double kBundleSpan = 16;

// Consecutive labels of a column whose stubs nearly meet: they share one leader from the stub
// of `junction` on.
struct Bundle {
    std::size_t first = 0;
    std::size_t last = 0;
    std::size_t junction = 0;
    double top = 0;     // the labels' ends, highest
    double bottom = 0;  // and lowest
    int depth = 0;      // which upright line of the gutter: 0 next to the circle, then outward
};

std::vector<Bundle> bundlesOf(const std::vector<QPointF>& stubs,
                              const std::vector<LeaderEnds>& ends) {
    std::vector<Bundle> bundles;
    for (std::size_t i = 0; i < stubs.size(); ++i) {
        const bool joins = i > 0 && QLineF(stubs[i - 1], stubs[i]).length() <= kLeaderSpacing &&
                           QLineF(stubs[bundles.back().first], stubs[i]).length() <= kBundleSpan;
        if (!joins) {
            bundles.push_back({i, i, i, ends[i].end.y(), ends[i].end.y()});
        }
        bundles.back().last = i;
        bundles.back().bottom = ends[i].end.y();
    }
    for (Bundle& bundle : bundles) {
        bundle.junction = (bundle.first + bundle.last) / 2;
    }
    return bundles;
}

// Raises `outer`'s depth above `inner`'s; whether it changed.
bool keepOutside(Bundle& outer, const Bundle& inner) {
    if (outer.depth > inner.depth) {
        return false;
    }
    outer.depth = inner.depth + 1;
    return true;
}

// Orders the upright lines so that none crosses a level run of another: where an upper
// bundle's labels reach down past a lower one's junction, the lower one runs nearer the
// circle; where a lower bundle's labels reach up past an upper one's junction, the upper one
// does. Only bundles whose upright spans meet are compared.
void layerBundles(std::vector<Bundle>& bundles, const std::vector<QPointF>& stubs) {
    const auto junctionY = [&](const Bundle& bundle) { return stubs[bundle.junction].y(); };
    for (std::size_t pass = 0; pass <= bundles.size(); ++pass) {
        bool changed = false;
        for (std::size_t a = bundles.size(); a-- > 0;) {
            for (std::size_t b = a + 1; b < bundles.size(); ++b) {
                Bundle& upper = bundles[a];
                Bundle& lower = bundles[b];
                if (upper.bottom > junctionY(lower) - kLeaderSpacing) {
                    changed |= keepOutside(upper, lower);
                } else if (lower.top < junctionY(upper) + kLeaderSpacing) {
                    changed |= keepOutside(lower, upper);
                } else {
                    break;  // bundles further down reach neither way
                }
            }
        }
        if (!changed) {
            return;
        }
    }
}

// A label level with its stub's end and no further from it than the gutter is wide reads as
// its slice's without a line.
bool besideItsSlice(const QPointF& stub, const QPointF& end) {
    return std::abs(end.y() - stub.y()) < 0.5 && std::abs(end.x() - stub.x()) <= kLeaderGutter;
}

void appendPoint(QPolygonF& line, const QPointF& point) {
    if (line.isEmpty() || line.back() != point) {
        line.append(point);
    }
}

}  // namespace

std::vector<QPolygonF> routeLeaders(const std::vector<LeaderEnds>& ends, const QPointF& center,
                                    double radius) {
    std::vector<QPointF> rims;
    std::vector<QPointF> stubs;
    for (const LeaderEnds& label : ends) {
        rims.push_back(pointOnCircle(center, radius, label.midDegrees));
        stubs.push_back(pointOnCircle(center, radius + kLeaderStub, label.midDegrees));
    }
    std::vector<Bundle> bundles = bundlesOf(stubs, ends);
    layerBundles(bundles, stubs);
    std::vector<QPolygonF> leaders;
    leaders.reserve(ends.size());
    for (const Bundle& bundle : bundles) {
        const double side = ends[bundle.first].midDegrees < 180 ? 1 : -1;
        const double offset =
            std::min(kLeaderSpacing * bundle.depth, kLeaderGutter - kLeaderSpacing);
        const double upright = center.x() + side * (radius + kLeaderStub + offset);
        const QPointF& joint = stubs[bundle.junction];
        for (std::size_t i = bundle.first; i <= bundle.last; ++i) {
            if (besideItsSlice(stubs[i], ends[i].end)) {
                leaders.emplace_back();
                continue;
            }
            QPolygonF line{rims[i]};
            // Along the stubs' ends to the junction: the short steps between them stay outside
            // the circle and cross no other stub.
            for (std::size_t k = i; k != bundle.junction; k < bundle.junction ? ++k : --k) {
                appendPoint(line, stubs[k]);
            }
            for (const QPointF& point : {joint, QPointF(upright, joint.y()),
                                         QPointF(upright, ends[i].end.y()), ends[i].end}) {
                appendPoint(line, point);
            }
            leaders.push_back(std::move(line));
        }
    }
    return leaders;
}

}  // namespace ChartLib
