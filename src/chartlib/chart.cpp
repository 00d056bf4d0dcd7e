#include "chartlib/chart.h"

#include <QPainter>

#include "chartlib/layout/chart_font.h"
#include "chartlib/layout/chart_layout.h"
#include "chartlib/layout/font_text_metrics.h"
#include "chartlib/paint/chart_painter.h"
#include "chartlib/twips.h"

namespace ChartLib {

Chart::Chart(QWidget* parent) : QWidget(parent), font_(chartFont()) {
    // The chart paints every pixel of its rectangle itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void Chart::setChartData(DataArray&& table) {
    model_.setChartData(std::move(table));
    values_ = {};  // never describes other data, even when the pass below fails
    values_ = scanChartValues(model_);
    valuesRevision_ = model_.revision();
    update();
}

void Chart::setShowLegend(bool show) {
    model_.setShowLegend(show);
    update();
}

void Chart::setChartType(ChartType type) {
    model_.setChartType(type);
    update();
}

// Handles write into the model, which counts every change; the next frame reads it.
PlotRef Chart::Plot() {
    update();
    return PlotRef{model_};
}

DataGridRef Chart::DataGrid() {
    update();
    return DataGridRef{model_};
}

void Chart::Move(float left, std::int16_t top, float width, float height) {
    setGeometry(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width),
                twipsToPixels(height));
}

const ChartValues& Chart::valuesToDraw() const {
    if (valuesRevision_ != model_.revision()) {
        values_.pie.readLabelSettings(model_);
        valuesRevision_ = model_.revision();
    }
    return values_;
}

const ChartGeometry& Chart::chartGeometry() const {
    if (geometryRevision_ != model_.revision() || geometrySize_ != size()) {
        const ChartValues& values = valuesToDraw();
        geometry_ = layoutChart(model_, values, QRectF(QPointF(0, 0), QSizeF(size())),
                                FontTextMetrics(font_));
        geometrySize_ = size();
        geometryRevision_ = model_.revision();
    }
    return geometry_;
}

void Chart::drawTo(QPainter& painter) const {
    paintChart(painter, chartGeometry(), font_);
}

QImage Chart::toImage(qreal devicePixelRatio) const {
    QImage image(size() * devicePixelRatio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(devicePixelRatio);
    QPainter painter(&image);
    drawTo(painter);
    return image;
}

void Chart::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    drawTo(painter);
}

}  // namespace ChartLib
