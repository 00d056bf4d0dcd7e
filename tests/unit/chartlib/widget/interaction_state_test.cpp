/*
 * Checks InteractionState without a widget. Keys, wheel turns, drags, pinches and hovers change
 * its focus, view and legend state, and each returns a Reaction saying whether the event was
 * handled, needs a repaint, moved the view or moved the focus. Frames pairs a model with a
 * FrameCache and fixed text widths, so every call gets ChartFrames at 640x400. The steps in a
 * table share one state, so each step expects what the steps before it left.
 */
#include <gtest/gtest.h>

#include <optional>

#include "chartlib/widget/frame_cache.h"
#include "chartlib/widget/interaction_state.h"
#include "fake_text_metrics.h"
#include "test_models.h"

namespace ChartLib::testing {
namespace {

// A chart's model with its frames at 640x400 in fixed widths, as the widget gives them.
struct Frames {
    explicit Frames(ChartModel&& chartModel) : model(std::move(chartModel)) {}
    // Built anew for each call over the same model and cache, so frames already laid out can be
    // reused.
    ChartFrames at() { return ChartFrames(model, cache, QSize(640, 400), metrics); }
    const ChartGeometry& frame(const InteractionState& state) {
        // Laid out at the state's current view and legend scroll, so its geometry matches what the
        // state acts on.
        return at().frame(state.view(), state.legendFirst());
    }

    ChartModel model;
    FrameCache cache;
    FakeTextMetrics metrics;
};

// One hundred groups of one series.
Frames hundredGroups() {
    return Frames(generatedBarModel(100, 1, [](int row, int) { return row + 1.0; }));
}

struct Flags {
    // The expected Reaction fields, in the order handled, repaint, viewMoved, focusMoved.
    bool handled, repaint, viewMoved, focusMoved;
};

void expectReaction(const Reaction& reaction, Flags flags) {
    EXPECT_EQ(reaction.handled, flags.handled);
    EXPECT_EQ(reaction.repaint, flags.repaint);
    EXPECT_EQ(reaction.viewMoved, flags.viewMoved);
    EXPECT_EQ(reaction.focusMoved, flags.focusMoved);
}

TEST(InteractionState, KeysMoveTheFocusAndTheViewAndSayWhatChanged) {
    Frames frames = hundredGroups();
    InteractionState state;
    const struct {
        const char* name;
        int key;
        Qt::KeyboardModifiers modifiers;
        std::int64_t focus;
        bool zoomed;  // the view leaves groups out
        Flags reaction;
    } steps[] = {
        {"first key starts at the left", Qt::Key_Right, {}, 0, false, {true, true, false, true}},
        {"next group", Qt::Key_Right, {}, 1, false, {true, true, false, true}},
        {"home", Qt::Key_Home, {}, 0, false, {true, true, false, true}},
        {"home again changes nothing", Qt::Key_Home, {}, 0, false, {true, false, false, false}},
        {"zoom in about the focus", Qt::Key_Plus, {}, 0, true, {true, true, true, false}},
        {"end takes the view along", Qt::Key_End, {}, 99, true, {true, true, true, true}},
        {"pan left", Qt::Key_Left, Qt::ShiftModifier, 99, true, {true, true, true, false}},
        {"every group again", Qt::Key_0, {}, 99, false, {true, true, true, false}},
        {"escape clears", Qt::Key_Escape, {}, -1, false, {true, true, false, true}},
        {"escape without focus", Qt::Key_Escape, {}, -1, false, {false, false, false, false}},
        {"a key the chart does not use", Qt::Key_A, {}, -1, false, {false, false, false, false}},
    };
    // Trace: Home again is handled but needs no repaint, and Plus zooms without moving the focus.
    // Shift+Left pans while the focus stays at 99, and Escape with nothing focused goes unhandled.
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        expectReaction(state.keyPressed(step.key, step.modifiers, frames.at()), step.reaction);
        EXPECT_EQ(state.focusIndex(), step.focus);
        EXPECT_EQ(state.view().has_value(), step.zoomed);
        EXPECT_EQ(state.viewPositionShown(), step.zoomed);
        // Whenever the focus lands on a group, the view laid out afterwards must contain that
        // group.
        if (step.reaction.focusMoved && step.focus >= 0) {
            const ViewRange shown = frames.frame(state).bar.view;
            EXPECT_TRUE(shown.first <= step.focus && step.focus <= shown.last);
        }
    }
}

TEST(InteractionState, TheWheelZoomsByWholeNotchesOverThePlotOnly) {
    Frames frames = hundredGroups();
    InteractionState state;
    const QRectF plot = frames.frame(state).bar.plot;
    const QPointF middle = plot.center();

    // 60 is half a 120 notch; it is handled and kept, and it zooms only once the second half
    // arrives.
    expectReaction(state.wheelTurned(middle, QPoint(0, 60), {}, frames.at()),
                   {true, false, false, false});  // half a notch, kept
    EXPECT_FALSE(state.view());
    expectReaction(state.wheelTurned(middle, QPoint(0, 60), {}, frames.at()),
                   {true, true, true, false});
    ASSERT_TRUE(state.view());
    EXPECT_LT(state.view()->count(), 100);
    // Zooming about the plot's middle keeps group 50 in view.
    EXPECT_TRUE(state.view()->first <= 50 && 50 <= state.view()->last);

    const std::optional<ViewRange> zoomed = state.view();
    // A point right of the plot is not over it, so the wheel goes unhandled and the view stays.
    expectReaction(state.wheelTurned(QPointF(plot.right() + 5, 2), QPoint(0, 120), {}, frames.at()),
                   {false, false, false, false});
    EXPECT_EQ(state.view(), zoomed);
}

TEST(InteractionState, ADragPansByWholeGroupsUntilReleased) {
    Frames frames = hundredGroups();
    InteractionState state;
    state.setView(ViewRange{40, 59});
    const QRectF plot = frames.frame(state).bar.plot;

    // A right press starts no drag; only the left button does.
    state.pressed(Qt::RightButton, plot.center(), frames.at());
    EXPECT_FALSE(state.dragging());
    state.pressed(Qt::LeftButton, plot.center(), frames.at());
    ASSERT_TRUE(state.dragging());
    // Half the plot to the right shows the ten groups before.
    expectReaction(state.draggedTo(plot.center().x() + plot.width() / 2, frames.at()),
                   {true, true, true, false});
    EXPECT_EQ(state.view(), (ViewRange{30, 49}));
    // True only for the release that ends a drag; a second release returns false.
    EXPECT_TRUE(state.released(Qt::LeftButton));
    EXPECT_FALSE(state.released(Qt::LeftButton));
    // After the release, moves no longer pan.
    expectReaction(state.draggedTo(0, frames.at()), {false, false, false, false});
}

TEST(InteractionState, HoverViewsSetByTheProgramAndNewData) {
    Frames frames = hundredGroups();
    InteractionState state;
    ChartTarget entry;
    entry.kind = TargetKind::LegendEntry;
    entry.first = entry.last = 0;
    // Hovering a legend entry is not counted as handled but asks for a repaint; hovering the same
    // entry again asks for nothing.
    expectReaction(state.pointerOver(entry), {false, true, false, false});
    EXPECT_EQ(state.legendHover(), 0);
    expectReaction(state.pointerOver(entry), {false, false, false, false});
    // A default target is over nothing, so the hover clears to -1.
    expectReaction(state.pointerOver({}), {false, true, false, false});
    EXPECT_EQ(state.legendHover(), -1);

    // A view the program sets draws no position; one the user moved to does until then.
    state.keyPressed(Qt::Key_Plus, {}, frames.at());
    ASSERT_TRUE(state.viewPositionShown());
    const std::optional<ViewRange> zoomed = state.view();
    // Setting the same range still returns true, because the view now counts as set by the program
    // and its position is hidden. Setting it once more returns false.
    EXPECT_TRUE(state.setView(zoomed));
    EXPECT_FALSE(state.viewPositionShown());
    EXPECT_FALSE(state.setView(zoomed));

    state.keyPressed(Qt::Key_Right, {}, frames.at());
    state.pointerOver(entry);
    // New data clears the view, the focus, the legend hover and the legend scroll together.
    state.resetForNewData();
    EXPECT_FALSE(state.view());
    EXPECT_EQ(state.focusIndex(), -1);
    EXPECT_EQ(state.legendHover(), -1);
    EXPECT_EQ(state.legendFirst(), 0);
}

TEST(InteractionState, APieNeitherZoomsNorDrags) {
    Frames frames(pieModel({5, 3, 2}));
    InteractionState state;
    const QPointF centre = frames.frame(state).pie.center;
    // For a pie, zoom keys, the wheel and pinches go unhandled and a press starts no drag. Focus
    // keys still work: End goes to slice 2, the last of the three.
    expectReaction(state.keyPressed(Qt::Key_Plus, {}, frames.at()), {false, false, false, false});
    expectReaction(state.wheelTurned(centre, QPoint(0, 120), {}, frames.at()),
                   {false, false, false, false});
    expectReaction(state.pinched(1.0, centre.x(), frames.at()), {false, false, false, false});
    state.pressed(Qt::LeftButton, centre, frames.at());
    EXPECT_FALSE(state.dragging());
    expectReaction(state.keyPressed(Qt::Key_End, {}, frames.at()), {true, true, false, true});
    EXPECT_EQ(state.focusIndex(), 2);
    EXPECT_FALSE(state.view());
}

}  // namespace
}  // namespace ChartLib::testing
