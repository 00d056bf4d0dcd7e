#include "chartlib/paint/slice_raster.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace ChartLib {

namespace {

constexpr int kTileSize = 8;  // hatch tiles, and so every tile here, are 8 x 8
constexpr double kFullTurn = 4;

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
    const int tileRow = tileIndex(logicalY) * kTileSize;
    // Along a row the angle moves a little from pixel to pixel, so the stretch is found by
    // stepping from the last one; the first by a search.
    std::size_t at = stretches_.size();
    for (std::size_t column = 0; column < columnX_.size(); ++column) {
        const double x = columnX_[column];
        if (x * x > reach) {
            continue;
        }
        const double angle = pseudoAngle(x, y);
        if (at == stretches_.size()) {
            const auto after = std::upper_bound(
                stretches_.begin(), stretches_.end(), angle,
                [](double value, const Stretch& stretch) { return value < stretch.start; });
            at = static_cast<std::size_t>(after - stretches_.begin()) - 1;
        }
        while (angle < stretches_[at].start) {
            --at;
        }
        while (angle >= stretches_[at + 1].start) {
            ++at;
        }
        if (const QRgb* tile = stretches_[at].tile) {
            out[column] = tile[tileRow + tileColumn_[column]];
        }
    }
}

}  // namespace ChartLib
