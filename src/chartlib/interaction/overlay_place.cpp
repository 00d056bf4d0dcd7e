#include "chartlib/interaction/overlay_place.h"

#include <QLineF>

#include <algorithm>
#include <cmath>
#include <vector>

namespace ChartLib {

namespace {

// Room kept between the box and what it tells of, or what it must not cover.
constexpr double kGap = 6;
// Places tried on a grid of at most about this many steps across the smaller side, so that
// the search costs the same at any size.
constexpr double kStepsAcross = 48;
constexpr double kMinStep = 4;

// What the frame draws that a box must leave in sight.
struct Obstacles {
    std::vector<QRectF> rects;
    QPointF discCenter;
    double discRadius = 0;  // 0: no pie

    bool hit(const QRectF& box) const {
        if (discRadius > 0) {
            const double nearestX = std::clamp(discCenter.x(), box.left(), box.right());
            const double nearestY = std::clamp(discCenter.y(), box.top(), box.bottom());
            if (QLineF(discCenter, QPointF(nearestX, nearestY)).length() < discRadius + kGap) {
                return true;
            }
        }
        return std::any_of(rects.begin(), rects.end(),
                           [&](const QRectF& rect) { return rect.intersects(box); });
    }
};

QRectF grown(const QRectF& rect) {
    return rect.adjusted(-kGap, -kGap, kGap, kGap);
}

void addTexts(Obstacles& obstacles, const std::vector<TextBox>& texts) {
    for (const TextBox& text : texts) {
        if (!text.text.isEmpty()) {
            obstacles.rects.push_back(grown(drawnCorners(text).boundingRect()));
        }
    }
}

Obstacles obstaclesOf(const ChartGeometry& geometry, const QRectF& anchor) {
    Obstacles obstacles;
    obstacles.rects.push_back(grown(anchor));
    for (const FilledRect& bar : geometry.bar.bars) {
        obstacles.rects.push_back(grown(bar.rect));
    }
    addTexts(obstacles, geometry.bar.valueLabels);
    addTexts(obstacles, geometry.bar.categoryLabels);
    if (geometry.pie.radius > 0) {
        obstacles.discCenter = geometry.pie.center;
        obstacles.discRadius = geometry.pie.radius;
    }
    for (const PieLabel& label : geometry.pie.labels) {
        addTexts(obstacles, {label.text});
    }
    addTexts(obstacles, {geometry.pie.caption, geometry.pie.more, geometry.pie.nothingToDraw,
                         geometry.bar.nothingToDraw});
    if (!geometry.legend.frame.isEmpty()) {
        obstacles.rects.push_back(grown(geometry.legend.frame));
    }
    return obstacles;
}

// `box` moved the least way into `bounds`; its top left where it is larger.
QRectF keptInside(QRectF box, const QRectF& bounds) {
    box.moveLeft(std::max(bounds.left(), std::min(box.left(), bounds.right() - box.width())));
    box.moveTop(std::max(bounds.top(), std::min(box.top(), bounds.bottom() - box.height())));
    return box;
}

// How far `box` stands from `anchor`: 0 where they touch or overlap.
double distanceBetween(const QRectF& box, const QRectF& anchor) {
    const double dx = std::max({0.0, anchor.left() - box.right(), box.left() - anchor.right()});
    const double dy = std::max({0.0, anchor.top() - box.bottom(), box.top() - anchor.bottom()});
    return std::hypot(dx, dy);
}

// The nearest place on a grid over `bounds` that hits nothing; an empty rectangle for none.
QRectF nearestFreePlace(QSizeF size, const QRectF& anchor, const Obstacles& obstacles,
                        const QRectF& bounds) {
    const double step =
        std::max(kMinStep, std::min(bounds.width(), bounds.height()) / kStepsAcross);
    struct Place {
        double distance;
        QRectF box;
    };
    std::vector<Place> places;
    for (double top = bounds.top(); top + size.height() <= bounds.bottom(); top += step) {
        for (double left = bounds.left(); left + size.width() <= bounds.right(); left += step) {
            const QRectF box(QPointF(left, top), size);
            places.push_back({distanceBetween(box, anchor), box});
        }
    }
    std::sort(places.begin(), places.end(),
              [](const Place& a, const Place& b) { return a.distance < b.distance; });
    const auto free = std::find_if(places.begin(), places.end(),
                                   [&](const Place& place) { return !obstacles.hit(place.box); });
    return free != places.end() ? free->box : QRectF();
}

// Right of the anchor, else left, below or above: the first that fits inside `bounds`.
QRectF besideAnchor(QSizeF size, const QRectF& anchor, const QRectF& bounds) {
    const QPointF middle = anchor.center();
    const QRectF sides[] = {
        QRectF(QPointF(anchor.right() + kGap, middle.y() - size.height() / 2), size),
        QRectF(QPointF(anchor.left() - kGap - size.width(), middle.y() - size.height() / 2), size),
        QRectF(QPointF(middle.x() - size.width() / 2, anchor.bottom() + kGap), size),
        QRectF(QPointF(middle.x() - size.width() / 2, anchor.top() - kGap - size.height()), size),
    };
    for (const QRectF& side : sides) {
        const QRectF inside = keptInside(side, bounds);
        if (!inside.intersects(anchor)) {
            return inside;
        }
    }
    return keptInside(sides[0], bounds);
}

}  // namespace

QRectF placeBeside(QSizeF size, const QRectF& anchor, const ChartGeometry& geometry,
                   const QRectF& bounds) {
    QRectF place = nearestFreePlace(size, anchor, obstaclesOf(geometry, anchor), bounds);
    if (place.isEmpty()) {
        place = besideAnchor(size, anchor, bounds);
    }
    return keptInside(QRectF(QPointF(std::round(place.left()), std::round(place.top())), size),
                      bounds);
}

}  // namespace ChartLib
