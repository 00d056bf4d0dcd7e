// The chart control's answers to the user's pointer, wheel, pinch and keys.
#include <QClipboard>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QWheelEvent>

#include <algorithm>

#include "chartlib/chart.h"
#include "chartlib/interaction/focus_overlay.h"
#include "chartlib/interaction/overlay_place.h"
#include "chartlib/interaction/view_gestures.h"
#include "chartlib/interaction/view_moves.h"

namespace ChartLib {

namespace {

// The change of a pinch's scale that zooms as far as one wheel notch.
constexpr double kPinchPerNotch = 0.2;
// A wheel notch scrolls a legend by three entries, as lists scroll.
constexpr int kEighthsPerLegendEntry = 40;

}  // namespace

// Only a bar chart with at least one row and one series zooms or pans.
bool Chart::zooms() const {
    return model_.chartType() == ChartType::Bar2d && model_.rowCount() > 0 &&
           model_.seriesCount() > 0;
}

ViewRange Chart::shownRange() const {
    return view_ ? clampedRange(*view_, model_.rowCount()) : wholeRange(model_.rowCount());
}

void Chart::navigateTo(ViewRange view) {
    const std::int64_t total = model_.rowCount();
    // A range covering every category is stored as no view at all. For example, rows 0 to 99 out
    // of 100 store nothing and hide the position. An unchanged result returns early, before the
    // tooltip is hidden.
    view = clampedRange(view, total);
    const bool whole = view == wholeRange(total);
    const std::optional<ViewRange> next = whole ? std::nullopt : std::optional(view);
    if (next == view_ && viewPositionShown_ == !whole) {
        return;
    }
    view_ = next;
    viewPositionShown_ = !whole;
    // A tooltip or a focus readout told of the frame before.
    hideToolTip();
    update();
}

void Chart::zoomAtPointer(double x, int notches) {
    const std::int64_t total = model_.rowCount();
    // The anchor is read before zooming so it can be compared afterwards.
    const std::int64_t anchor = categoryAtX(chartGeometry().bar, x);
    navigateTo(zoomedAtPointer(chartGeometry().bar, total, x, notches));
    // A value axis of another width moves the plot's left edge: put the anchor back under the
    // pointer.
    const std::int64_t under = categoryAtX(chartGeometry().bar, x);
    if (under != anchor) {
        navigateTo(pannedRange(shownRange(), total, anchor - under));
    }
}

bool Chart::moveViewByKey(const QKeyEvent& event) {
    const std::int64_t total = model_.rowCount();
    const ViewRange shown = shownRange();
    const bool shift = event.modifiers().testFlag(Qt::ShiftModifier);
    // Key zooms centre on the focused category when there is one.
    const std::optional<std::int64_t> focus =
        focusIndex_ >= 0 ? std::optional(focusIndex_) : std::nullopt;
    switch (event.key()) {
        case Qt::Key_Plus:
        case Qt::Key_Equal:
            navigateTo(zoomedAboutFocus(shown, total, focus, 1));
            return true;
        case Qt::Key_Minus:
            navigateTo(zoomedAboutFocus(shown, total, focus, -1));
            return true;
        case Qt::Key_0:
            navigateTo(wholeRange(total));
            return true;
        case Qt::Key_Left:
        case Qt::Key_Right:
            if (!shift) {
                return false;
            }
            // Shift+arrows pan by a tenth of the shown range, with Left going negative.
            navigateTo(pannedRange(shown, total,
                                   event.key() == Qt::Key_Left ? -tenthOf(shown) : tenthOf(shown)));
            return true;
        default:
            return false;
    }
}

void Chart::keyPressEvent(QKeyEvent* event) {
    // As Qt's own tooltips do: a key tells of the focus, whose readout comes back.
    hideToolTip();
    if (zooms() && moveViewByKey(*event)) {
        return;
    }
    const std::int64_t count = focusCount();
    const bool shown = focusIndex_ >= 0;
    // The first key starts at an end of what is in view.
    const ViewRange steps = zooms() ? shownRange() : ViewRange{0, count - 1};
    switch (event->key()) {
        case Qt::Key_Right:
        case Qt::Key_Down:
            // A later step stops at the last item. With count 0 this passes -1, which
            // setFocusIndex keeps as no focus.
            setFocusIndex(shown ? std::min(focusIndex_ + 1, count - 1) : steps.first);
            return;
        case Qt::Key_Left:
        case Qt::Key_Up:
            setFocusIndex(shown ? std::max<std::int64_t>(focusIndex_ - 1, 0) : steps.last);
            return;
        case Qt::Key_Home:
            setFocusIndex(0);
            return;
        case Qt::Key_End:
            setFocusIndex(count - 1);
            return;
        case Qt::Key_Escape:
            if (shown) {
                // Escape clears a shown focus. With no focus it falls through to QWidget.
                setFocusIndex(-1);
                return;
            }
            break;
        case Qt::Key_PageDown:
        case Qt::Key_PageUp: {
            // A page is as many entries as the legend currently lists.
            const auto page = static_cast<int>(chartGeometry().legend.labels.size());
            if (scrollLegend(event->key() == Qt::Key_PageDown ? page : -page)) {
                return;
            }
            break;
        }
        case Qt::Key_C:
            // The modifiers must be exactly Ctrl and Shift, so Ctrl+Alt+Shift+C is not taken.
            if (event->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier) && shown) {
                QGuiApplication::clipboard()->setText(focusReadout());
                return;
            }
            break;
        default:
            break;
    }
    // Keys not handled above go to QWidget, which passes them on.
    QWidget::keyPressEvent(event);
}

void Chart::showToolTipAt(QPoint position) {
    toolTipTarget_ = targetAt(position);
    const QString text = readoutOf(toolTipTarget_);
    if (text.isEmpty()) {
        hideToolTip();
        return;
    }
    // The tooltip is placed beside the target's readout anchor, inside the widget's rectangle.
    const QRectF anchor = readoutAnchor(chartGeometry(), valuesToDraw().pie, toolTipTarget_);
    const QRectF place =
        placeBeside(QSizeF(toolTip_.sizeFor(text)), anchor, chartGeometry(), QRectF(rect()));
    const bool wasVisible = toolTip_.isVisible();
    toolTip_.show(text, mapToGlobal(place.topLeft().toPoint()));
    // A repaint is needed only when the tooltip appears, because the overlay then drops the focus
    // readout.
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

bool Chart::pinch(const QNativeGestureEvent& gesture) {
    if (gesture.gestureType() != Qt::ZoomNativeGesture || !zooms()) {
        return false;
    }
    pinchPending_ += gesture.value();
    // Whole notches are taken and the rest is carried to the next event; the cast truncates toward
    // zero. Example: 0.15 then 0.1 give 0.25, which is one notch with about 0.05 kept. A pending
    // -0.3 gives -1 notch with -0.1 kept.
    const auto notches = static_cast<int>(pinchPending_ / kPinchPerNotch);
    pinchPending_ -= notches * kPinchPerNotch;
    if (notches != 0) {
        zoomAtPointer(gesture.position().x(), notches);
    }
    // The gesture is consumed even when it adds up to no notch yet.
    return true;
}

bool Chart::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        showToolTipAt(static_cast<QHelpEvent*>(event)->pos());
        return true;
    }
    if (event->type() == QEvent::NativeGesture &&
        pinch(*static_cast<QNativeGestureEvent*>(event))) {
        return true;
    }
    return QWidget::event(event);
}

void Chart::mousePressEvent(QMouseEvent* event) {
    hideToolTip();
    const QRectF& plot = chartGeometry().bar.plot;
    // A drag starts only with the left button inside the plot of a zooming chart. It records the
    // press position, the range shown and the plot width.
    if (event->button() == Qt::LeftButton && zooms() && plot.contains(event->position())) {
        drag_ = Drag{event->position().x(), shownRange(), plot.width()};
    }
    QWidget::mousePressEvent(event);
}

void Chart::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && drag_) {
        // Releasing the button ends the drag and restores the cursor set while it moved.
        drag_.reset();
        unsetCursor();
    }
    QWidget::mouseReleaseEvent(event);
}

void Chart::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && zooms()) {
        navigateTo(wholeRange(model_.rowCount()));
        return;
    }
    QWidget::mouseDoubleClickEvent(event);
}

void Chart::mouseMoveEvent(QMouseEvent* event) {
    if (drag_ && event->buttons().testFlag(Qt::LeftButton)) {
        setCursor(Qt::ClosedHandCursor);
        // Every move is measured from the press point against the range at press, so the offsets
        // do not pile up from one move to the next.
        navigateTo(draggedRange(drag_->atPress, drag_->plotWidth, model_.rowCount(),
                                event->position().x() - drag_->pressX));
        return;
    }
    const ChartTarget target = targetAt(event->position());
    // A legend entry under the pointer gives its series; anything else clears the hover.
    setLegendHover(target.kind == TargetKind::LegendEntry ? static_cast<int>(target.first) : -1);
    // A tooltip follows the pointer from one bar or slice to the next, and goes off them.
    if (toolTip_.isVisible() && !(target == toolTipTarget_)) {
        showToolTipAt(event->position().toPoint());
    }
    QWidget::mouseMoveEvent(event);
}

bool Chart::scrollLegend(int entries) {
    const LegendGeometry& legend = chartGeometry().legend;
    // A legend with nothing left out and starting at 0 lists every entry, so there is nothing to
    // scroll.
    if (legend.frame.isEmpty() || (legend.leftOut == 0 && legend.first == 0)) {
        return false;
    }
    // Entries not listed are those before the first listed and those after the last.
    const bool lastListed = legend.leftOut <= legend.first;
    if (entries > 0 && lastListed) {
        return true;  // the last entry is listed already
    }
    // Scrolling back stops at the first entry.
    const int first = std::max(0, legend.first + entries);
    if (first != legendFirst_) {
        legendFirst_ = first;
        // The layout holds the last page where it ends; keep what it shows.
        legendFirst_ = chartGeometry().legend.first;
        update();
    }
    return true;
}

bool Chart::wheelView(const QWheelEvent& event) {
    const std::int64_t total = model_.rowCount();
    const QPoint eighths = event.angleDelta();
    // The horizontal wheel, and the wheel with Shift held, pan; the wheel alone zooms.
    if (eighths.x() != 0 || event.modifiers().testFlag(Qt::ShiftModifier)) {
        // Partial turns build up in panEighths_ until they make whole notches. A horizontal delta
        // is used when there is one; otherwise the vertical delta is used, with Shift held.
        const int notches = takeNotches(panEighths_, eighths.x() != 0 ? eighths.x() : eighths.y());
        const ViewRange shown = shownRange();
        if (notches != 0) {
            // A positive notch gives a negative offset, the same direction as Shift+Left: a tenth
            // of the shown range per notch.
            navigateTo(pannedRange(shown, total, -notches * tenthOf(shown)));
        }
        return true;
    }
    const int notches = takeNotches(zoomEighths_, eighths.y());
    if (notches != 0) {
        zoomAtPointer(event.position().x(), notches);
    }
    return true;
}

void Chart::wheelEvent(QWheelEvent* event) {
    hideToolTip();
    const ChartGeometry& geometry = chartGeometry();
    // Over the legend the wheel scrolls entries first: 120 eighths make 3 entries, and turning
    // forward goes back. When the legend lists every entry the event falls through to the plot's
    // zoom check.
    if ((geometry.legend.frame.contains(event->position()) &&
         scrollLegend(-event->angleDelta().y() / kEighthsPerLegendEntry)) ||
        (zooms() && geometry.bar.plot.contains(event->position()) && wheelView(*event))) {
        event->accept();
        return;
    }
    QWidget::wheelEvent(event);
}

void Chart::leaveEvent(QEvent* event) {
    // Leaving the widget clears the legend hover and the tooltip, since no move event follows to
    // do it.
    setLegendHover(-1);
    hideToolTip();
    QWidget::leaveEvent(event);
}

void Chart::hideEvent(QHideEvent* event) {
    // A hidden chart hides its tooltip, which would otherwise stay on screen.
    hideToolTip();
    QWidget::hideEvent(event);
}

}  // namespace ChartLib
