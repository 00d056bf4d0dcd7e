#pragma once

#include <QPoint>
#include <QPointF>
#include <Qt>

#include <cstdint>
#include <optional>

#include "chartlib/interaction/chart_target.h"
#include "chartlib/values/view_range.h"

namespace ChartLib {

class ChartFrames;

// What an event changed, for the widget to act on.
struct Reaction {
    bool handled = false;     // the chart used the event; else it goes on as the widget's own
    bool repaint = false;     // what is drawn changed
    bool viewMoved = false;   // the user moved the view: a tooltip told of the frame before
    bool focusMoved = false;  // the focus moved or cleared: readers are told
};

// What the user did to one chart: the view a bar chart shows, a drag under way, the keyboard
// focus, the legend entry and target the pointer rests on, the legend's scroll and the wheel
// and pinch turns short of a notch. Events go in with the chart's frames to read; the changes
// of view and focus come out. It never draws, and knows no widget.
class InteractionState {
public:
    // New data: every category shown, no focus, drag, hover or legend scroll.
    void resetForNewData();

    // The categories a bar chart shows; none shows every category.
    const std::optional<ViewRange>& view() const { return view_; }
    // A view set by the program: drawn as the user's would be, without saying where it
    // stands. False when nothing changed.
    bool setView(const std::optional<ViewRange>& view);
    // The user zoomed or panned away from every category: the overlay says where it stands.
    bool viewPositionShown() const { return viewPositionShown_; }
    int legendFirst() const { return legendFirst_; }
    // The category or slice the keys focused; -1 before a key was pressed or after Escape.
    std::int64_t focusIndex() const { return focusIndex_; }
    // The series whose legend entry the pointer rests on; -1 for none.
    int legendHover() const { return legendHover_; }
    bool dragging() const { return drag_.has_value(); }
    // What the pointer's tooltip tells of, while it shows.
    const ChartTarget& toolTipTarget() const { return toolTipTarget_; }
    void setToolTipTarget(const ChartTarget& target) { toolTipTarget_ = target; }

    // A key, as the chart takes it: +, -, 0 and Shift+Left/Right zoom and pan a bar chart;
    // arrows, Home and End step the focus (the first key from an end of the view), Escape
    // clears it; Page Up/Down scroll a legend that cannot list every entry.
    Reaction keyPressed(int key, Qt::KeyboardModifiers modifiers, const ChartFrames& frames);
    // The wheel at `position`: over the legend it scrolls the legend; over a bar chart's plot
    // it zooms about the group under the pointer, or pans with Shift or a horizontal turn.
    Reaction wheelTurned(QPointF position, QPoint angleDelta, Qt::KeyboardModifiers modifiers,
                         const ChartFrames& frames);
    // A pinch of `scaleChange` at `x`: zooms a bar chart as the wheel does.
    Reaction pinched(double scaleChange, double x, const ChartFrames& frames);
    // The left button down over a bar chart's plot starts a drag.
    void pressed(Qt::MouseButton button, QPointF position, const ChartFrames& frames);
    // True when a drag ended.
    bool released(Qt::MouseButton button);
    // A double-click of the left button shows every group of a bar chart again.
    Reaction doubleClicked(Qt::MouseButton button, const ChartFrames& frames);
    // The pointer moved to `x` during a drag: pans by whole groups.
    Reaction draggedTo(double x, const ChartFrames& frames);
    // The pointer rests on `target` (None when it left): its legend entry's series is outlined.
    Reaction pointerOver(const ChartTarget& target);
    // Moves the focus to `index` (held to what the keys step through; -1 clears it), taking the
    // view along where it left the view.
    Reaction focusOn(std::int64_t index, const ChartFrames& frames);

private:
    // A drag across the plot, from where the left button went down.
    struct Drag {
        double pressX = 0;
        ViewRange atPress;
        double plotWidth = 0;
    };

    ViewRange shownRange(std::int64_t total) const;
    Reaction navigateTo(ViewRange view, std::int64_t total);
    Reaction zoomAtPointer(double x, int notches, const ChartFrames& frames);
    Reaction moveViewByKey(int key, Qt::KeyboardModifiers modifiers, std::int64_t total);
    Reaction wheelView(QPoint angleDelta, double x, Qt::KeyboardModifiers modifiers,
                       const ChartFrames& frames);
    // False, and nothing done, for a legend that lists every entry.
    bool scrollLegend(int entries, const ChartFrames& frames, Reaction& reaction);

    std::optional<ViewRange> view_;
    bool viewPositionShown_ = false;
    std::optional<Drag> drag_;
    int zoomEighths_ = 0;  // wheel turns short of a notch, kept for the next turn
    int panEighths_ = 0;
    double pinchPending_ = 0;
    std::int64_t focusIndex_ = -1;
    int legendHover_ = -1;
    int legendFirst_ = 0;  // 0 until the user scrolls
    ChartTarget toolTipTarget_;
};

// Both reactions at once: what either did.
Reaction operator|(Reaction a, const Reaction& b);

}  // namespace ChartLib
