/*
 * Computes how a window of consecutive categories, a first and last index out of `total`, moves:
 * zoom about an anchor, pan, keep a category in sight, and map a plot fraction to a category. Each
 * entry point runs the incoming view through clampedRange before using it. zoomedRange builds on
 * zoomedCount for the new size. rangeShowing builds on pannedRange.
 */
#include "chartlib/interaction/view_moves.h"

#include <algorithm>
#include <cmath>

namespace ChartLib {

namespace {

// Past this many notches every range has reached one category or all of them.
constexpr int kMaxNotches = 200;

// Each notch in removes round(0.2 × count), and each notch out adds round(0.25 × count), at least
// 1 either way, held to 1..total. Example: 100 in one notch is 80, and 80 out one notch is 100. At
// most kMaxNotches steps are taken.
std::int64_t zoomedCount(std::int64_t count, std::int64_t total, int notches) {
    for (int notch = 0; notch < std::min(std::abs(notches), kMaxNotches); ++notch) {
        // Only the size of the share is used; the direction comes from the sign of `notches`.
        const double share = notches > 0 ? -0.2 : 0.25;
        const auto step = std::max<std::int64_t>(
            1, static_cast<std::int64_t>(std::llround(std::abs(share) * double(count))));
        count = std::clamp<std::int64_t>(count + (notches > 0 ? -step : step), 1, total);
    }
    return count;
}

}  // namespace

ViewRange zoomedRange(ViewRange view, std::int64_t total, std::int64_t anchor, double fraction,
                      int notches) {
    view = clampedRange(view, total);
    if (total <= 0) {
        return view;
    }
    // The anchor is held within the clamped view, so a stale anchor still gives a category in
    // sight.
    anchor = std::clamp(anchor, view.first, view.last);
    fraction = std::isfinite(fraction) ? std::clamp(fraction, 0.0, 1.0) : 0.5;
    const std::int64_t count = zoomedCount(view.count(), total, notches);
    // The one first category that keeps the pointer's fraction within the anchor category.
    auto first = static_cast<std::int64_t>(std::ceil(double(anchor) - fraction * double(count)));
    // This keeps the anchor inside the new range even at fraction 1, where ceil would give anchor
    // - count. clampedRange then holds the range to the categories.
    first = std::clamp(first, anchor - count + 1, anchor);
    return clampedRange({first, first + count - 1}, total);
}

ViewRange pannedRange(ViewRange view, std::int64_t total, std::int64_t categories) {
    view = clampedRange(view, total);
    // The first category ranges over 0..total - count, or is 0 when the view is at least as wide
    // as the categories, so the size never changes.
    const std::int64_t first = std::clamp<std::int64_t>(
        view.first + categories, 0, std::max<std::int64_t>(total - view.count(), 0));
    return clampedRange({first, first + view.count() - 1}, total);
}

std::int64_t tenthOf(ViewRange view) {
    // Integer division: 25 categories step 2, and 9 categories step 1 rather than 0.
    return std::max<std::int64_t>(1, view.count() / 10);
}

std::int64_t categoryAtFraction(ViewRange view, double fraction) {
    if (view.count() <= 0) {
        return view.first;
    }
    // A non-finite fraction counts as the left edge here, not the middle. Floor makes fraction
    // 0.999 of 10 categories offset 9; fraction 1 gives offset 10, which min holds to the last.
    const double at = std::isfinite(fraction) ? std::clamp(fraction, 0.0, 1.0) : 0.0;
    const auto offset = static_cast<std::int64_t>(std::floor(at * double(view.count())));
    return std::min(view.first + offset, view.last);
}

ViewRange rangeShowing(ViewRange view, std::int64_t total, std::int64_t category) {
    view = clampedRange(view, total);
    // Panning by the difference makes `category` the first one shown.
    if (category < view.first) {
        return pannedRange(view, total, category - view.first);
    }
    if (category > view.last) {
        // Here `category` becomes the last one shown.
        return pannedRange(view, total, category - view.last);
    }
    return view;
}

}  // namespace ChartLib
