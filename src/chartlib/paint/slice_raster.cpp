#include "chartlib/paint/slice_raster.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace ChartLib {

namespace {

constexpr int kTileSize = 8;  // hatch tiles, and so every tile here, are 8 x 8
constexpr double kFullTurn = 4;
// How far along a row an angle it never reaches lies.
constexpr double kNever = std::numeric_limits<double>::infinity();

// A number that grows with the angle of the direction (x, y), y downwards, clockwise from 12
// o'clock, from 0 up to kFullTurn: ordered as the angle is, without atan2's cost.
double pseudoAngle(double x, double y) {
    const double up = -y;
    if (x >= 0 && up > 0) {
        return x / (x + up);
    }
    if (x > 0 && up <= 0) {
        return 1 - up / (x - up);
    }
    if (x <= 0 && up < 0) {
        return 2 - x / (-x - up);
    }
    if (x < 0 && up >= 0) {
        return 3 + up / (up - x);
    }
    return 0;  // the centre itself
}

double pseudoAngleOfDegrees(double degrees) {
    if (!(degrees > 0)) {
        return 0;
    }
    if (degrees >= 360) {
        return kFullTurn;
    }
    const double radians = degrees * std::numbers::pi / 180.0;
    return pseudoAngle(std::sin(radians), -std::cos(radians));
}

bool wholeNumber(double value) {
    return std::isfinite(value) && value == std::round(value) && std::abs(value) <= 1 << 20;
}

int tileIndex(double logical) {
    return static_cast<int>(std::floor(logical)) & (kTileSize - 1);
}

}  // namespace

bool SliceRaster::handles(const QTransform& toDevice) {
    return toDevice.type() <= QTransform::TxScale && wholeNumber(toDevice.m11()) &&
           wholeNumber(toDevice.m22()) && toDevice.m11() >= 1 && toDevice.m22() >= 1 &&
           wholeNumber(toDevice.dx()) && wholeNumber(toDevice.dy());
}

SliceRaster::SliceRaster(QPointF center, double radius, std::span<const TiledSlice> slices,
                         const QTransform& toDevice)
    : center_(center), radius_(radius), toLogical_(toDevice.inverted()) {
    const bool drawable = radius > 0 && std::isfinite(radius) && std::isfinite(center.x()) &&
                          std::isfinite(center.y());
    if (drawable) {
        const QRectF circle(center.x() - radius, center.y() - radius, 2 * radius, 2 * radius);
        bounds_ = toDevice.mapRect(circle).toAlignedRect();
    } else {
        radius_ = 0;
    }

    double reached = 0;
    for (const TiledSlice& slice : slices) {
        const double start = pseudoAngleOfDegrees(slice.startDegrees);
        const double end = pseudoAngleOfDegrees(slice.startDegrees + slice.spanDegrees);
        if (!(end > std::max(start, reached))) {
            continue;  // no angle left to it
        }
        if (start > reached) {
            stretches_.push_back({reached, nullptr});
        }
        stretches_.push_back({std::max(start, reached), slice.tile});
        reached = end;
    }
    if (reached < kFullTurn) {
        stretches_.push_back({reached, nullptr});
    }
    stretches_.push_back({std::numeric_limits<double>::infinity(), nullptr});

    columnX_.reserve(static_cast<std::size_t>(std::max(0, bounds_.width())));
    tileColumn_.reserve(columnX_.capacity());
    for (int column = bounds_.left(); column <= bounds_.right(); ++column) {
        const double x = (column + 0.5) * toLogical_.m11() + toLogical_.dx();
        columnX_.push_back(x - center_.x());
        tileColumn_.push_back(tileIndex(x));
    }
}

void SliceRaster::fill(int top, QImage& strip) const {
    for (int row = 0; row < strip.height(); ++row) {
        const int deviceRow = top + row;
        if (deviceRow >= bounds_.top() && deviceRow <= bounds_.bottom()) {
            fillRow(deviceRow, reinterpret_cast<QRgb*>(strip.scanLine(row)));
        }
    }
}

void SliceRaster::fillRow(int deviceRow, QRgb* out) const {
    const double logicalY = (deviceRow + 0.5) * toLogical_.m22() + toLogical_.dy();
    const double y = logicalY - center_.y();
    const double reach = radius_ * radius_ - y * y;
    if (reach < 0) {
        return;
    }
    const Row row{y, tileIndex(logicalY) * kTileSize, out};
    // Columns in the circle, split where pseudoAngle changes branch: each part is walked in
    // the order its angles grow, so a slice's pixels there are one run.
    const auto column = [this](auto at) { return static_cast<int>(at - columnX_.begin()); };
    const auto inside = std::partition_point(columnX_.begin(), columnX_.end(),
                                             [reach](double x) { return x < 0 && x * x > reach; });
    const auto outside = std::partition_point(
        inside, columnX_.end(), [reach](double x) { return x <= 0 || x * x <= reach; });
    const auto atZero = std::partition_point(inside, outside, [](double x) { return x < 0; });
    const auto right = std::partition_point(atZero, outside, [](double x) { return x <= 0; });
    const double up = -y;
    if (up > 0) {
        // Left of the centre the angle climbs from 3 towards 4; right of it from 0 towards 1.
        walk(row, column(inside), column(atZero), 1,
             [up](double angle) { return angle < 4 ? up - up / (angle - 3) : kNever; });
        walk(row, column(atZero), column(outside), 1,
             [up](double angle) { return angle < 1 ? up * angle / (1 - angle) : kNever; });
    } else if (up < 0) {
        // Walked leftwards: right of the centre the angle climbs from 1 to 2, left of it to 3.
        const double down = -up;
        walk(row, column(outside) - 1, column(right) - 1, -1,
             [down](double angle) { return angle < 2 ? down - down / (angle - 1) : kNever; });
        walk(row, column(right) - 1, column(inside) - 1, -1, [down](double angle) {
            return angle < 3 ? down * (angle - 2) / (3 - angle) : kNever;
        });
    } else {
        // The centre's own row: one angle each side, and the centre's.
        const auto level = [](double) { return kNever; };
        walk(row, column(inside), column(atZero), 1, level);
        walk(row, column(atZero), column(right), 1, level);
        walk(row, column(right), column(outside), 1, level);
    }
}

template <typename Reached>
void SliceRaster::walk(const Row& row, int from, int to, int step, Reached reached) const {
    if (from == to) {
        return;
    }
    const double firstAngle = pseudoAngle(columnX_[static_cast<std::size_t>(from)], row.y);
    const auto after = std::upper_bound(
        stretches_.begin(), stretches_.end(), firstAngle,
        [](double value, const Stretch& stretch) { return value < stretch.start; });
    // The stretch of the first pixel; the sentinel's start is never reached, so the walk ends
    // within the last real stretch at the latest.
    for (auto at = after - 1; from != to; ++at) {
        const double limit = reached((at + 1)->start);
        const QRgb* tile = at->tile;
        for (; from != to && step * columnX_[static_cast<std::size_t>(from)] < limit;
             from += step) {
            if (tile != nullptr) {
                row.out[from] = tile[row.tileRow + tileColumn_[static_cast<std::size_t>(from)]];
            }
        }
    }
}

}  // namespace ChartLib
