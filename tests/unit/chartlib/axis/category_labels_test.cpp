/*
 * Tests how category-axis labels are planned and then placed. planCategoryLabels picks a turn
 * (level, slanted or upright), a stride and a band height for all labels together.
 * placeCategoryLabels then lays out text boxes in a band of exactly that planned height. Each
 * CategoryTexts wraps a row-to-text callback and FakeTextMetrics, and the first test counts the
 * callback's reads to check that cost follows pixels rather than rows. The placed boxes are
 * checked to stay inside the band, to keep apart, and to hold whole or cut text as expected.
 * Further cases cover level wrapping, stacked Japanese text, cutting alike labels apart, and the
 * left indent slanted labels request.
 */
#include "chartlib/axis/category_labels.h"

#include <gtest/gtest.h>

#include "fake_text_metrics.h"
#include "test_models.h"

namespace ChartLib {
namespace {

using namespace Qt::StringLiterals;
using testing::FakeTextMetrics;

// Units of a label: "L" then digits, padded with "x" to `units` code units.
QString labelOf(std::int64_t row, int units) {
    // Without truncation leftJustified only pads, so a label already longer than `units` stays
    // whole; row 12 with 5 units gives "L12xx".
    QString text = QStringLiteral("L%1").arg(row);
    return text.leftJustified(units, QChar(u'x'));
}

// One planning scenario: the first six fields are its input, and turn, stride and whole are the
// outcome it must produce.
struct PlanCase {
    const char* name;
    std::int64_t rows;
    int units;        // per label, 7 px each
    double leftRoom;  // from the band's left limit to the plot
    double width;
    double maxHeight;
    CategoryTurn turn;
    // Placed labels are rows 0, stride, 2*stride and so on; every other row goes unlabelled.
    std::int64_t stride;
    // True when every placed text must equal its full label; false when the plan is expected to
    // cut them.
    bool whole;
};

// Lines are 15 px, the gap 4 px: slanted labels need categories of 27 px; upright ones 17 px,
// 2 px apart.
TEST(CategoryLabels, TurnThenThinOnlyWhenLabelsWouldCollide) {
    // The pitch is width / rows: 680 / 40 is 17 px, which just fits upright labels, while 640 / 40
    // is 16 px and so keeps only every second label; 700 / 30 is about 23 px, below the 27 px
    // slanting needs; 12 units are 84 px, too wide to lie level in a 70 px category but enough
    // room to slant.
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
        // Counts how often the callback is asked for a text, to bound the cost of planning plus
        // placing.
        std::int64_t reads = 0;
        CategoryTexts texts(
            [&](std::int64_t row) {
                ++reads;
                // The planner must never ask for a row past the last one.
                EXPECT_LT(row, c.rows);
                return labelOf(row, c.units);
            },
            metrics);
        // The band starts `leftRoom` px right of its left limit 0, which is the room slanted
        // labels may lean into; the top is at y 400.
        const CategoryBand band{c.leftRoom, c.leftRoom + c.width, 0, 400, c.maxHeight, 0};
        const CategoryLabelPlan plan = planCategoryLabels(c.rows, band, texts, metrics);
        EXPECT_EQ(plan.turn, c.turn);
        EXPECT_EQ(plan.stride, c.stride);
        EXPECT_LE(plan.height, c.maxHeight);
        // The band is rebuilt with plan.height as its height, so placement must fit inside what
        // planning reserved.
        const CategoryLabels labels = placeCategoryLabels(
            c.rows, {band.left, band.right, band.leftLimit, band.top, plan.height, 0}, plan, texts,
            metrics);
        // Cost follows the pixels: no label is read that no placement would show.
        EXPECT_LE(reads, static_cast<std::int64_t>(c.width / 4) + 1);
        // Each row is either placed or counted as left out. With 40 rows and stride 35, only row 0
        // is placed and the other 39 are counted, since row 35 is the last and is dropped.
        EXPECT_EQ(labels.boxes.size() + std::size_t(labels.leftOut), std::size_t(c.rows));
        for (std::size_t i = 0; i < labels.boxes.size(); ++i) {
            const TextBox& label = labels.boxes[i];
            // Boxes come in row order, exactly one stride apart.
            EXPECT_EQ(label.row, static_cast<std::int64_t>(i) * c.stride);
            // A cut label differs from its full text, so this equality tells whole from cut.
            EXPECT_EQ(label.text == labelOf(label.row, c.units), c.whole) << label.row;
            EXPECT_LE(metrics.width(label.text), label.box.width());
            // drawnCorners gives the rotated outline; its bounding rectangle is what must stay in
            // the band.
            const QRectF drawn = drawnCorners(label).boundingRect();
            EXPECT_GE(drawn.left(), band.leftLimit - 1e-9);
            EXPECT_LE(drawn.right(), band.right + 1e-9);
            // The drawn text starts at least 4 px below the band top, the gap the test's opening
            // comment names; 1e-9 allows for rounding.
            EXPECT_GE(drawn.top(), band.top + 4 - 1e-9);
            EXPECT_LE(drawn.bottom(), band.top + plan.height + 1e-9);
            if (i > 0) {
                // Only neighbours are compared here; placeAll compares every pair.
                EXPECT_FALSE(testing::textsMeet(labels.boxes[i - 1], label)) << i;
            }
        }
    }
}

// Labels of `rows` categories over `width` pixels, planned and placed in a band up to
// `maxHeight` tall.
struct Placed {
    CategoryLabelPlan plan;
    CategoryLabels labels;
};
// Plans and places `wholes` in a band from x 0 to `width`, with its left limit at -200 to give
// slanted labels room. It then checks that no two boxes meet, comparing every pair.
Placed placeAll(const std::vector<QString>& wholes, double width, double maxHeight) {
    const FakeTextMetrics metrics;
    const auto rows = static_cast<std::int64_t>(wholes.size());
    CategoryTexts texts([&](std::int64_t row) { return wholes[std::size_t(row)]; }, metrics);
    const CategoryBand band{0, width, -200, 400, maxHeight, 0};
    Placed placed;
    placed.plan = planCategoryLabels(rows, band, texts, metrics);
    placed.labels = placeCategoryLabels(rows, {0, width, -200, 400, placed.plan.height, 0},
                                        placed.plan, texts, metrics);
    const std::vector<TextBox>& boxes = placed.labels.boxes;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const QRectF drawn = drawnCorners(boxes[i]).boundingRect();
        // 404 is the band top of 400 plus the 4 px gap.
        EXPECT_GE(drawn.top(), 404 - 1e-9);
        EXPECT_LE(drawn.bottom(), 400 + placed.plan.height + 1e-9);
        for (std::size_t j = 0; j < i; ++j) {
            EXPECT_FALSE(testing::textsMeet(boxes[i], boxes[j])) << i << " " << j;
        }
    }
    return placed;
}

// Ten units (70 px) fit level under a 74 px category.
TEST(CategoryLabels, WideCategoriesWrapLevelLabelsBeforeTurning) {
    // The leading blank is kept through wrapping, as the expected " North\nAmerican\nretail"
    // shows.
    const QString threeLines = u" North American retail"_s;
    const QString fourLines = u" North American retail partners"_s;
    const struct {
        const char* name;
        QString label;
        double pitch;
        double maxHeight;
        bool wrapped;
    } cases[] = {
        {"three lines under wide categories", threeLines, 74, 150, true},
        {"categories under 72 px turn", threeLines, 71, 150, false},
        {"a label of four lines turns", fourLines, 74, 150, false},
        {"a band too low for three lines: one line, cut", threeLines, 74, 45, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<QString> wholes(5, c.label);
        // Five categories across 5 * pitch px, so each category is `pitch` px wide.
        const Placed placed = placeAll(wholes, 5 * c.pitch, c.maxHeight);
        ASSERT_EQ(placed.labels.boxes.size(), 5u);
        for (const TextBox& label : placed.labels.boxes) {
            if (c.wrapped) {
                EXPECT_EQ(label.text, u" North\nAmerican\nretail"_s);
                // Three lines of 15 px each.
                EXPECT_EQ(label.box.height(), 45);
                EXPECT_EQ(label.rotationDegrees, 0);
            } else {
                // Without wrapping the labels turn or are cut, but never break into lines.
                EXPECT_FALSE(label.text.contains(u'\n'));
            }
        }
    }
}

// " 東京都" is four units (28 px) long; stacked, its widest line " 東" takes 14 px.
TEST(CategoryLabels, JapaneseLabelsStackUprightBeforeTurning) {
    const std::vector<QString> prefectures(20, u" 東京都"_s);
    std::vector<QString> oneLatin = prefectures;
    // The plan is shared by all labels, so one label that cannot stack turns all twenty.
    oneLatin[7] = u" Tokyo"_s;
    const struct {
        const char* name;
        std::vector<QString> labels;
        double pitch;
        double maxHeight;
        bool stacked;
    } cases[] = {
        {"too long to lie level: stacked", prefectures, 26, 150, true},
        {"one Latin label among them turns them all", oneLatin, 26, 150, false},
        {"a band too low for the stack turns", prefectures, 26, 45, false},
        {"categories too narrow for the stack turn", prefectures, 15, 150, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Placed placed = placeAll(c.labels, 20 * c.pitch, c.maxHeight);
        ASSERT_FALSE(placed.labels.boxes.empty());
        // Stacked labels count as level, since they are not rotated.
        EXPECT_EQ(placed.plan.turn == CategoryTurn::Level, c.stacked);
        for (const TextBox& label : placed.labels.boxes) {
            if (c.stacked) {
                EXPECT_EQ(label.text, u" 東\n京\n都"_s);
                EXPECT_EQ(label.rotationDegrees, 0);
                // The widest stacked line " 東" is two units, or 14 px; three 15 px lines give 45
                // px.
                EXPECT_EQ(label.box.size(), QSizeF(14, 45));
                // The band starts at x 0, so category `row` is centred at (row + 0.5) * pitch.
                EXPECT_NEAR(label.box.center().x(), (label.row + 0.5) * c.pitch, 1e-9);
            } else {
                EXPECT_NE(label.rotationDegrees, 0);
            }
        }
    }
}

// The six labels differ only at their ends, so a plain cut at the end would make them look the
// same; each must keep its distinct ending and show U+2026, the horizontal ellipsis, where it was
// cut.
TEST(CategoryLabels, LabelsCutAlikeAreCutApart) {
    std::vector<QString> divisions;
    for (int i = 1; i <= 6; ++i) {
        divisions.push_back(u" Quarterly revenue of the consolidated company division %1"_s.arg(i));
    }
    // 60 px per category.
    const Placed placed = placeAll(divisions, 6 * 60, 150);
    ASSERT_EQ(placed.labels.boxes.size(), 6u);
    for (std::size_t i = 0; i < 6; ++i) {
        const QString& text = placed.labels.boxes[i].text;
        EXPECT_TRUE(text.endsWith(u"division %1"_s.arg(i + 1))) << text.toStdString();
        EXPECT_TRUE(text.contains(QChar(0x2026)));
    }
}

TEST(CategoryLabels, TurnedLabelsEndAtTheirCategoriesCentres) {
    const FakeTextMetrics metrics;
    CategoryTexts texts([](std::int64_t row) { return labelOf(row, 10); }, metrics);
    // Ten 70 px labels never lie level here. At 400 px the pitch is 40 px, enough to slant; at 250
    // px it is 25 px, below the 27 px slanting needs, so they stand upright.
    for (const double width : {400.0, 250.0}) {
        // The left limit of -100 lets the first slanted label lean past x 0.
        const CategoryBand band{0, width, -100, 0, 150, 0};
        const CategoryLabelPlan plan = planCategoryLabels(10, band, texts, metrics);
        ASSERT_NE(plan.turn, CategoryTurn::Level);
        const CategoryLabels labels = placeCategoryLabels(10, band, plan, texts, metrics);
        ASSERT_EQ(labels.boxes.size(), 10u);
        for (const TextBox& label : labels.boxes) {
            const QPolygonF corners = drawnCorners(label);
            // The end of the text, the line from its top right to its bottom right corner.
            const QPointF end = (corners[1] + corners[2]) / 2;
            // Category `row` has its centre at (row + 0.5) * width / 10.
            EXPECT_NEAR(end.x(), (label.row + 0.5) * width / 10, 1e-9);
            EXPECT_LT(corners[1].y(), corners[0].y());  // reads upward
            // The text runs up and to the right, or straight up when upright; the tolerance covers
            // equal x.
            EXPECT_GT(corners[1].x(), corners[0].x() - 1e-9);
        }
    }
}

TEST(CategoryLabels, SlantedLabelsAskForRoomOnTheLeft) {
    const FakeTextMetrics metrics;
    CategoryTexts texts([](std::int64_t row) { return labelOf(row, 20); }, metrics);
    const CategoryBand band{40, 740, 0, 0, 150, 200};
    const CategoryLabelPlan plan = planCategoryLabels(10, band, texts, metrics);
    EXPECT_EQ(plan.turn, CategoryTurn::Slanted);
    // A positive indent is how the plan asks for room on the left that the band does not give.
    EXPECT_GT(plan.indent, 0);
    // The band is rebuilt with its left edge moved right by the indent, which the caller is
    // expected to do before placing.
    const CategoryBand moved{40 + plan.indent, 740, 0, 0, 150, 0};
    const CategoryLabels labels = placeCategoryLabels(10, moved, plan, texts, metrics);
    ASSERT_EQ(labels.boxes.size(), 10u);
    EXPECT_EQ(labels.boxes[0].text, labelOf(0, 20));
    // With the indent applied, the first slanted label no longer reaches past the left limit of 0.
    EXPECT_GE(drawnCorners(labels.boxes[0]).boundingRect().left(), -1e-9);
}

}  // namespace
}  // namespace ChartLib
