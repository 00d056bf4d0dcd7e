/*
 * Tests the arithmetic that moves a view range over the categories. zoomedRange shrinks or grows a
 * view by notches about an anchor category, which it keeps at a given fraction across the plot,
 * and stops at both ends. pannedRange shifts a view by whole categories within [0, total − 1], and
 * rangeShowing moves a view as little as needed to include a category. tenthOf gives the keyboard
 * step, and categoryAtFraction maps a fraction of the plot width to a category.
 */
#include "chartlib/interaction/view_moves.h"

#include <gtest/gtest.h>

#include <string>

namespace ChartLib {
namespace {

// fraction is where the anchor sits across the plot (0 left, 1 right); positive notches zoom in,
// negative ones zoom out.
struct ZoomCase {
    std::string name;
    ViewRange view;
    std::int64_t total;
    std::int64_t anchor;
    double fraction;
    int notches;
    ViewRange expected;
};

TEST(ZoomedRange, AboutTheAnchorClampedAtBothEnds) {
    // Two notches in on 1,000 leave 640, and 500 − 0.5·640 gives {180, 819}. A fraction of 7 is
    // held to 1, so category 150 ends an 80-wide view at {71, 150}. With no categories, {0, −1}
    // comes back unchanged.
    const ZoomCase cases[] = {
        // A fifth of 1,000 goes; category 500 stays under the middle.
        {"in about the middle", {0, 999}, 1000, 500, 0.5, 1, {100, 899}},
        {"in about the left edge", {0, 999}, 1000, 0, 0.0, 1, {0, 799}},
        {"in about the right edge", {0, 999}, 1000, 999, 0.9995, 1, {200, 999}},
        {"two notches at once", {0, 999}, 1000, 500, 0.5, 2, {180, 819}},
        // 100 grows by a quarter to 125, which would start before category 0.
        {"out stopped by the left end", {0, 99}, 1000, 10, 0.105, -1, {0, 124}},
        {"out stopped by the right end", {950, 999}, 1000, 960, 0.21, -4, {876, 999}},
        {"in down to one category", {10, 12}, 100, 11, 0.5, 5, {11, 11}},
        {"in at one category stays", {11, 11}, 100, 11, 0.3, 1, {11, 11}},
        {"out up to every category", {400, 409}, 1000, 405, 0.5, -50, {0, 999}},
        {"out at every category stays", {0, 999}, 1000, 500, 0.5, -1, {0, 999}},
        {"anchor outside the view is held to it", {100, 199}, 1000, 5, 0.0, 1, {100, 179}},
        {"a fraction beyond the plot is held to it", {100, 199}, 1000, 150, 7.0, 1, {71, 150}},
        {"one category in all", {0, 0}, 1, 0, 0.5, 3, {0, 0}},
        {"no categories", {0, -1}, 0, 0, 0.5, 1, {0, -1}},
    };
    // Each case checks the exact range zoomedRange returns.
    for (const ZoomCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(zoomedRange(c.view, c.total, c.anchor, c.fraction, c.notches), c.expected);
    }
}

// Zooming about the category under the pointer keeps that category under the pointer, unless an end
// of the categories stops the view.
TEST(ZoomedRange, KeepsTheCategoryUnderThePointer) {
    const std::int64_t total = 100000;
    // The views cover every category, a block in the middle, and a few categories near the start.
    for (const ViewRange view : {ViewRange{0, 99999}, ViewRange{40000, 40999}, ViewRange{7, 13}}) {
        // Steps of 1/16 are exact in binary, so the fractions carry no rounding drift.
        for (double fraction = 0; fraction < 1; fraction += 0.0625) {
            for (int notches : {1, 3, -1, -2}) {
                // The anchor is taken from the same fraction, so it is the category under the
                // pointer before the zoom.
                const std::int64_t anchor = categoryAtFraction(view, fraction);
                const ViewRange zoomed = zoomedRange(view, total, anchor, fraction, notches);
                // Views stopped at category 0 or the last one are skipped, since clamping may move
                // the anchor.
                if (zoomed.first == 0 || zoomed.last == total - 1) {
                    continue;
                }
                SCOPED_TRACE(std::to_string(view.first) + " fraction " + std::to_string(fraction) +
                             " notches " + std::to_string(notches));
                EXPECT_EQ(categoryAtFraction(zoomed, fraction), anchor);
            }
        }
    }
}

// Zooming 1,000 in to 800 and back out by a quarter must give exactly the whole range again.
TEST(ZoomedRange, OneNotchOutUndoesOneNotchIn) {
    const ViewRange whole{0, 999};
    const ViewRange in = zoomedRange(whole, 1000, 500, 0.5, 1);
    EXPECT_EQ(zoomedRange(in, 1000, 500, 0.5, -1), whole);
}

// categories is a signed shift, positive to the right.
struct PanCase {
    std::string name;
    ViewRange view;
    std::int64_t total;
    std::int64_t categories;
    ViewRange expected;
};

// A shift of a billion must clamp without overflow, and a view reaching past the end is pulled in
// even with no shift.
TEST(PannedRange, KeepsItsSizeAndStopsAtTheEdges) {
    const PanCase cases[] = {
        {"right in the middle", {100, 199}, 1000, 10, {110, 209}},
        {"left in the middle", {100, 199}, 1000, -100, {0, 99}},
        {"stopped by the left edge", {5, 14}, 1000, -10, {0, 9}},
        {"at the right edge already", {990, 999}, 1000, 5, {990, 999}},
        {"far beyond the right edge", {0, 9}, 1000, 1'000'000'000, {990, 999}},
        {"every category cannot move", {0, 999}, 1000, -3, {0, 999}},
        {"a view beyond the categories is brought in", {995, 1004}, 1000, 0, {990, 999}},
        {"no categories", {0, -1}, 0, 1, {0, -1}},
    };
    for (const PanCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(pannedRange(c.view, c.total, c.categories), c.expected);
    }
}

TEST(PannedRange, ShowingACategoryMovesTheLeastItTakes) {
    const ViewRange view{100, 199};
    // Category 150 is already shown, so nothing moves; 99 becomes the first and 230 the last,
    // keeping 100 categories.
    EXPECT_EQ(rangeShowing(view, 1000, 150), view);
    EXPECT_EQ(rangeShowing(view, 1000, 99), (ViewRange{99, 198}));
    EXPECT_EQ(rangeShowing(view, 1000, 230), (ViewRange{131, 230}));
    // A category past the end is held to the last one, 999.
    EXPECT_EQ(rangeShowing(view, 1000, 5000), (ViewRange{900, 999}));
}

TEST(PannedRange, KeyboardStepIsATenthAtLeastOneCategory) {
    // A tenth rounds down, so 25 categories step 2, and anything under 20 steps 1.
    EXPECT_EQ(tenthOf({0, 999}), 100);
    EXPECT_EQ(tenthOf({0, 24}), 2);
    EXPECT_EQ(tenthOf({3, 7}), 1);
    EXPECT_EQ(tenthOf({3, 3}), 1);
}

TEST(CategoryAtFraction, SplitsTheWidthEvenlyAndHoldsTheEdges) {
    // Four categories share the width a quarter each; 1.0 and −3.0 are held to the last and first.
    const ViewRange view{10, 13};
    EXPECT_EQ(categoryAtFraction(view, 0.0), 10);
    EXPECT_EQ(categoryAtFraction(view, 0.2499), 10);
    EXPECT_EQ(categoryAtFraction(view, 0.25), 11);
    EXPECT_EQ(categoryAtFraction(view, 1.0), 13);
    EXPECT_EQ(categoryAtFraction(view, -3.0), 10);
}

}  // namespace
}  // namespace ChartLib
