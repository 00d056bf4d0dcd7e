/*
 * Runs the chart widget. A model, a frame and an interaction state are kept here, and setChartData
 * resets all three. Painting, hit tests, readouts and focus targets all go through frames() and
 * chartGeometry(), which are made from the model, the frame, the current size and the metrics.
 * Each input event goes to interaction_, and apply turns the Reaction it gives back into a
 * repaint, a hidden tooltip or an announcement to screen readers. The pointer's tooltip and the
 * focus readout never show at the same time.
 */
#include "chartlib/widget/chart.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPainter>
#include <QWheelEvent>

#include <utility>

#include "chartlib/interaction/chart_summary.h"
#include "chartlib/interaction/focus_overlay.h"
#include "chartlib/interaction/hit_test.h"
#include "chartlib/interaction/overlay_place.h"
#include "chartlib/interaction/readout.h"
#include "chartlib/paint/chart_painter.h"
#include "chartlib/paint/overlay_painter.h"
#include "chartlib/text/chart_font.h"
#include "chartlib/widget/twips.h"

namespace ChartLib {

// metrics_ and toolTip_ are made from font_, which must already be made when they are.
Chart::Chart(QWidget* parent)
    : QWidget(parent),
      font_(chartFont()),
      metrics_(font_),
      toolTip_(font_),
      accessibleFocus_(*this) {
    // The chart paints every pixel of its rectangle itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Keys reach keyPressEvent only once the chart takes focus, by tab or by click.
    setFocusPolicy(Qt::StrongFocus);
    // Moves come without a button down as well, for hover and for a tooltip that follows the
    // pointer.
    setMouseTracking(true);
    installChartAccessibility();
    // Handles write into the model, kept or not: whoever changes it, the next frame shows it.
    model_.setChangeListener([this] { update(); });
}

void Chart::setChartData(DataArray&& table) {
    // With an empty value scan.
    setChartData(std::move(table), ChartValueScan());
}

void Chart::setChartData(DataArray&& table, ChartValueScan&& valueScan) {
    // The model takes the table first, then the frame and the interaction state are reset for it.
    model_.setChartData(std::move(table));
    frame_.resetData(std::move(valueScan));
    interaction_.resetForNewData();
}

void Chart::setView(const std::optional<ViewRange>& view) {
    // Repaints only when the interaction state reports a changed view.
    if (interaction_.setView(view)) {
        update();
    }
}

void Chart::setShowLegend(bool show) {
    model_.setShowLegend(show);
}

void Chart::setChartType(ChartType type) {
    model_.setChartType(type);
}

PlotRef Chart::Plot() {
    return PlotRef{model_};
}

DataGridRef Chart::DataGrid() {
    return DataGridRef{model_};
}

void Chart::Move(float left, std::int16_t top, float width, float height) {
    // Each of the four values is in twips and is turned into pixels.
    setGeometry(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width),
                twipsToPixels(height));
}

ChartFrames Chart::frames() const {
    return ChartFrames(model_, frame_, size(), metrics_);
}

const ChartGeometry& Chart::chartGeometry() const {
    // The geometry for the current view and the legend's first entry, made again on each call.
    return frames().frame(interaction_.view(), interaction_.legendFirst());
}

void Chart::drawTo(QPainter& painter) const {
    paintChart(painter, chartGeometry(), font_);
    // save and restore keep the font set for the overlay from reaching the caller's painter.
    painter.save();
    painter.setFont(font_);
    paintOverlay(painter, overlay());
    painter.restore();
}

QImage Chart::toImage(qreal devicePixelRatio) const {
    // The image is larger by the ratio, and the ratio is set on it so that drawing stays in
    // logical pixels.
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
    return hitTest(chartGeometry(), model_, chartValues(), point);
}

QString Chart::readoutOf(const ChartTarget& target) const {
    return readoutText(target, model_, chartValues(), frame_.ranks());
}

ChartTarget Chart::focusTarget() const {
    const std::int64_t focus = interaction_.focusIndex();
    // A focus index outside [0, focusCount()) gives no target, for example one left from data that
    // had more rows.
    if (focus < 0 || focus >= frames().focusCount()) {
        return {};
    }
    if (model_.chartType() == ChartType::Pie2d) {
        return sliceTarget(chartGeometry(), chartValues().pie, static_cast<int>(focus));
    }
    return categoryTarget(chartGeometry(), model_, focus);
}

OverlayGeometry Chart::overlay() const {
    OverlayGeometry overlay;
    if (interaction_.legendHover() >= 0) {
        addSeriesOutline(overlay, chartGeometry(), chartValues().pie, interaction_.legendHover());
    }
    // The position of the view is drawn only when it is shown and the frames can zoom.
    if (interaction_.viewPositionShown() && frames().zooms()) {
        addViewPosition(overlay, chartGeometry().bar, model_.rowCount(), metrics_);
    }
    const ChartTarget focus = focusTarget();
    if (!focus.isNone()) {
        // One box at a time: the pointer's tooltip stands in for the readout while it shows.
        const QString readout = toolTip_.isVisible() ? QString() : readoutOf(focus);
        addFocusOverlay(overlay, chartGeometry(), chartValues().pie, focus, readout, metrics_);
    }
    return overlay;
}

QString Chart::accessibleChartName() const {
    // The caption is taken only when the chart lies inside another window; as a window of its own,
    // it gives an empty caption.
    return chartName(window() != this ? window()->windowTitle() : QString(), model_);
}

QString Chart::accessibleChartDescription() const {
    return frame_.description(model_);
}

// The user's pointer, wheel, pinch and keys: each event goes to the interaction state, and
// what it changed comes back as a repaint, a hidden tooltip or an announcement to readers.

bool Chart::apply(const Reaction& reaction) {
    if (reaction.viewMoved) {
        hideToolTip();  // it told of the frame before
    }
    if (reaction.repaint) {
        update();
    }
    if (reaction.focusMoved) {
        accessibleFocus_.announce();
    }
    // Callers pass an event on to QWidget when it was not handled.
    return reaction.handled;
}

void Chart::keyPressEvent(QKeyEvent* event) {
    // As Qt's own tooltips do: a key tells of the focus, whose readout comes back.
    hideToolTip();
    // Ctrl+Shift+C copies the focused readout, only while the focus shows, and the key goes no
    // further.
    if (event->key() == Qt::Key_C &&
        event->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier) && hasVisibleFocus()) {
        QGuiApplication::clipboard()->setText(focusReadout());
        return;
    }
    if (!apply(interaction_.keyPressed(event->key(), event->modifiers(), frames()))) {
        QWidget::keyPressEvent(event);
    }
}

void Chart::showToolTipAt(QPoint position) {
    const ChartTarget target = targetAt(position);
    // The target is kept so that mouseMoveEvent can tell when the pointer reaches another target.
    interaction_.setToolTipTarget(target);
    const QString text = readoutOf(target);
    if (text.isEmpty()) {
        hideToolTip();
        return;
    }
    const QRectF anchor = readoutAnchor(chartGeometry(), chartValues().pie, target);
    // The box is placed beside the target's anchor, inside the widget's rectangle, and then shown
    // at global coordinates.
    const QRectF place =
        placeBeside(QSizeF(toolTip_.sizeFor(text)), anchor, chartGeometry(), QRectF(rect()));
    const bool wasVisible = toolTip_.isVisible();
    toolTip_.show(text, mapToGlobal(place.topLeft().toPoint()));
    // overlay() checks isVisible(), so a repaint is needed only when the tooltip first appears.
    if (!wasVisible) {
        update();  // the focus readout gives way
    }
}

void Chart::hideToolTip() {
    if (toolTip_.isVisible()) {
        toolTip_.hide();
        update();  // the focus readout comes back
    }
}

bool Chart::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        // Handled here instead of by QWidget, so Qt's own tooltip never shows.
        showToolTipAt(static_cast<QHelpEvent*>(event)->pos());
        return true;
    }
    if (event->type() == QEvent::NativeGesture) {
        const auto& gesture = *static_cast<QNativeGestureEvent*>(event);
        // Only a pinch zoom that the interaction state handles is taken; any other gesture goes to
        // QWidget.
        if (gesture.gestureType() == Qt::ZoomNativeGesture &&
            apply(interaction_.pinched(gesture.value(), gesture.position().x(), frames()))) {
            return true;
        }
    }
    return QWidget::event(event);
}

void Chart::mousePressEvent(QMouseEvent* event) {
    hideToolTip();
    // A press can start a drag, which mouseMoveEvent then follows.
    interaction_.pressed(event->button(), event->position(), frames());
    QWidget::mousePressEvent(event);
}

void Chart::mouseReleaseEvent(QMouseEvent* event) {
    // true when a drag ends, so the closed hand cursor goes.
    if (interaction_.released(event->button())) {
        unsetCursor();
    }
    QWidget::mouseReleaseEvent(event);
}

void Chart::mouseDoubleClickEvent(QMouseEvent* event) {
    if (!apply(interaction_.doubleClicked(event->button(), frames()))) {
        QWidget::mouseDoubleClickEvent(event);
    }
}

void Chart::mouseMoveEvent(QMouseEvent* event) {
    // A drag is followed only while the left button is still down.
    if (interaction_.dragging() && event->buttons().testFlag(Qt::LeftButton)) {
        setCursor(Qt::ClosedHandCursor);
        apply(interaction_.draggedTo(event->position().x(), frames()));
        return;
    }
    const ChartTarget target = targetAt(event->position());
    apply(interaction_.pointerOver(target));
    // A tooltip follows the pointer from one bar or slice to the next, and goes off them.
    if (toolTip_.isVisible() && !(target == interaction_.toolTipTarget())) {
        showToolTipAt(event->position().toPoint());
    }
    QWidget::mouseMoveEvent(event);
}

void Chart::wheelEvent(QWheelEvent* event) {
    hideToolTip();
    // Accepted when the wheel zoomed or panned, so that a parent does not scroll as well.
    if (apply(interaction_.wheelTurned(event->position(), event->angleDelta(), event->modifiers(),
                                       frames()))) {
        event->accept();
        return;
    }
    QWidget::wheelEvent(event);
}

void Chart::leaveEvent(QEvent* event) {
    // An empty target clears any hover.
    apply(interaction_.pointerOver(ChartTarget{}));
    hideToolTip();
    QWidget::leaveEvent(event);
}

void Chart::hideEvent(QHideEvent* event) {
    // The tooltip is placed at global coordinates, so it stays on screen unless it is hidden here.
    hideToolTip();
    QWidget::hideEvent(event);
}

}  // namespace ChartLib
