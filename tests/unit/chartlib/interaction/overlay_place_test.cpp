/*
 * Tests placeBeside, which puts a box of a given size beside an anchor rectangle inside the chart
 * bounds, using bar and pie geometries built here. Every placement must keep the box's size, stay
 * inside the 400 × 300 bounds and miss the anchor. Where the geometry leaves room, coversAny must
 * also find that the box overlaps no bar, no part of the pie disc, and neither the legend frame
 * nor the pie caption. Further tests check that the nearest free place wins and where a box wider
 * than the bounds goes.
 */
#include <gtest/gtest.h>

#include <string>

#include "chartlib/interaction/overlay_place.h"

namespace ChartLib::testing {
namespace {

const QRectF kBounds(0, 0, 400, 300);
const QSizeF kBox(90, 40);

// Bars 30 px wide from x = 20 on, every 40 px, rising from the bottom to `height`.
ChartGeometry barsOf(const std::vector<double>& heights) {
    ChartGeometry geometry;
    geometry.backdrop = kBounds;
    for (std::size_t i = 0; i < heights.size(); ++i) {
        // For i = 3 the bar spans x 140 to 170, which leaves 10 px between neighbours, too little
        // for a 90 px box.
        const double left = 20 + 40 * static_cast<double>(i);
        geometry.bar.bars.push_back({QRectF(left, 300 - heights[i], 30, heights[i]), Fill{}, 0});
    }
    // The legend spans x 340 to 400 and y 120 to 180, right of the last bar, which ends at x 330,
    // so the legend is an obstacle too.
    geometry.legend.frame = QRectF(340, 120, 60, 60);
    return geometry;
}

ChartGeometry pieOf(double radius) {
    ChartGeometry geometry;
    geometry.type = ChartType::Pie2d;
    geometry.backdrop = kBounds;
    geometry.pie.center = QPointF(170, 150);
    geometry.pie.radius = radius;
    geometry.pie.caption.box = QRectF(120, 10, 100, 14);
    geometry.pie.caption.text = QStringLiteral("Shares");
    geometry.legend.frame = QRectF(340, 120, 60, 60);
    return geometry;
}

bool coversAny(const QRectF& box, const ChartGeometry& geometry) {
    for (const FilledRect& bar : geometry.bar.bars) {
        if (bar.rect.intersects(box)) {
            return true;
        }
    }
    if (geometry.pie.radius > 0) {
        const QPointF c = geometry.pie.center;
        // Clamping the pie centre into the box gives the point of the box nearest the centre. The
        // disc overlaps the box exactly when that point is closer than the radius, so a box that
        // only touches the rim counts as free.
        const QPointF nearest(std::clamp(c.x(), box.left(), box.right()),
                              std::clamp(c.y(), box.top(), box.bottom()));
        if (QLineF(c, nearest).length() < geometry.pie.radius) {
            return true;
        }
    }
    return geometry.legend.frame.intersects(box) || geometry.pie.caption.box.intersects(box);
}

TEST(PlaceBeside, FreeRoomNearTheAnchorWhereThereIsAnyElseBesideIt) {
    struct Case {
        const char* name;
        ChartGeometry geometry;
        QRectF anchor;
        bool freeRoom;  // some place covers nothing
    };
    const ChartGeometry low = barsOf({60, 80, 100, 120, 90, 70, 50, 40});
    const ChartGeometry full = barsOf({300, 300, 300, 300, 300, 300, 300, 300});
    const Case cases[] = {
        {"low bars: above them, not over the next", low, low.bar.bars[3].rect, true},
        {"the rightmost bar, legend beside it", low, low.bar.bars[7].rect, true},
        {"bars to the top: beside the anchor", full, full.bar.bars[2].rect, false},
        {"the last full bar: left of it", full, full.bar.bars[7].rect, false},
        {"a slice's rim on the right", pieOf(100), QRectF(270, 150, 1, 1), true},
        {"a slice's rim at the top, under the caption", pieOf(100), QRectF(170, 50, 1, 1), true},
        {"a pie filling the height", pieOf(150), QRectF(170, 0, 1, 1), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QRectF box = placeBeside(kBox, c.anchor, c.geometry, kBounds);
        EXPECT_EQ(box.size(), kBox);
        EXPECT_TRUE(kBounds.contains(box)) << box.x() << "," << box.y();
        EXPECT_FALSE(box.intersects(c.anchor));
        if (c.freeRoom) {
            EXPECT_FALSE(coversAny(box, c.geometry)) << box.x() << "," << box.y();
        }
    }
}

TEST(PlaceBeside, TheNearestFreePlaceIsChosen) {
    const ChartGeometry low = barsOf({60, 80, 100, 120, 90, 70, 50, 40});
    const QRectF anchor = low.bar.bars[3].rect;
    const QRectF box = placeBeside(kBox, anchor, low, kBounds);
    // Straight above the bar there is room: nothing needs to go further.
    EXPECT_LT(anchor.top() - box.bottom(), 20);
    // Bar 3's centre is at x 155, so the box's centre must lie within 90 px of it.
    EXPECT_LT(std::abs(box.center().x() - anchor.center().x()), kBox.width());
}

TEST(PlaceBeside, ABoxWiderThanTheBoundsStartsAtTheirLeftAndMissesTheAnchor) {
    const QRectF anchor(10, 10, 5, 5);
    const QRectF box = placeBeside(QSizeF(500, 40), anchor, barsOf({}), kBounds);
    EXPECT_EQ(box.left(), kBounds.left());
    EXPECT_FALSE(box.intersects(anchor));
    EXPECT_LE(box.bottom(), kBounds.bottom());
}

}  // namespace
}  // namespace ChartLib::testing
