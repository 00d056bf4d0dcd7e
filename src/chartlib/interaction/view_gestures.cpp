/*
 * Turns pointer positions, wheel turns and drag distances into the next view of a bar chart, then
 * hands the result to the range moves of view_moves, which do the clamping. Pixels become a
 * fraction of the plot's width through plotFraction, and the fraction becomes a category. Both
 * zooms pass zoomedRange a category and the fraction it should keep. takeNotches works on a
 * remainder that the caller keeps between wheel events.
 */
#include "chartlib/interaction/view_gestures.h"

#include <cmath>

#include "chartlib/interaction/view_moves.h"
#include "chartlib/layout/chart_geometry.h"

namespace ChartLib {

namespace {

// A wheel notch, in eighths of a degree.
constexpr int kEighthsPerNotch = 120;

}  // namespace

namespace {

// The fraction is not held to [0, 1] here; categoryAtFraction and zoomedRange clamp it. A plot
// with no width counts the pointer as the middle. Example: left 100, width 400, x 200 gives 0.25.
double plotFraction(const BarGeometry& bars, double x) {
    return bars.plot.width() > 0 ? (x - bars.plot.left()) / bars.plot.width() : 0.5;
}

}  // namespace

std::int64_t categoryAtX(const BarGeometry& bars, double x) {
    return categoryAtFraction(bars.view, plotFraction(bars, x));
}

ViewRange zoomedAtPointer(const BarGeometry& bars, std::int64_t total, double x, int notches) {
    const double fraction = plotFraction(bars, x);
    return zoomedRange(bars.view, total, categoryAtX(bars, x), fraction, notches);
}

ViewRange zoomedAboutFocus(ViewRange view, std::int64_t total, std::optional<std::int64_t> focus,
                           int notches) {
    view = clampedRange(view, total);
    if (focus && *focus >= view.first && *focus <= view.last) {
        // The fraction of the focus category's middle. Example: view 10..19 and focus 12 give (2 +
        // 0.5) / 10 = 0.25.
        const double fraction = (double(*focus - view.first) + 0.5) / double(view.count());
        return zoomedRange(view, total, *focus, fraction, notches);
    }
    // With no focus, or a focus out of view, the zoom is about the middle category at fraction
    // 0.5.
    return zoomedRange(view, total, categoryAtFraction(view, 0.5), 0.5, notches);
}

ViewRange draggedRange(ViewRange atPress, double plotWidth, std::int64_t total, double dx) {
    // A plot with no width, an empty view or a non-finite dx leaves the view where it was, only
    // clamped.
    if (!(plotWidth > 0) || atPress.count() <= 0 || !std::isfinite(dx)) {
        return clampedRange(atPress, total);
    }
    const double categoryWidth = plotWidth / double(atPress.count());
    // The sign is flipped because dragging right brings earlier categories in. Example: 500 px
    // over 10 categories is 50 px each, so dx 120 gives 2.4, which rounds to 2 and pans by -2.
    return pannedRange(atPress, total, -std::llround(dx / categoryWidth));
}

int takeNotches(int& pending, int eighths) {
    pending += eighths;
    // Division truncates toward zero, so a backward turn keeps a negative remainder. Example: -50
    // then -100 gives -150, so -1 notch and -30 pending. Forward, 90 gives no notch, and a further
    // 60 gives 1 notch with 30 left.
    const int notches = pending / kEighthsPerNotch;
    pending -= notches * kEighthsPerNotch;
    return notches;
}

}  // namespace ChartLib
