#pragma once

#include <QImage>
#include <QPointF>
#include <QRect>
#include <QTransform>

#include <span>
#include <vector>

namespace ChartLib {

// One slice of a hard-edged pie and the 8 x 8 tile of premultiplied pixels that fills it (a
// plain colour is a tile of one value); a null tile leaves the slice's pixels as they are.
struct TiledSlice {
    double startDegrees = 0;  // clockwise from 12 o'clock
    double spanDegrees = 0;
    const QRgb* tile = nullptr;
};

// The slices of the circle around `center` (logical pixels) drawn hard-edged in one pass over
// the circle's device pixels: a pixel takes the tile pixel of the slice its centre lies in,
// tiles laid from logical (0, 0), as the raster engine fills each slice's path with its tile.
// Filling each sliver alone walks every row it crosses, so a pie of a thousand slivers costs
// ten times what its pixels do; here it costs its pixels.
class SliceRaster {
public:
    // Whether the device transform is one this draws exactly: a translation by whole pixels
    // and a whole scale, where tile pixels fall on device pixels as the raster engine's do.
    static bool handles(const QTransform& toDevice);

    // Slices in clockwise order, none overlapping the next. Requires handles(toDevice).
    SliceRaster(QPointF center, double radius, std::span<const TiledSlice> slices,
                const QTransform& toDevice);

    // The device pixels that may take a slice's pixel.
    QRect deviceBounds() const { return bounds_; }
    // Writes the pixels of device rows `top` .. `top` + strip.height() - 1, columns
    // deviceBounds().left() onwards, into `strip`, which starts transparent; pixels in no
    // slice stay transparent.
    void fill(int top, QImage& strip) const;

private:
    // A stretch of angle and the tile of the slice over it (null: none), from `start` (a
    // pseudo-angle, see the .cpp) to the next stretch's start.
    struct Stretch {
        double start;
        const QRgb* tile;
    };

    // A device row being filled: its offset from the centre (logical, y downwards), the
    // tile row its pixels take, and where they go.
    struct Row {
        double y;
        int tileRow;
        QRgb* out;
    };

    void fillRow(int deviceRow, QRgb* out) const;
    // Fills columns `from`, `from` + `step`, ... up to `to` (not included), whose angles grow
    // along the way; reached(angle) is how far along (step times the column's x) the row
    // first reaches that angle.
    template <typename Reached>
    void walk(const Row& row, int from, int to, int step, Reached reached) const;

    QPointF center_;
    double radius_;
    QTransform toLogical_;
    QRect bounds_;
    std::vector<Stretch> stretches_;  // ends with a stretch that starts past every angle
    std::vector<double> columnX_;     // each column's pixel centre, logical x from the centre
    std::vector<int> tileColumn_;     // each column's column in a tile
};

}  // namespace ChartLib
