/*
 * Tests the planning and placing of category-axis labels with fake metrics of 7 px per code unit.
 * planCategoryLabels picks a turn (level, slanted or upright), a stride and a height for a band.
 * placeCategoryLabels then lays out every stride-th label with that plan. Texts come through
 * CategoryTexts from a row-to-text callback, which the first test counts to check that cost
 * follows the pixels, not the row count. The checks cover labels staying inside the band, not
 * meeting each other, and ending at their categories' centres.
 */
#include "chartlib/layout/category_labels.h"

#include <gtest/gtest.h>

#include "fake_text_metrics.h"
#include "test_models.h"

namespace ChartLib {
namespace {

using testing::FakeTextMetrics;

// Units of a label: "L" then digits, padded with "x" to `units` code units.
QString labelOf(std::int64_t row, int units) {
    // leftJustified pads but never cuts, so labelOf(3, 5) is "L3xxx" while a longer row number
    // stays longer than units.
    QString text = QStringLiteral("L%1").arg(row);
    return text.leftJustified(units, QChar(u'x'));
}

struct PlanCase {
    const char* name;
    std::int64_t rows;
    int units;        // per label, 7 px each
    double leftRoom;  // from the band's left limit to the plot
    double width;
    double maxHeight;
    CategoryTurn turn;
    // stride is the expected step between labelled rows; whole is whether each placed label keeps
    // its full text.
    std::int64_t stride;
    bool whole;
};

// Lines are 15 px, the gap 4 px: slanted labels need categories of 27 px; upright ones 17 px,
// 2 px apart.
TEST(CategoryLabels, TurnThenThinOnlyWhenLabelsWouldCollide) {
    // For example, 700 px over 10 categories gives 70 px each: 5 units (35 px) fit level, and 12
    // units (84 px) must slant. Thirty categories get 23.3 px each, under the 27 px that slanting
    // needs, so they stand upright.
    const PlanCase cases[] = {
        {"short labels lie level", 10, 5, 100, 700, 150, CategoryTurn::Level, 1, true},
        {"longer ones slant", 10, 12, 100, 700, 150, CategoryTurn::Slanted, 1, true},
        {"narrow categories stand upright", 30, 12, 100, 700, 150, CategoryTurn::Upright, 1, true},
        {"no room on the left to slant", 10, 14, 0, 700, 150, CategoryTurn::Upright, 1, true},
        {"forty at 17 px all stand upright", 40, 15, 100, 680, 150, CategoryTurn::Upright, 1, true},
        {"forty at 16 px: every second", 40, 15, 100, 640, 150, CategoryTurn::Upright, 2, true},
        {"crowded categories: every k-th", 100, 12, 100, 700, 150, CategoryTurn::Upright, 3, true},
        {"a million categories", 1000000, 12, 100, 779, 150, CategoryTurn::Upright, 31451, true},
        {"too long for any band: slanted, cut", 10, 60, 100, 700, 150, CategoryTurn::Slanted, 1,
         false},
        {"one category", 1, 60, 100, 700, 150, CategoryTurn::Level, 1, true},
        // Both end labels move inwards to stay over the band, which would bring them together.
        {"a band too narrow for both end labels: the last left out", 40, 5, 100, 28, 150,
         CategoryTurn::Upright, 35, true},
    };
    const FakeTextMetrics metrics;
    for (const PlanCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Counts every text the callback hands out, to bound the reads below.
        std::int64_t reads = 0;
        CategoryTexts texts(
            [&](std::int64_t row) {
                ++reads;
                EXPECT_LT(row, c.rows);
                return labelOf(row, c.units);
            },
            metrics);
        // leftLimit is 0, so leftRoom is the room between it and the band's left edge.
        const CategoryBand band{c.leftRoom, c.leftRoom + c.width, 0, 400, c.maxHeight, 0};
        const CategoryLabelPlan plan = planCategoryLabels(c.rows, band, texts, metrics);
        EXPECT_EQ(plan.turn, c.turn);
        EXPECT_EQ(plan.stride, c.stride);
        EXPECT_LE(plan.height, c.maxHeight);
        // Placement is given the plan's height, not the band's maximum.
        const CategoryLabels labels = placeCategoryLabels(
            c.rows, {band.left, band.right, band.leftLimit, band.top, plan.height, 0}, plan, texts,
            metrics);
        // Cost follows the pixels: no label is read that no placement would show.
        EXPECT_LE(reads, static_cast<std::int64_t>(c.width / 4) + 1);
        // Rows skipped by the stride count as left out too: with 40 rows at stride 2, 20 are
        // placed and 20 left out.
        EXPECT_EQ(labels.boxes.size() + std::size_t(labels.leftOut), std::size_t(c.rows));
        for (std::size_t i = 0; i < labels.boxes.size(); ++i) {
            const TextBox& label = labels.boxes[i];
            // Placed labels start at row 0 and are exactly stride rows apart.
            EXPECT_EQ(label.row, static_cast<std::int64_t>(i) * c.stride);
            // A label keeps its full text exactly when the case expects whole labels.
            EXPECT_EQ(label.text == labelOf(label.row, c.units), c.whole) << label.row;
            EXPECT_LE(metrics.width(label.text), label.box.width());
            const QRectF drawn = drawnCorners(label).boundingRect();
            EXPECT_GE(drawn.left(), band.leftLimit - 1e-9);
            EXPECT_LE(drawn.right(), band.right + 1e-9);
            // The 4 px is the gap between the band's top and the labels.
            EXPECT_GE(drawn.top(), band.top + 4 - 1e-9);
            EXPECT_LE(drawn.bottom(), band.top + plan.height + 1e-9);
            if (i > 0) {
                // Only neighbours are compared, as the boxes come in row order.
                EXPECT_FALSE(testing::textsMeet(labels.boxes[i - 1], label)) << i;
            }
        }
    }
}

// Ten labels of 70 px are too wide for categories of 40 or 25 px, so both widths turn them.
TEST(CategoryLabels, TurnedLabelsEndAtTheirCategoriesCentres) {
    const FakeTextMetrics metrics;
    CategoryTexts texts([](std::int64_t row) { return labelOf(row, 10); }, metrics);
    for (const double width : {400.0, 250.0}) {
        const CategoryBand band{0, width, -100, 0, 150, 0};
        const CategoryLabelPlan plan = planCategoryLabels(10, band, texts, metrics);
        ASSERT_NE(plan.turn, CategoryTurn::Level);
        const CategoryLabels labels = placeCategoryLabels(10, band, plan, texts, metrics);
        ASSERT_EQ(labels.boxes.size(), 10u);
        for (const TextBox& label : labels.boxes) {
            const QPolygonF corners = drawnCorners(label);
            // The end of the text, the line from its top right to its bottom right corner.
            const QPointF end = (corners[1] + corners[2]) / 2;
            // Each category is width / 10 wide, so category 3 at width 400 must end at x 140.
            EXPECT_NEAR(end.x(), (label.row + 0.5) * width / 10, 1e-9);
            EXPECT_LT(corners[1].y(), corners[0].y());  // reads upward
            // Corner 1 lies up and to the right of corner 0, so the text rises from left to right.
            EXPECT_GT(corners[1].x(), corners[0].x() - 1e-9);
        }
    }
}

// The plan reports an indent; moving the band's left edge by it must let the first label, uncut,
// start at or right of x 0.
TEST(CategoryLabels, SlantedLabelsAskForRoomOnTheLeft) {
    const FakeTextMetrics metrics;
    CategoryTexts texts([](std::int64_t row) { return labelOf(row, 20); }, metrics);
    const CategoryBand band{40, 740, 0, 0, 150, 200};
    const CategoryLabelPlan plan = planCategoryLabels(10, band, texts, metrics);
    EXPECT_EQ(plan.turn, CategoryTurn::Slanted);
    EXPECT_GT(plan.indent, 0);
    const CategoryBand moved{40 + plan.indent, 740, 0, 0, 150, 0};
    const CategoryLabels labels = placeCategoryLabels(10, moved, plan, texts, metrics);
    ASSERT_EQ(labels.boxes.size(), 10u);
    EXPECT_EQ(labels.boxes[0].text, labelOf(0, 20));
    EXPECT_GE(drawnCorners(labels.boxes[0]).boundingRect().left(), -1e-9);
}

}  // namespace
}  // namespace ChartLib
