#pragma once

#include <QLineF>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <QString>
#include <QTransform>

#include <cstdint>
#include <vector>

#include "chartlib/layout/fill.h"
#include "chartlib/model/chart_codes.h"
#include "chartlib/values/view_range.h"

namespace ChartLib {

// What a text on the chart is for; descriptions of the frame name texts by it.
enum class TextRole { PieLabel, ValueTick, Category, Share, Legend, Note };

// A text in its box; an empty text draws nothing. Only category labels hold several lines
// ("\n" between them, each line an even share of the box's height). The text is drawn in `box` and
// clipped to it; then box and text are turned by `rotationDegrees` about the box's centre
// (clockwise on screen, as QPainter::rotate: text that reads upward has a negative angle).
struct TextBox {
    QRectF box;
    QString text;
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter;
    TextRole role = TextRole::Note;
    int series = -1;  // 0-based series of a share or legend text, else -1
    int row = -1;     // 0-based data row of a category text, else -1
    double rotationDegrees = 0;
};

// The turn that takes a text's box to where it is drawn: the identity for level text.
inline QTransform drawnTransform(const TextBox& text) {
    if (text.rotationDegrees == 0) {
        return QTransform();
    }
    const QPointF center = text.box.center();
    return QTransform::fromTranslate(-center.x(), -center.y()) *
           QTransform().rotate(text.rotationDegrees) *
           QTransform::fromTranslate(center.x(), center.y());
}

// The drawn box's corners: the text's top left, top right, bottom right and bottom left.
inline QPolygonF drawnCorners(const TextBox& text) {
    const QRectF& box = text.box;
    return drawnTransform(text).map(
        QPolygonF({box.topLeft(), box.topRight(), box.bottomRight(), box.bottomLeft()}));
}

// A filled rectangle: a bar, a column envelope or a legend swatch.
struct FilledRect {
    QRectF rect;
    Fill fill;
    int series = -1;  // 0-based series of a bar or envelope (of an envelope that many series
                      // share: the one whose colour it shows)
};

// A slice of a pie, in degrees clockwise from 12 o'clock.
struct FilledSlice {
    double startDegrees = 0;
    double spanDegrees = 0;
    Fill fill;
};

struct LegendGeometry {
    QRectF frame;  // empty: no legend
    std::vector<FilledRect> swatches;
    std::vector<TextBox> labels;  // one per swatch
    TextBox more;                 // "+N more" when entries were left out; once the user scrolled,
                                  // the entries' position ("21–52 of 1,000")
    int leftOut = 0;
    int first = 0;  // the first entry listed: 0 until the user scrolls
};

struct BarGeometry {
    QRectF plot;
    ViewRange view;  // the data rows drawn across the plot, in order
    std::vector<QLineF> gridLines;
    std::vector<QLineF> axisLines;  // value axis and the zero line
    std::vector<TextBox> valueLabels;
    std::vector<TextBox> categoryLabels;
    std::int64_t categoryLabelsLeftOut = 0;  // categories left without a label to make room
    std::vector<FilledRect> bars;            // in draw order
    TextBox nothingToDraw;  // the note in the plot when no bar has a finite non-zero value
};

struct PieLabel {
    TextBox text;
    QPolygonF leader;  // a polyline from the slice's rim to the text; empty: no leader
    int series = -1;
};

struct PieGeometry {
    QPointF center;
    double radius = 0;  // 0: no pie
    std::vector<FilledSlice> slices;
    std::vector<PieLabel> labels;
    TextBox caption;
    TextBox more;           // "N share labels not shown" when labels were left out
    TextBox nothingToDraw;  // the note when no slice has a positive value
    QRectF block;  // the circle with its labels, caption and notes: what the legend stands beside
    int labelsLeftOut = 0;    // share labels not shown
    bool smoothEdges = true;  // slice edges antialiased
};

// Everything one frame draws, in logical pixels.
struct ChartGeometry {
    QRectF backdrop;
    ChartType type = ChartType::Bar2d;
    BarGeometry bar;
    PieGeometry pie;
    LegendGeometry legend;
};

}  // namespace ChartLib
