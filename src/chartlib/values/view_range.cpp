/*
 * Makes the whole range and fits a view into [0, total). Both give {0, -1} when there are no
 * categories.
 */
#include "chartlib/values/view_range.h"

#include <algorithm>

namespace ChartLib {

ViewRange wholeRange(std::int64_t total) {
    return total > 0 ? ViewRange{0, total - 1} : ViewRange{};
}

ViewRange clampedRange(ViewRange view, std::int64_t total) {
    if (total <= 0) {
        return {};
    }
    const std::int64_t count = std::clamp<std::int64_t>(view.count(), 1, total);
    // The count is kept to [1, total] first, so that `first` can then be clamped to total - count.
    // For example, {8, 12} of 10 gives {5, 9}.
    const std::int64_t first = std::clamp<std::int64_t>(view.first, 0, total - count);
    return {first, first + count - 1};
}

}  // namespace ChartLib
