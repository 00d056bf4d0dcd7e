#pragma once

#include <cstdint>

namespace ChartLib {

// What a bar chart shows: the categories first..last (0-based, both included) of its `total`
// categories. Every function here and in view_moves.h returns a range of at least one category
// inside [0, total), or the empty range {0, -1} when there are no categories.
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

}  // namespace ChartLib
