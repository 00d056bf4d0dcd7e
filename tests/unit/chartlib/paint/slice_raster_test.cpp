/*
 * Checks SliceRaster against Qt's own raster drawing of the same pie, where each slice is an arc
 * path from the centre filled with an opaque 8×8 tile. drawnByQt fills the paths through QPainter
 * under the pie's transform. drawnByRaster hands the same starts, spans and tile pointers to
 * SliceRaster and copies its strips into a full image at deviceBounds. The two images may differ
 * only at pixels whose centres lie within 0.1 device pixel of the rim or a slice edge, as
 * distanceToAnEdge measures it.
 */
#include "chartlib/paint/slice_raster.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

namespace ChartLib {
namespace {

using Tile = std::array<QRgb, 64>;

// A tile of its own for each slice: two colours in a pattern that shows where the tile starts.
Tile tileFor(int slice) {
    Tile tile;
    // The ground colour changes with the slice index, so neighbouring slices differ: slice 0 gets
    // (40, 255, 0) and slice 1 gets (77, 202, 91).
    const QRgb ground = qRgb(40 + slice * 37 % 200, 255 - slice * 53 % 200, slice * 91 % 256);
    for (int i = 0; i < 64; ++i) {
        const int x = i % 8;
        const int y = i / 8;
        // A black column at x = 0 plus the diagonal x + y = 5: no shift by whole pixels, across or
        // down, maps the tile onto itself, so a misplaced tile origin shows.
        tile[static_cast<std::size_t>(i)] = (x == 0 || x + y == 5) ? qRgb(0, 0, 0) : ground;
    }
    return tile;
}

QImage tileImage(const Tile& tile) {
    QImage image(8, 8, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < 8; ++y) {
        // qRgb colours are opaque, so writing them straight into the premultiplied format keeps
        // their values.
        std::copy_n(tile.begin() + y * 8, 8, reinterpret_cast<QRgb*>(image.scanLine(y)));
    }
    return image;
}

struct Pie {
    QPointF center;
    double radius;
    std::vector<double> spans;  // degrees, from 12 o'clock on
    double scale;
    QPointF shift;  // where logical (0, 0) lies, in device pixels
};

QTransform toDevice(const Pie& pie) {
    // Scales first, then translates: at scale 2 with shift (5, 2), logical (10, 10) lands on
    // device (25, 22).
    return QTransform::fromTranslate(pie.shift.x(), pie.shift.y()).scale(pie.scale, pie.scale);
}

// The raster engine's own drawing: each slice's path filled hard with its tile.
QImage drawnByQt(const Pie& pie, const std::vector<Tile>& tiles, QSize device) {
    QImage image(device, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setTransform(toDevice(pie));
    const QRectF circle(pie.center.x() - pie.radius, pie.center.y() - pie.radius, 2 * pie.radius,
                        2 * pie.radius);
    double start = 0;
    for (std::size_t i = 0; i < pie.spans.size(); ++i) {
        QPainterPath path(pie.center);
        // Qt measures arcs counter-clockwise from 3 o'clock, so a start clockwise from 12 becomes
        // 90 − start and the sweep is negative; start 90 begins at Qt angle 0.
        path.arcTo(circle, 90.0 - start, -pie.spans[i]);
        path.closeSubpath();
        painter.fillPath(path, QBrush(tileImage(tiles[i])));
        start += pie.spans[i];
    }
    return image;
}

QImage drawnByRaster(const Pie& pie, const std::vector<Tile>& tiles, QSize device) {
    std::vector<TiledSlice> slices;
    double start = 0;
    for (std::size_t i = 0; i < pie.spans.size(); ++i) {
        slices.push_back({start, pie.spans[i], tiles[i].data()});
        start += pie.spans[i];
    }
    const SliceRaster raster(pie.center, pie.radius, slices, toDevice(pie));
    QImage image(device, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    const QRect bounds = raster.deviceBounds();
    // Strips are copied at bounds.left() into rows of the image, so the bounds must lie inside it.
    EXPECT_TRUE(QRect(QPoint(0, 0), device).contains(bounds));
    // Seven rows, not eight, so successive strip tops land at every offset within the tile and
    // fill must honour top.
    QImage strip(bounds.width(), 7, QImage::Format_ARGB32_Premultiplied);
    for (int top = bounds.top(); top <= bounds.bottom(); top += strip.height()) {
        // Cleared for each strip, so rows that fill does not write stay transparent instead of
        // keeping the previous strip's pixels.
        strip.fill(Qt::transparent);
        raster.fill(top, strip);
        for (int row = 0; row < strip.height() && top + row < device.height(); ++row) {
            std::copy_n(reinterpret_cast<const QRgb*>(strip.constScanLine(row)), bounds.width(),
                        reinterpret_cast<QRgb*>(image.scanLine(top + row)) + bounds.left());
        }
    }
    return image;
}

// How far the device pixel centre (x, y) lies from the pie's outline: its rim and every
// slice's edges, in device pixels.
double distanceToAnEdge(const Pie& pie, double x, double y) {
    const QTransform toLogical = toDevice(pie).inverted();
    const QPointF logical = toLogical.map(QPointF(x, y)) - pie.center;
    const double length = std::hypot(logical.x(), logical.y());
    double nearest = std::abs(length - pie.radius);
    // Each slice's first edge, then the last slice's far one.
    double angle = 0;
    // There are spans.size() + 1 edges. When the spans sum to 360 the last repeats the first; for
    // the pie with a gap it closes the gap.
    for (std::size_t edge = 0; edge <= pie.spans.size(); ++edge) {
        const double radians = angle * std::numbers::pi / 180;
        // Unit direction of the edge at this angle, clockwise from 12 with y pointing down: 0°
        // gives (0, −1) and 90° gives (1, 0).
        const QPointF ray(std::sin(radians), -std::cos(radians));
        const double along = logical.x() * ray.x() + logical.y() * ray.y();
        const double across = std::abs(logical.x() * ray.y() - logical.y() * ray.x());
        // Edges are rays from the centre: a point ahead of the ray is its perpendicular distance
        // away (the cross product), and a point behind it is as far away as the centre.
        nearest = std::min(nearest, along >= 0 ? across : length);
        if (edge < pie.spans.size()) {
            angle += pie.spans[edge];
        }
    }
    return nearest * pie.scale;
}

std::vector<double> slivers(int count) {
    std::vector<double> spans;
    double total = 0;
    for (int i = 0; i < count; ++i) {
        // Spans run from 1 to 101 in a scattered order, then are scaled to sum to 360: three
        // slivers give 1, 38 and 75, each times 360 / 114.
        spans.push_back(1 + (i * 37) % 101);
        total += spans.back();
    }
    for (double& span : spans) {
        span *= 360 / total;
    }
    return spans;
}

// Pixel for pixel what the raster engine draws, but where a pixel's centre lies on an edge
// (within what the engine's fixed-point edges and flattened arcs move it).
TEST(SliceRaster, DrawsThePixelsOfEachSlicesFill) {
    struct Case {
        const char* name;
        Pie pie;
    };
    const Case cases[] = {
        {"a thousand slivers", {{230.3, 240.6}, 200.2, slivers(1000), 1, {0, 0}}},
        {"slivers on a half-pixel centre", {{230.5, 240.5}, 200, slivers(300), 1, {0, 0}}},
        {"shifted by whole pixels", {{100.25, 90.75}, 80.5, slivers(120), 1, {13, 7}}},
        {"at twice the scale", {{120.3, 110.6}, 100.2, slivers(500), 2, {0, 0}}},
        {"at three times, shifted", {{60.5, 70.1}, 50.4, slivers(90), 3, {5, 2}}},
        {"wide slices and a gap", {{150.2, 150.9}, 140, {200, 90, 30, 0.5}, 1, {0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Tile> tiles;
        for (std::size_t i = 0; i < c.pie.spans.size(); ++i) {
            tiles.push_back(tileFor(static_cast<int>(i)));
        }
        const QSize device(520, 520);
        const QImage expected = drawnByQt(c.pie, tiles, device);
        const QImage drawn = drawnByRaster(c.pie, tiles, device);
        double worst = 0;
        int drawnPixels = 0;
        for (int y = 0; y < device.height(); ++y) {
            for (int x = 0; x < device.width(); ++x) {
                // Counts what Qt drew, so two empty images cannot pass.
                drawnPixels += qAlpha(expected.pixel(x, y)) > 0 ? 1 : 0;
                if (expected.pixel(x, y) == drawn.pixel(x, y)) {
                    continue;
                }
                // Only mismatched pixels count, measured by how far their centres lie from the
                // outline.
                worst = std::max(worst, distanceToAnEdge(c.pie, x + 0.5, y + 0.5));
            }
        }
        EXPECT_GT(drawnPixels, 1000);
        EXPECT_LT(worst, 0.1);
    }
}

}  // namespace
}  // namespace ChartLib
