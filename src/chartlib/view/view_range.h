#pragma once

#include <cstdint>

namespace ChartLib {

// What a bar chart shows: the categories first..last (0-based, both included) of its `total`
// categories. Every function below returns a range of at least one category inside [0, total), or
// the empty range {0, -1} when there are no categories.
struct ViewRange {
    std::int64_t first = 0;
    std::int64_t last = -1;

    std::int64_t count() const { return last - first + 1; }
    bool operator==(const ViewRange&) const = default;
};

// Every category: {0, total - 1}.
ViewRange wholeRange(std::int64_t total);

// `view` moved and, where it must, shortened to lie inside [0, total).
ViewRange clampedRange(ViewRange view, std::int64_t total);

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
