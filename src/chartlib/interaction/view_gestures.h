#pragma once

#include <cstdint>
#include <optional>

#include "chartlib/values/view_range.h"

namespace ChartLib {

struct BarGeometry;

// What the wheel, a drag and the keys make of the view of a bar chart of `total` categories:
// the frame `bars` drawn for the current view and the input in, the next view out.

// The category under `x` (held to the plot).
std::int64_t categoryAtX(const BarGeometry& bars, double x);

// The view zoomed by `notches` (in when positive) about the category under `x`, which stays
// under the pointer while the plot keeps its place.
ViewRange zoomedAtPointer(const BarGeometry& bars, std::int64_t total, double x, int notches);

// The view zoomed by `notches` about category `focus` where it is in view (it keeps its place
// on the plot), else about the middle of the view.
ViewRange zoomedAboutFocus(ViewRange view, std::int64_t total, std::optional<std::int64_t> focus,
                           int notches);

// The view a drag has moved to: `atPress`, the view when the button went down over a plot
// `plotWidth` pixels wide, panned by whole categories so that the plot follows the pointer
// `dx` pixels to the right.
ViewRange draggedRange(ViewRange atPress, double plotWidth, std::int64_t total, double dx);

// Whole wheel notches from eighths of a degree, keeping what is left over in `pending` for the
// next turn (touchpads send fractions of a notch).
int takeNotches(int& pending, int eighths);

}  // namespace ChartLib
