/*
 * Turns key, wheel, pinch and pointer events into changes of a bar chart's shown category range,
 * the keyboard focus, the legend hover and the legend's scroll. Each change is reported as a
 * Reaction for the widget to act on. Every change of view goes through navigateTo, which clamps
 * the range and stores a range covering every category as no view at all. Handlers read layout
 * only through the ChartFrames passed in. Several of them read a frame again after changing state,
 * because the layout clamps what was asked for. Reactions from several steps are merged with
 * operator|.
 */
#include "chartlib/widget/interaction_state.h"

#include <algorithm>

#include "chartlib/interaction/view_gestures.h"
#include "chartlib/interaction/view_moves.h"
#include "chartlib/widget/frame_cache.h"

namespace ChartLib {

namespace {

// The change of a pinch's scale that zooms as far as one wheel notch.
constexpr double kPinchPerNotch = 0.2;
// A wheel notch scrolls a legend by three entries, as lists scroll.
constexpr int kEighthsPerLegendEntry = 40;

// Marks an event as used without any visible change; combined with | so that a navigation counts
// as handled even when it moved nothing.
constexpr Reaction kHandled{.handled = true};

}  // namespace

// Each flag is set when either side set it.
Reaction operator|(Reaction a, const Reaction& b) {
    a.handled = a.handled || b.handled;
    a.repaint = a.repaint || b.repaint;
    a.viewMoved = a.viewMoved || b.viewMoved;
    a.focusMoved = a.focusMoved || b.focusMoved;
    return a;
}

// Wheel and pinch remainders and the tooltip target are kept.
void InteractionState::resetForNewData() {
    view_.reset();
    viewPositionShown_ = false;
    drag_.reset();
    focusIndex_ = -1;
    legendHover_ = -1;
    legendFirst_ = 0;
}

bool InteractionState::setView(const std::optional<ViewRange>& view) {
    // The same view still counts as a change while the position overlay shows, so setting it hides
    // the overlay.
    if (view == view_ && !viewPositionShown_) {
        return false;
    }
    view_ = view;
    viewPositionShown_ = false;
    return true;
}

ViewRange InteractionState::shownRange(std::int64_t total) const {
    return view_ ? clampedRange(*view_, total) : wholeRange(total);
}

Reaction InteractionState::navigateTo(ViewRange view, std::int64_t total) {
    view = clampedRange(view, total);
    const bool whole = view == wholeRange(total);
    const std::optional<ViewRange> next = whole ? std::nullopt : std::optional(view);
    // When the user moves to exactly the view the program set, a change is still reported, because
    // the overlay must now say where the view stands.
    if (next == view_ && viewPositionShown_ == !whole) {
        return {};
    }
    view_ = next;
    viewPositionShown_ = !whole;
    return {.repaint = true, .viewMoved = true};
}

Reaction InteractionState::zoomAtPointer(double x, int notches, const ChartFrames& frames) {
    const std::int64_t total = frames.model().rowCount();
    const BarGeometry& before = frames.frame(view_, legendFirst_).bar;
    // The category under the pointer before zooming, which is to stay under it afterwards.
    const std::int64_t anchor = categoryAtX(before, x);
    Reaction reaction = navigateTo(zoomedAtPointer(before, total, x, notches), total);
    // A value axis of another width moves the plot's left edge: put the anchor back under the
    // pointer.
    const std::int64_t under = categoryAtX(frames.frame(view_, legendFirst_).bar, x);
    // A pan is added only when the new layout put a different category under x. For example,
    // anchor 12 with 10 now under the pointer pans by 2.
    if (under != anchor) {
        reaction =
            reaction | navigateTo(pannedRange(shownRange(total), total, anchor - under), total);
    }
    return reaction;
}

Reaction InteractionState::moveViewByKey(int key, Qt::KeyboardModifiers modifiers,
                                         std::int64_t total) {
    const ViewRange shown = shownRange(total);
    // Key zooms are made about the focused category when one is shown.
    const std::optional<std::int64_t> focus =
        focusIndex_ >= 0 ? std::optional(focusIndex_) : std::nullopt;
    switch (key) {
        case Qt::Key_Plus:
        case Qt::Key_Equal:
            return kHandled | navigateTo(zoomedAboutFocus(shown, total, focus, 1), total);
        case Qt::Key_Minus:
            return kHandled | navigateTo(zoomedAboutFocus(shown, total, focus, -1), total);
        case Qt::Key_0:
            return kHandled | navigateTo(wholeRange(total), total);
        case Qt::Key_Left:
        case Qt::Key_Right:
            // Left and Right without Shift go on to step the focus in keyPressed.
            if (!modifiers.testFlag(Qt::ShiftModifier)) {
                return {};
            }
            // Pans by a tenth of the shown range, to the left or to the right.
            return kHandled |
                   navigateTo(pannedRange(shown, total,
                                          key == Qt::Key_Left ? -tenthOf(shown) : tenthOf(shown)),
                              total);
        default:
            return {};
    }
}

Reaction InteractionState::keyPressed(int key, Qt::KeyboardModifiers modifiers,
                                      const ChartFrames& frames) {
    const std::int64_t total = frames.model().rowCount();
    // Only a bar chart with categories takes the view keys; any other key, or any other chart,
    // goes on to the focus keys.
    if (frames.zooms()) {
        if (const Reaction moved = moveViewByKey(key, modifiers, total); moved.handled) {
            return moved;
        }
    }
    const std::int64_t count = frames.focusCount();
    const bool shown = focusIndex_ >= 0;
    // The first key starts at an end of what is in view.
    const ViewRange steps = frames.zooms() ? shownRange(total) : ViewRange{0, count - 1};
    switch (key) {
        case Qt::Key_Right:
        case Qt::Key_Down:
            // Steps forward and stops at the last index.
            return kHandled |
                   focusOn(shown ? std::min(focusIndex_ + 1, count - 1) : steps.first, frames);
        case Qt::Key_Left:
        case Qt::Key_Up:
            // Steps back and stops at 0.
            return kHandled |
                   focusOn(shown ? std::max<std::int64_t>(focusIndex_ - 1, 0) : steps.last, frames);
        case Qt::Key_Home:
            return kHandled | focusOn(0, frames);
        case Qt::Key_End:
            return kHandled | focusOn(count - 1, frames);
        case Qt::Key_Escape:
            // With no focus to clear, Escape is left to the widget.
            return shown ? kHandled | focusOn(-1, frames) : Reaction{};
        case Qt::Key_PageDown:
        case Qt::Key_PageUp: {
            // A page is as many entries as the current frame's legend lists.
            const auto page =
                static_cast<int>(frames.frame(view_, legendFirst_).legend.labels.size());
            Reaction reaction;
            reaction.handled =
                scrollLegend(key == Qt::Key_PageDown ? page : -page, frames, reaction);
            return reaction;
        }
        default:
            return {};
    }
}

Reaction InteractionState::focusOn(std::int64_t index, const ChartFrames& frames) {
    const std::int64_t count = frames.focusCount();
    // Clamped to the last index, or -1 for a negative index or nothing to step through. For
    // example, index 7 with 5 slices focuses 4.
    const std::int64_t next = count > 0 && index >= 0 ? std::min(index, count - 1) : -1;
    // The same index reports no repaint, though keyPressed still marks the key handled.
    if (next == focusIndex_) {
        return {};
    }
    focusIndex_ = next;
    Reaction reaction{.repaint = true, .focusMoved = true};
    if (frames.zooms() && next >= 0) {
        const std::int64_t total = frames.model().rowCount();
        const ViewRange shown = shownRange(total);
        // A focus outside the shown categories takes the view to a range that shows it.
        if (next < shown.first || next > shown.last) {
            reaction = reaction | navigateTo(rangeShowing(shown, total, next), total);
        }
    }
    return reaction;
}

bool InteractionState::scrollLegend(int entries, const ChartFrames& frames, Reaction& reaction) {
    const LegendGeometry& legend = frames.frame(view_, legendFirst_).legend;
    // A legend with no frame, or one listing every entry from the start, cannot scroll.
    if (legend.frame.isEmpty() || (legend.leftOut == 0 && legend.first == 0)) {
        return false;
    }
    // Entries not listed are those before the first listed and those after the last.
    const bool lastListed = legend.leftOut <= legend.first;
    // A forward scroll at the end is still taken, so the wheel does not go on to zoom the plot.
    if (entries > 0 && lastListed) {
        return true;  // the last entry is listed already
    }
    // Counted from the first entry actually listed, and never below 0.
    const int first = std::max(0, legend.first + entries);
    if (first != legendFirst_) {
        legendFirst_ = first;
        // The layout holds the last page where it ends; keep what it shows.
        legendFirst_ = frames.frame(view_, legendFirst_).legend.first;
        // Repaints whenever the requested first entry changed, even if the layout ends up listing
        // the same entries.
        reaction.repaint = true;
    }
    return true;
}

Reaction InteractionState::wheelView(QPoint angleDelta, double x, Qt::KeyboardModifiers modifiers,
                                     const ChartFrames& frames) {
    const std::int64_t total = frames.model().rowCount();
    // The horizontal wheel, and the wheel with Shift held, pan; the wheel alone zooms.
    if (angleDelta.x() != 0 || modifiers.testFlag(Qt::ShiftModifier)) {
        // The part of a turn short of a notch stays in panEighths_ for the next event; a turn too
        // small for a notch is still handled.
        const int notches =
            takeNotches(panEighths_, angleDelta.x() != 0 ? angleDelta.x() : angleDelta.y());
        const ViewRange shown = shownRange(total);
        // Each notch pans a tenth of the shown range, in the direction opposite to the notches'
        // sign.
        return notches != 0
                   ? kHandled |
                         navigateTo(pannedRange(shown, total, -notches * tenthOf(shown)), total)
                   : kHandled;
    }
    const int notches = takeNotches(zoomEighths_, angleDelta.y());
    return notches != 0 ? kHandled | zoomAtPointer(x, notches, frames) : kHandled;
}

Reaction InteractionState::wheelTurned(QPointF position, QPoint angleDelta,
                                       Qt::KeyboardModifiers modifiers, const ChartFrames& frames) {
    Reaction reaction;
    // A turn of -120 eighths scrolls 3 entries forward. Turns under 40 eighths scroll none,
    // because of integer division, but are still taken. A legend that cannot scroll lets the wheel
    // go on to the plot.
    if (frames.frame(view_, legendFirst_).legend.frame.contains(position) &&
        scrollLegend(-angleDelta.y() / kEighthsPerLegendEntry, frames, reaction)) {
        return kHandled | reaction;
    }
    // Only a bar chart's plot takes wheel zoom and pan.
    if (frames.zooms() && frames.frame(view_, legendFirst_).bar.plot.contains(position)) {
        return wheelView(angleDelta, position.x(), modifiers, frames);
    }
    return {};
}

Reaction InteractionState::pinched(double scaleChange, double x, const ChartFrames& frames) {
    if (!frames.zooms()) {
        return {};
    }
    pinchPending_ += scaleChange;
    // Whole notches are taken and the rest is kept: a change of 0.5 gives 2 notches and leaves 0.1
    // for the next pinch.
    const auto notches = static_cast<int>(pinchPending_ / kPinchPerNotch);
    pinchPending_ -= notches * kPinchPerNotch;
    return notches != 0 ? kHandled | zoomAtPointer(x, notches, frames) : kHandled;
}

void InteractionState::pressed(Qt::MouseButton button, QPointF position,
                               const ChartFrames& frames) {
    const QRectF& plot = frames.frame(view_, legendFirst_).bar.plot;
    if (button == Qt::LeftButton && frames.zooms() && plot.contains(position)) {
        // The range and plot width at the press are kept, so a drag follows the total distance
        // from the press rather than adding up moves.
        drag_ = Drag{position.x(), shownRange(frames.model().rowCount()), plot.width()};
    }
}

bool InteractionState::released(Qt::MouseButton button) {
    // Only a left-button release that ends a drag is reported.
    if (button != Qt::LeftButton || !drag_) {
        return false;
    }
    drag_.reset();
    return true;
}

Reaction InteractionState::doubleClicked(Qt::MouseButton button, const ChartFrames& frames) {
    if (button != Qt::LeftButton || !frames.zooms()) {
        return {};
    }
    const std::int64_t total = frames.model().rowCount();
    // Handled even when every category already shows.
    return kHandled | navigateTo(wholeRange(total), total);
}

Reaction InteractionState::draggedTo(double x, const ChartFrames& frames) {
    if (!drag_) {
        return {};
    }
    const std::int64_t total = frames.model().rowCount();
    return kHandled |
           navigateTo(draggedRange(drag_->atPress, drag_->plotWidth, total, x - drag_->pressX),
                      total);
}

Reaction InteractionState::pointerOver(const ChartTarget& target) {
    // Only a legend entry names a series, in target.first; any other target clears the hover.
    const int series = target.kind == TargetKind::LegendEntry ? static_cast<int>(target.first) : -1;
    if (series == legendHover_) {
        return {};
    }
    legendHover_ = series;
    return {.repaint = true};
}

}  // namespace ChartLib
