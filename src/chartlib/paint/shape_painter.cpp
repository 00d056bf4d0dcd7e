#include "chartlib/paint/shape_painter.h"

#include <QPaintEngine>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <vector>

#include "chartlib/paint/hatch.h"
#include "chartlib/paint/slice_raster.h"

namespace ChartLib {

namespace {

// Premultiplied `above` laid over premultiplied `below` ("source over").
QRgb sourceOver(QRgb above, QRgb below) {
    const int keep = 255 - qAlpha(above);
    const auto channel = [keep](int a, int b) { return a + (b * keep + 127) / 255; };
    return qRgba(channel(qRed(above), qRed(below)), channel(qGreen(above), qGreen(below)),
                 channel(qBlue(above), qBlue(below)), channel(qAlpha(above), qAlpha(below)));
}

// What a pattern is laid over: the fill colour, or nothing when the area is not filled.
QColor groundOf(const Fill& fill) {
    return fill.filled ? fill.color : QColor(Qt::transparent);
}

// The 8 x 8 premultiplied pixels of `fill`: its pattern's bits in its ink laid over its ground,
// pixel by pixel (tiles are a few pixels, and a QPainter for each would cost more than the
// slices they fill). No pattern, or an unknown one, leaves every bit clear: the plain ground.
std::array<QRgb, 64> hatchedTile(const Fill& fill) {
    const HatchBits bits = hatchBits(fill.patternCode);
    const QRgb ink = qPremultiply(fill.hatchInk.rgba());
    const QRgb ground = qPremultiply(groundOf(fill).rgba());
    std::array<QRgb, 64> tile;
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            const bool inked = (bits[static_cast<std::size_t>(y)] & (0x80 >> x)) != 0;
            tile[static_cast<std::size_t>(y * 8 + x)] = sourceOver(inked ? ink : 0, ground);
        }
    }
    return tile;
}

// Qt's raster engine hands a textured fill of 96 spans or more to its thread pool and waits
// for the pool: a round trip that costs more than a thin slice's pixels. Bands of this many
// spans stay below that: a hard-edged slice has at most two spans a device row, and one of at
// most half the circle, convex, has one.
constexpr double kBandSpans = 80;

// The most spans a device row of a hard-edged fill of `slice` has.
int spansPerRow(const FilledSlice& slice) {
    return slice.spanDegrees <= 180 ? 1 : 2;
}

}  // namespace

void ShapePainter::fillRect(const QRectF& rect, const Fill& fill) {
    if (fill.filled || fill.patternCode >= 0) {
        painter_.fillRect(rect, brushOf(fill));
    }
}

void ShapePainter::fillSlice(const QPointF& center, double radius, const FilledSlice& slice) {
    if (!slice.fill.filled && slice.fill.patternCode < 0) {
        return;
    }
    const QRectF circle(center.x() - radius, center.y() - radius, 2 * radius, 2 * radius);
    QPainterPath path(center);
    // Qt counts degrees anticlockwise from 3 o'clock.
    path.arcTo(circle, 90.0 - slice.startDegrees, -slice.spanDegrees);
    path.closeSubpath();
    if (slice.fill.patternCode >= 0 && painter_.testRenderHint(QPainter::Antialiasing)) {
        fillSmoothHatched(path, slice.fill, spansPerRow(slice));
    } else {
        fillPath(path, brushOf(slice.fill), spansPerRow(slice));
    }
}

void ShapePainter::fillSlices(const QPointF& center, double radius,
                              std::span<const FilledSlice> slices) {
    if (slicesAsImage() && fillSlicesAsImage(center, radius, slices)) {
        return;
    }
    for (const FilledSlice& slice : slices) {
        fillSlice(center, radius, slice);
    }
}

bool ShapePainter::slicesAsImage() const {
    const QPaintEngine* engine = painter_.paintEngine();
    return engine != nullptr && engine->type() == QPaintEngine::Raster &&
           !painter_.testRenderHint(QPainter::Antialiasing) && !painter_.hasClipping() &&
           painter_.compositionMode() == QPainter::CompositionMode_SourceOver &&
           painter_.opacity() == 1 && SliceRaster::handles(painter_.deviceTransform());
}

bool ShapePainter::fillSlicesAsImage(const QPointF& center, double radius,
                                     std::span<const FilledSlice> slices) {
    // A deque: the slices point into it while it grows.
    std::deque<std::array<QRgb, 64>> tiles;
    QHash<std::pair<quint64, int>, const QRgb*> tileIndex;
    std::vector<TiledSlice> tiled;
    tiled.reserve(slices.size());
    for (const FilledSlice& slice : slices) {
        tiled.push_back(
            {slice.startDegrees, slice.spanDegrees, tileOf(slice.fill, tiles, tileIndex)});
    }
    const QTransform toDevice = painter_.deviceTransform();
    const SliceRaster raster(center, radius, tiled, toDevice);
    const QRect bounds = raster.deviceBounds();
    if (bounds.isEmpty()) {
        return true;
    }
    // Drawn a strip of rows at a time: a small image stays in cache, and a strip has fewer
    // rows than make the raster engine hand a scaled image to its threads.
    constexpr int kStripPixels = 16384;
    const int rows = std::clamp(kStripPixels / bounds.width(), 1, 64);
    QImage strip(bounds.width(), rows, QImage::Format_ARGB32_Premultiplied);
    if (strip.isNull()) {
        return false;  // no memory for it: the caller fills each slice on its own
    }
    const QTransform toLogical = toDevice.inverted();
    for (int top = bounds.top(); top <= bounds.bottom(); top += rows) {
        strip.fill(Qt::transparent);
        raster.fill(top, strip);
        const int height = std::min(rows, bounds.bottom() + 1 - top);
        const QRectF target = toLogical.mapRect(QRectF(bounds.left(), top, bounds.width(), height));
        painter_.drawImage(target, strip, QRectF(0, 0, bounds.width(), height));
    }
    return true;
}

const QRgb* ShapePainter::tileOf(const Fill& fill, std::deque<std::array<QRgb, 64>>& tiles,
                                 QHash<std::pair<quint64, int>, const QRgb*>& tileIndex) {
    if (!fill.filled && fill.patternCode < 0) {
        return nullptr;
    }
    const auto key = fillKey(fill);
    if (const auto found = tileIndex.constFind(key); found != tileIndex.cend()) {
        return *found;
    }
    // No brush and its images for each of hundreds of fills: they cost more than the slices'
    // pixels.
    const QRgb* pixels = tiles.emplace_back(hatchedTile(fill)).data();
    tileIndex.insert(key, pixels);
    return pixels;
}

void ShapePainter::fillSmoothHatched(const QPainterPath& path, const Fill& fill, int spansPerRow) {
    if (fill.filled) {
        painter_.fillPath(path, fill.color);
    }
    painter_.setRenderHint(QPainter::Antialiasing, false);
    fillPath(path, hatchBrush(fill.patternCode, fill.hatchInk), spansPerRow);
    painter_.setRenderHint(QPainter::Antialiasing, true);
}

void ShapePainter::drawText(const TextBox& text) {
    if (text.text.isEmpty()) {
        return;
    }
    if (text.rotationDegrees == 0) {
        // Marks stacked high above their base, or drawn past its advance, stay in the box.
        painter_.setClipRect(text.box);
        drawLines(text);
        painter_.setClipping(false);
        return;
    }
    const QTransform before = painter_.transform();
    painter_.setTransform(drawnTransform(text), true);
    painter_.setClipRect(text.box);
    drawLines(text);
    painter_.setClipping(false);
    painter_.setTransform(before);
}

void ShapePainter::drawLines(const TextBox& text) {
    const int flags = static_cast<int>(text.align) | Qt::TextSingleLine;
    if (!text.text.contains(u'\n')) {
        painter_.drawText(text.box, flags, text.text);
        return;
    }
    // Each line in its own even share of the box, as layout measured them: the font's own line
    // spacing may differ from the line height layout counts with.
    const QStringList lines = text.text.split(u'\n');
    const double lineHeight = text.box.height() / static_cast<double>(lines.size());
    QRectF line(text.box.left(), text.box.top(), text.box.width(), lineHeight);
    for (const QString& words : lines) {
        painter_.drawText(line, flags, words);
        line.translate(0, lineHeight);
    }
}

void ShapePainter::fillPath(const QPainterPath& path, const QBrush& brush, int spansPerRow) {
    const QTransform& toDevice = painter_.deviceTransform();
    if (brush.style() != Qt::TexturePattern || painter_.testRenderHint(QPainter::Antialiasing) ||
        painter_.hasClipping() || toDevice.type() > QTransform::TxScale) {
        painter_.fillPath(path, brush);
        return;
    }
    const int step =
        std::max(1, static_cast<int>(kBandSpans / spansPerRow / std::abs(toDevice.m22())) - 1);
    const QRect bounds = path.boundingRect().toAlignedRect();
    for (int top = bounds.top(); top <= bounds.bottom(); top += step) {
        // A row more than the step, so that no device row is left out at fractional scales:
        // hard texture fills have opaque or clear pixels, so a row drawn twice is unchanged.
        painter_.setClipRect(QRect(bounds.left(), top, bounds.width(), step + 1));
        painter_.fillPath(path, brush);
    }
    painter_.setClipping(false);
}

std::pair<quint64, int> ShapePainter::fillKey(const Fill& fill) {
    return {(quint64{groundOf(fill).rgba()} << 32) | fill.hatchInk.rgba(), fill.patternCode};
}

QBrush ShapePainter::brushOf(const Fill& fill) {
    if (fill.patternCode < 0) {
        return QBrush(fill.color);
    }
    const std::pair<quint64, int> key = fillKey(fill);
    auto it = tiles_.find(key);
    if (it == tiles_.end()) {
        const std::array<QRgb, 64> pixels = hatchedTile(fill);
        const QImage tile(reinterpret_cast<const uchar*>(pixels.data()), 8, 8, 8 * sizeof(QRgb),
                          QImage::Format_ARGB32_Premultiplied);
        it = tiles_.insert(key, QBrush(tile.copy()));  // the pixels go with this scope
    }
    return *it;
}

}  // namespace ChartLib
