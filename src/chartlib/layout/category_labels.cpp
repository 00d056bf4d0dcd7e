/*
 * Chooses which category labels fit under a bar plot and places them. planCategoryLabels groups
 * neighbouring categories into equal slots wide enough for a label. placeCategoryLabels centres
 * each label under the middle category of its slot, elided to the room on its narrower side. It
 * asks the label callback only for those middle rows.
 */
#include "chartlib/layout/category_labels.h"

#include <algorithm>
#include <cmath>

#include "chartlib/layout/spacing.h"
#include "chartlib/layout/text_fit.h"

namespace ChartLib {

namespace {

// A slot holds about four lines' height of text, enough for a short label.
constexpr double kMinSlotLines = 4;

}  // namespace

CategoryLabelPlan planCategoryLabels(std::int64_t rows, double plotWidth, double minSlotWidth) {
    // The negated test also rejects NaN; infinite widths are rejected too.
    if (rows <= 0 || !(plotWidth > 0) || !std::isfinite(plotWidth)) {
        return {};
    }
    const double categoryWidth = plotWidth / static_cast<double>(rows);
    // Example: 1000 rows over 800 px are 0.8 px each, and a 64 px slot gives stride 80 and slots
    // (1000 + 79) / 80 = 13. A negative minimum counts as 0, giving stride 1.
    const double wanted = std::ceil(std::max(minSlotWidth, 0.0) / categoryWidth);
    const auto stride = static_cast<std::int64_t>(std::clamp(wanted, 1.0, double(rows)));
    return {stride, (rows + stride - 1) / stride};
}

std::vector<TextBox> placeCategoryLabels(std::int64_t rows, double left, double right, double top,
                                         const std::function<QString(std::int64_t)>& label,
                                         const TextMetrics& metrics) {
    const double width = right - left;
    const double height = metrics.lineHeight();
    const CategoryLabelPlan plan = planCategoryLabels(rows, width, kMinSlotLines * height);
    std::vector<TextBox> boxes;
    boxes.reserve(static_cast<std::size_t>(plan.slots));
    // The max only guards the division; with no rows the plan has no slots.
    const double categoryWidth = width / static_cast<double>(std::max<std::int64_t>(rows, 1));
    for (std::int64_t slot = 0; slot < plan.slots; ++slot) {
        const std::int64_t first = slot * plan.stride;
        // `last` is one past the slot's end; the final slot may be short, such as 960..999 above.
        const std::int64_t last = std::min(rows, first + plan.stride);
        // The middle row, the lower of two when the slot is even: 0..79 gives 39.
        const std::int64_t row = first + (last - first - 1) / 2;
        const double center = left + (static_cast<double>(row) + 0.5) * categoryWidth;
        const double slotLeft = left + static_cast<double>(first) * categoryWidth;
        const double slotRight = left + static_cast<double>(last) * categoryWidth;
        // Twice the smaller distance from the centre to a slot edge less half a gap, so the
        // centred text keeps half a gap inside each edge and neighbours cannot touch.
        const double room =
            2 * std::min(center - slotLeft - kGap / 2, slotRight - kGap / 2 - center);
        // A text that fitText cuts to nothing leaves its slot unlabelled.
        const QString text = fitText(label(row), std::floor(room), metrics);
        if (text.isEmpty()) {
            continue;
        }
        const double textWidth = metrics.width(text);
        // The box is as wide as the measured text, centred on the category.
        boxes.push_back({QRectF(center - textWidth / 2, top, textWidth, height), text,
                         Qt::AlignHCenter | Qt::AlignTop});
    }
    return boxes;
}

}  // namespace ChartLib
