/*
 * Draws one chart frame from ready-made geometry with QPainter. paintChart saves the painter, sets
 * the font and text antialiasing, then walks kDrawOrder and hands each layer to drawLayer, which
 * dispatches to one function per layer. The antialiasing hint carries over from layer to layer, so
 * each function sets the value it needs before drawing. The model overloads scan the values and
 * lay out first, then call the geometry overload with the same font the layout measured with.
 */
#include "chartlib/paint/chart_painter.h"

#include <QPainter>

#include <array>

#include "chartlib/layout/chart_layout.h"
#include "chartlib/paint/chart_colors.h"
#include "chartlib/paint/shape_painter.h"
#include "chartlib/text/chart_font.h"
#include "chartlib/text/font_text_metrics.h"

namespace ChartLib {

namespace {

// What is drawn over what: later layers cover earlier ones.
enum class DrawLayer { Backdrop, Grid, Marks, Axes, Leaders, Texts, Legend };
// Paint order: each later entry covers the earlier ones, so reordering the array changes what
// hides what.
constexpr std::array kDrawOrder{DrawLayer::Backdrop, DrawLayer::Grid,    DrawLayer::Marks,
                                DrawLayer::Axes,     DrawLayer::Leaders, DrawLayer::Texts,
                                DrawLayer::Legend};

QPen hairline(const QColor& color) {
    QPen pen(color, 1);
    // A cosmetic pen stays one device pixel wide whatever transform the painter carries.
    pen.setCosmetic(true);
    return pen;
}

void drawLines(QPainter& painter, const std::vector<QLineF>& lines, const QColor& color) {
    painter.setPen(hairline(color));
    painter.drawLines(lines.data(), static_cast<int>(lines.size()));
}

void drawMarks(QPainter& painter, ShapePainter& shapes, const ChartGeometry& geometry) {
    // Only Bar2d is drawn as bars; any other type falls through to the pie path.
    if (geometry.type == ChartType::Bar2d) {
        painter.setRenderHint(QPainter::Antialiasing, false);
        for (const FilledRect& bar : geometry.bar.bars) {
            shapes.fillRect(bar.rect, bar.fill);
        }
        return;
    }
    const PieGeometry& pie = geometry.pie;
    // With no positive radius, neither the slices nor the outline circle are drawn.
    if (pie.radius <= 0) {
        return;
    }
    painter.setRenderHint(QPainter::Antialiasing, pie.smoothEdges);
    shapes.fillSlices(pie.center, pie.radius, pie.slices);
    // The outline is always antialiased, whatever smoothEdges chose for the fills.
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(hairline(ChartColors::outline()));
    // Without a brush, drawEllipse only strokes the rim and does not paint over the slices.
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(pie.center, pie.radius, pie.radius);
}

void drawAxes(QPainter& painter, const ChartGeometry& geometry) {
    if (geometry.type == ChartType::Bar2d) {
        painter.setRenderHint(QPainter::Antialiasing, false);
        drawLines(painter, geometry.bar.axisLines, ChartColors::axis());
    }
}

void drawLeaders(QPainter& painter, const ChartGeometry& geometry) {
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(hairline(ChartColors::leader()));
    // Leaders and texts draw both the bar and the pie fields whatever the chart type.
    for (const PieLabel& label : geometry.pie.labels) {
        painter.drawPolyline(label.leader);
    }
}

void drawTexts(QPainter& painter, ShapePainter& shapes, const ChartGeometry& geometry) {
    painter.setPen(ChartColors::text());
    for (const TextBox& text : geometry.bar.valueLabels) {
        shapes.drawText(text);
    }
    for (const TextBox& text : geometry.bar.categoryLabels) {
        shapes.drawText(text);
    }
    shapes.drawText(geometry.bar.nothingToDraw);
    for (const PieLabel& label : geometry.pie.labels) {
        shapes.drawText(label.text);
    }
    shapes.drawText(geometry.pie.caption);
    shapes.drawText(geometry.pie.more);
    shapes.drawText(geometry.pie.nothingToDraw);
}

void drawLegend(QPainter& painter, ShapePainter& shapes, const LegendGeometry& legend) {
    if (legend.frame.isEmpty()) {
        return;
    }
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(hairline(ChartColors::legendFrame()));
    painter.drawRect(legend.frame);
    for (const FilledRect& swatch : legend.swatches) {
        shapes.fillRect(swatch.rect, swatch.fill);
        // The border is drawn after the fill so that it lies on top of the swatch's edge.
        painter.setPen(hairline(ChartColors::outline()));
        painter.drawRect(swatch.rect);
    }
    // Switches from the hairline frame pen to the text colour before any label is drawn.
    painter.setPen(ChartColors::text());
    for (const TextBox& label : legend.labels) {
        shapes.drawText(label);
    }
    shapes.drawText(legend.more);
}

void drawLayer(QPainter& painter, ShapePainter& shapes, const ChartGeometry& geometry,
               DrawLayer layer) {
    switch (layer) {
        case DrawLayer::Backdrop:
            painter.fillRect(geometry.backdrop, ChartColors::backdrop());
            break;
        case DrawLayer::Grid:
            painter.setRenderHint(QPainter::Antialiasing, false);
            drawLines(painter, geometry.bar.gridLines, ChartColors::grid());
            break;
        case DrawLayer::Marks:
            drawMarks(painter, shapes, geometry);
            break;
        case DrawLayer::Axes:
            drawAxes(painter, geometry);
            break;
        case DrawLayer::Leaders:
            drawLeaders(painter, geometry);
            break;
        case DrawLayer::Texts:
            drawTexts(painter, shapes, geometry);
            break;
        case DrawLayer::Legend:
            drawLegend(painter, shapes, geometry.legend);
            break;
    }
}

}  // namespace

void paintChart(QPainter& painter, const ChartGeometry& geometry, const QFont& font) {
    // Paired with restore below, so the caller's font, pen, brush and hints come back unchanged.
    painter.save();
    painter.setFont(font);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    ShapePainter shapes(painter);
    for (const DrawLayer layer : kDrawOrder) {
        drawLayer(painter, shapes, geometry, layer);
    }
    painter.restore();
}

void paintChart(QPainter& painter, const ChartModel& model, const QRectF& area) {
    // Scans the values on every call; the overload below lets a caller make that pass once and
    // reuse it across frames.
    paintChart(painter, model, scanChartValues(model), area);
}

void paintChart(QPainter& painter, const ChartModel& model, const ChartValues& values,
                const QRectF& area) {
    const QFont font = chartFont();
    // One font serves both the metrics that place the texts and the drawing, so measured widths
    // match drawn ones.
    paintChart(painter, layoutChart(model, values, area, FontTextMetrics(font)), font);
}

}  // namespace ChartLib
