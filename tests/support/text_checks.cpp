/*
 * Checks every drawn text of a chart frame for overlaps, for leaving the backdrop, and for
 * covering bars or the pie's disc, and lists each fault. Texts that are not turned compare their
 * rectangles directly. Turned texts compare the polygons of their drawn corners, shrunk by a hair.
 * Each pair of texts is checked once, from the earlier text.
 */
#include "support/text_checks.h"

#include <QPolygonF>

#include <algorithm>

#include "chartlib/text/chart_texts.h"

namespace ChartLib::testing {

namespace {

// The drawn box a hair smaller, so that boxes that only touch do not meet.
QPolygonF shrunk(const TextBox& text) {
    constexpr double kHair = 1e-3;
    TextBox inner = text;
    // For example, a box spanning 0 to 10 becomes 0.001 to 9.999.
    inner.box.adjust(kHair, kHair, -kHair, -kHair);
    return drawnCorners(inner);
}

std::string quoted(const TextBox& text) {
    return '"' + text.text.toStdString() + '"';
}

// The faults of one text against the frame and against the texts after it.
void addFaultsOf(std::size_t index, const std::vector<const TextBox*>& texts,
                 const ChartGeometry& geometry, std::vector<std::string>& faults) {
    const TextBox& text = *texts[index];
    // The backdrop is grown by 1e-6, so corners lying on its edge still count as inside despite
    // rounding.
    const QRectF client = geometry.backdrop.adjusted(-1e-6, -1e-6, 1e-6, 1e-6);
    const QPolygonF corners = drawnCorners(text);
    if (!std::ranges::all_of(corners, [&](const QPointF& p) { return client.contains(p); })) {
        faults.push_back(quoted(text) + " leaves the client area");
    }
    // Only later texts are compared, so each pair is reported once.
    for (std::size_t other = index + 1; other < texts.size(); ++other) {
        if (textsMeet(text, *texts[other])) {
            faults.push_back(quoted(text) + " meets " + quoted(*texts[other]));
        }
    }
    for (const FilledRect& bar : geometry.bar.bars) {
        if (textMeetsRect(text, bar.rect)) {
            faults.push_back(quoted(text) + " covers a bar");
            // One covered bar is enough to report; the remaining bars are not checked.
            break;
        }
    }
    // The disc test uses the bounding rectangle of the turned corners.
    if (!geometry.pie.slices.empty() &&
        meetsDisc(corners.boundingRect(), geometry.pie.center, geometry.pie.radius)) {
        faults.push_back(quoted(text) + " covers the pie");
    }
}

}  // namespace

bool textsMeet(const TextBox& a, const TextBox& b) {
    if (a.rotationDegrees == 0 && b.rotationDegrees == 0) {
        return a.box.intersects(b.box);
    }
    return shrunk(a).intersects(shrunk(b));
}

bool textMeetsRect(const TextBox& text, const QRectF& rect) {
    if (text.rotationDegrees == 0) {
        return text.box.intersects(rect);
    }
    return shrunk(text).intersects(QPolygonF(rect));
}

bool meetsDisc(const QRectF& rect, const QPointF& center, double radius) {
    // dx and dy measure from the centre to the rectangle's nearest point, and are zero within its
    // span. For example, x from 10 to 20 with the centre at x 25 gives dx 5.
    const double dx = std::max({rect.left() - center.x(), 0.0, center.x() - rect.right()});
    const double dy = std::max({rect.top() - center.y(), 0.0, center.y() - rect.bottom()});
    // A hair of tolerance: boxes placed against the circle may touch it.
    return dx * dx + dy * dy < radius * radius - 1e-6;
}

std::vector<std::string> textLayoutFaults(const ChartGeometry& geometry) {
    const std::vector<const TextBox*> texts = drawnTexts(geometry);
    std::vector<std::string> faults;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        addFaultsOf(i, texts, geometry, faults);
    }
    return faults;
}

}  // namespace ChartLib::testing
