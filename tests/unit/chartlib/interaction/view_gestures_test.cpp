/*
 * Tests the helpers that turn input into view ranges. zoomedAtPointer zooms a plot by wheel
 * notches about the category under a pointer x, and zoomedAboutFocus zooms about a focused
 * category or, without one, the middle. draggedRange pans by whole categories from a pixel drag.
 * takeNotches gathers wheel deltas into whole notches, keeping the remainder in the caller's
 * pending count.
 */
#include <gtest/gtest.h>

#include "chartlib/interaction/view_gestures.h"
#include "chartlib/layout/chart_geometry.h"

namespace ChartLib {
namespace {

// A plot 100 pixels wide from x = 50, showing `view`.
BarGeometry plotOf(ViewRange view) {
    BarGeometry bars;
    bars.plot = QRectF(50, 10, 100, 100);
    bars.view = view;
    return bars;
}

// Each notch in keeps four fifths of the view: 100 categories become 80, and two notches make 64,
// as in {109, 172}.
TEST(ViewGestures, TheWheelZoomsAboutTheCategoryUnderThePointer) {
    const struct {
        const char* name;
        ViewRange view;
        double x;
        int notches;
        ViewRange expected;
    } cases[] = {
        {"in at the left edge keeps the first", {0, 99}, 50, 1, {0, 79}},
        {"in at the right edge keeps the last", {0, 99}, 149.9, 1, {20, 99}},
        {"in at the middle", {0, 99}, 100, 1, {10, 89}},
        {"in about a point a quarter across", {100, 199}, 75, 2, {109, 172}},
        {"out again at the middle", {10, 89}, 100, -1, {0, 99}},
        {"out stops at the ends", {90, 99}, 150, -40, {0, 999}},
        {"in stops at one category", {0, 99}, 80, 60, {30, 30}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The plot spans x 50 to 150, so x 75 is a quarter across and x 80 is three tenths,
        // category 30 of {0, 99}, the one category the view shrinks to.
        EXPECT_EQ(zoomedAtPointer(plotOf(c.view), 1000, c.x, c.notches), c.expected);
    }
}

TEST(ViewGestures, KeysZoomAboutTheFocusInViewElseTheMiddle) {
    // Arguments are the view, the total, the focused category or none, and the notches; a focus at
    // an end keeps that end.
    EXPECT_EQ(zoomedAboutFocus({0, 99}, 100, 0, 1), (ViewRange{0, 79}));
    EXPECT_EQ(zoomedAboutFocus({0, 99}, 100, 99, 1), (ViewRange{20, 99}));
    EXPECT_EQ(zoomedAboutFocus({0, 99}, 100, std::nullopt, 1), (ViewRange{10, 89}));
    // Focus 70 lies outside {20, 39}, so the middle is kept: 20 categories shrink to 16, from 22
    // to 37.
    EXPECT_EQ(zoomedAboutFocus({20, 39}, 100, 70, 1), (ViewRange{22, 37}));
}

TEST(ViewGestures, ADragPansByWholeCategoriesFollowingThePointer) {
    // Ten categories over 100 pixels: ten pixels each.
    const ViewRange view{40, 49};
    // Moving 30 px right shows categories three earlier; 4.9 px is under half a category and moves
    // nothing, while −26 px moves three.
    EXPECT_EQ(draggedRange(view, 100, 1000, 0), view);
    EXPECT_EQ(draggedRange(view, 100, 1000, 4.9), view);
    EXPECT_EQ(draggedRange(view, 100, 1000, 30), (ViewRange{37, 46}));
    EXPECT_EQ(draggedRange(view, 100, 1000, -26), (ViewRange{43, 52}));
    // A far drag stops at category 0; with only 50 categories, {40, 49} is already at the right
    // end and cannot move left.
    EXPECT_EQ(draggedRange(view, 100, 1000, 5000), (ViewRange{0, 9}));
    EXPECT_EQ(draggedRange(view, 100, 50, -5000), (ViewRange{40, 49}));
}

TEST(ViewGestures, FractionsOfANotchAddUpAcrossTurns) {
    // pending carries what is left over between calls: 60 + 60 makes one notch, 360 makes three,
    // and −100 then −20 make one back, leaving 0.
    int pending = 0;
    EXPECT_EQ(takeNotches(pending, 60), 0);
    EXPECT_EQ(takeNotches(pending, 60), 1);
    EXPECT_EQ(takeNotches(pending, 360), 3);
    EXPECT_EQ(takeNotches(pending, -100), 0);
    EXPECT_EQ(takeNotches(pending, -20), -1);
    EXPECT_EQ(pending, 0);
}

}  // namespace
}  // namespace ChartLib
