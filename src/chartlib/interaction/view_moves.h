#pragma once

#include <cstdint>

#include "chartlib/values/view_range.h"

namespace ChartLib {

// How the view moves as the user zooms, pans and steps the focus.

// `view` zoomed by `notches` wheel notches, in when positive: each notch in takes a fifth of
// the range away and each notch out gives a quarter back (so one undoes the other), by at least
// one category, down to one category and up to all. `anchor` (a category of the view) stays where
// `fraction` of the plot's width (0 left edge, 1 right edge) falls, unless an end of the
// categories stops the view.
ViewRange zoomedRange(ViewRange view, std::int64_t total, std::int64_t anchor, double fraction,
                      int notches);

// `view` moved by `categories` (right when positive), stopping at either end; its size is kept.
ViewRange pannedRange(ViewRange view, std::int64_t total, std::int64_t categories);

// A tenth of the range, at least one category: the step of a pan by keyboard.
std::int64_t tenthOf(ViewRange view);

// The category under `fraction` of the plot's width (clamped to the view's categories).
std::int64_t categoryAtFraction(ViewRange view, double fraction);

// `view` moved by as little as it takes to show `category`.
ViewRange rangeShowing(ViewRange view, std::int64_t total, std::int64_t category);

}  // namespace ChartLib
