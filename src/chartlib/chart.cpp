#include "chartlib/chart.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QToolTip>
#include <QWheelEvent>

#include <algorithm>

#include "chartlib/chart_accessible.h"
#include "chartlib/interact/hit_test.h"
#include "chartlib/interact/readout.h"
#include "chartlib/layout/chart_font.h"
#include "chartlib/layout/chart_layout.h"
#include "chartlib/layout/font_text_metrics.h"
#include "chartlib/paint/chart_painter.h"
#include "chartlib/paint/overlay_painter.h"
#include "chartlib/twips.h"

namespace ChartLib {

Chart::Chart(QWidget* parent) : QWidget(parent), font_(chartFont()) {
    // The chart paints every pixel of its rectangle itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    installChartAccessibility();
}

Chart::~Chart() {
    focusIndex_ = -1;
    announceChartFocus(*this);
}

void Chart::setChartData(DataArray&& table) {
    model_.setChartData(std::move(table));
    values_ = {};  // never describes other data, even when the pass below fails
    values_ = scanChartValues(model_);
    valuesRevision_ = model_.revision();
    view_.reset();
    focusIndex_ = -1;
    legendHover_ = -1;
    legendFirst_ = 0;
    update();
}

void Chart::setView(const std::optional<ViewRange>& view) {
    if (view != view_) {
        view_ = view;
        update();
    }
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
    if (geometryRevision_ != model_.revision() || geometrySize_ != size() ||
        geometryLegendFirst_ != legendFirst_ || geometryView_ != view_) {
        const ChartValues& values = valuesToDraw();
        geometry_ = layoutChart(model_, values, QRectF(QPointF(0, 0), QSizeF(size())),
                                FontTextMetrics(font_), legendFirst_, view_);
        geometrySize_ = size();
        geometryLegendFirst_ = legendFirst_;
        geometryRevision_ = model_.revision();
        geometryView_ = view_;
    }
    return geometry_;
}

void Chart::drawTo(QPainter& painter) const {
    paintChart(painter, chartGeometry(), font_);
    painter.save();
    painter.setFont(font_);
    paintOverlay(painter, overlay());
    painter.restore();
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

ChartTarget Chart::targetAt(QPointF point) const {
    return hitTest(chartGeometry(), model_, valuesToDraw(), point);
}

QString Chart::readoutOf(const ChartTarget& target) const {
    return readoutText(target, model_, valuesToDraw(), ranks_);
}

std::int64_t Chart::focusCount() const {
    if (model_.chartType() == ChartType::Pie2d) {
        return model_.rowCount() > 0 ? valuesToDraw().pie.seriesCount() : 0;
    }
    return model_.seriesCount() > 0 ? model_.rowCount() : 0;
}

ChartTarget Chart::focusTarget() const {
    if (focusIndex_ < 0 || focusIndex_ >= focusCount()) {
        return {};
    }
    if (model_.chartType() == ChartType::Pie2d) {
        return sliceTarget(chartGeometry(), valuesToDraw().pie, static_cast<int>(focusIndex_));
    }
    return groupTarget(chartGeometry(), model_, focusIndex_);
}

OverlayGeometry Chart::overlay() const {
    OverlayGeometry overlay;
    if (legendHover_ >= 0) {
        addSeriesOutline(overlay, chartGeometry(), valuesToDraw().pie, legendHover_);
    }
    const ChartTarget focus = focusTarget();
    if (!focus.isNone()) {
        addFocusOverlay(overlay, chartGeometry(), valuesToDraw().pie, focus, readoutOf(focus),
                        FontTextMetrics(font_));
    }
    return overlay;
}

QString Chart::accessibleChartName() const {
    return chartName(window() != this ? window()->windowTitle() : QString(), model_);
}

QString Chart::accessibleChartDescription() const {
    return summary_.description(model_, valuesToDraw());
}

void Chart::setFocusIndex(std::int64_t index) {
    const std::int64_t count = focusCount();
    const std::int64_t next = count > 0 && index >= 0 ? std::min(index, count - 1) : -1;
    if (next == focusIndex_) {
        return;
    }
    focusIndex_ = next;
    update();
    announceChartFocus(*this);
}

void Chart::setLegendHover(int series) {
    if (series != legendHover_) {
        legendHover_ = series;
        update();
    }
}

void Chart::keyPressEvent(QKeyEvent* event) {
    const std::int64_t count = focusCount();
    const bool shown = focusIndex_ >= 0;
    switch (event->key()) {
        case Qt::Key_Right:
        case Qt::Key_Down:
            setFocusIndex(shown ? std::min(focusIndex_ + 1, count - 1) : 0);
            return;
        case Qt::Key_Left:
        case Qt::Key_Up:
            setFocusIndex(shown ? std::max<std::int64_t>(focusIndex_ - 1, 0) : count - 1);
            return;
        case Qt::Key_Home:
            setFocusIndex(0);
            return;
        case Qt::Key_End:
            setFocusIndex(count - 1);
            return;
        case Qt::Key_Escape:
            if (shown) {
                setFocusIndex(-1);
                return;
            }
            break;
        case Qt::Key_PageDown:
        case Qt::Key_PageUp: {
            const auto page = static_cast<int>(chartGeometry().legend.labels.size());
            if (scrollLegend(event->key() == Qt::Key_PageDown ? page : -page)) {
                return;
            }
            break;
        }
        case Qt::Key_C:
            if (event->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier) && shown) {
                QGuiApplication::clipboard()->setText(focusReadout());
                return;
            }
            break;
        default:
            break;
    }
    QWidget::keyPressEvent(event);
}

void Chart::showToolTipAt(QPoint position, QPoint globalPosition) {
    toolTipTarget_ = targetAt(position);
    const QString text = readoutOf(toolTipTarget_);
    if (text.isEmpty()) {
        QToolTip::hideText();
    } else {
        QToolTip::showText(globalPosition, text, this);
    }
}

bool Chart::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        showToolTipAt(help->pos(), help->globalPos());
        return true;
    }
    return QWidget::event(event);
}

void Chart::mouseMoveEvent(QMouseEvent* event) {
    const ChartTarget target = targetAt(event->position());
    setLegendHover(target.kind == TargetKind::LegendEntry ? static_cast<int>(target.first) : -1);
    // A tooltip follows the pointer from one bar or slice to the next, and goes off them.
    if (QToolTip::isVisible() && !(target == toolTipTarget_)) {
        showToolTipAt(event->position().toPoint(), event->globalPosition().toPoint());
    }
    QWidget::mouseMoveEvent(event);
}

bool Chart::scrollLegend(int entries) {
    const LegendGeometry& legend = chartGeometry().legend;
    if (legend.frame.isEmpty() || (legend.leftOut == 0 && legend.first == 0)) {
        return false;
    }
    // Entries not listed are those before the first listed and those after the last.
    const bool lastListed = legend.leftOut <= legend.first;
    if (entries > 0 && lastListed) {
        return true;  // the last entry is listed already
    }
    const int first = std::max(0, legend.first + entries);
    if (first != legendFirst_) {
        legendFirst_ = first;
        // The layout holds the last page where it ends; keep what it shows.
        legendFirst_ = chartGeometry().legend.first;
        update();
    }
    return true;
}

void Chart::wheelEvent(QWheelEvent* event) {
    // Three entries a notch, as lists scroll.
    constexpr int kEighthsPerEntry = 40;
    if (chartGeometry().legend.frame.contains(event->position()) &&
        scrollLegend(-event->angleDelta().y() / kEighthsPerEntry)) {
        event->accept();
        return;
    }
    QWidget::wheelEvent(event);
}

void Chart::leaveEvent(QEvent* event) {
    setLegendHover(-1);
    QWidget::leaveEvent(event);
}

}  // namespace ChartLib
