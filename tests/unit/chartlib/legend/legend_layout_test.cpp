/*
 * Checks placeLegend, which lays out swatch-and-label entries in a free rect with the legend no
 * wider than a given limit, using fake text metrics. Entries come from LegendSource callbacks,
 * whose label reads are counted to bound how many labels get read beyond those shown. Cases vary
 * the entry count, free area and first shown entry. For each, the test checks the entries shown,
 * the count left out, the column count, the more or position line, and that all boxes fit the
 * frame without overlap with the rest left of it.
 */
#include "chartlib/legend/legend_layout.h"
#include "chartlib/text/text_fit.h"

#include <gtest/gtest.h>

#include <set>

#include "fake_text_metrics.h"

namespace ChartLib {
namespace {

using testing::FakeTextMetrics;

struct Case {
    const char* name;
    int entries;
    QRectF free;
    int expectedShown;
    int expectedLeftOut;
    int expectedColumns = 1;
    int firstEntry = 0;
};

TEST(PlaceLegend, ListsWhatFitsAndCountsTheRest) {
    // Lines are 17 px (15 + 2) with 4 px padding above and below; columns of " Series N"
    // are 19 + 70 (or 77) + 4 px wide, and the legend at most 280 px.
    const Case cases[] = {
        {"none", 0, {0, 0, 700, 500}, 0, 0},
        {"two series", 2, {0, 0, 700, 500}, 2, 0},
        {"exactly full", 10, {0, 0, 700, 178}, 10, 0},
        {"a second column", 11, {0, 0, 700, 178}, 11, 0, 2},
        {"three columns, then a count", 40, {0, 0, 700, 178}, 29, 11, 3},
        {"a hundred thousand records", 100000, {0, 0, 700, 500}, 83, 99917, 3},
        {"scrolled down", 100, {0, 0, 700, 500}, 81, 19, 3, 15},
        {"scrolled to the end", 100, {0, 0, 700, 500}, 5, 95, 1, 95},
        {"room for one line: columns of one", 5, {0, 0, 700, 30}, 2, 3, 2},
        {"no room at all", 5, {0, 0, 700, 10}, 0, 0},
        {"too narrow", 5, {0, 0, 30, 500}, 0, 0},
    };
    const FakeTextMetrics metrics;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Counts calls to the label callback for the read bound below.
        int reads = 0;
        const LegendSource source{c.entries,
                                  [&](int i) {
                                      ++reads;
                                      return QStringLiteral(" Series %1").arg(i + 1);
                                  },
                                  [](int) {
                                      return Fill{QColor(Qt::red), true, -1, QColor()};
                                  },
                                  c.firstEntry};
        // In 178 px, 10 lines of 17 px plus 4 px padding above and below fill the height exactly
        // (170 + 8), so an eleventh entry needs a second column.
        const LegendPlacement placed = placeLegend(c.free, 280, source, metrics);
        const LegendGeometry& legend = placed.legend;
        EXPECT_EQ(int(legend.swatches.size()), c.expectedShown);
        EXPECT_EQ(int(legend.labels.size()), c.expectedShown);
        EXPECT_EQ(legend.leftOut, c.expectedLeftOut);
        // Labels are read for the columns shown, and for at most one column more (twice over
        // when a scrolled legend makes room for its position line).
        EXPECT_LE(reads,
                  (c.firstEntry > 0 ? 2 : 1) * (c.expectedShown + int(c.free.height() / 17) + 1));
        std::set<double> columns;
        for (std::size_t i = 0; i < legend.labels.size(); ++i) {
            // Shown entries are consecutive from firstEntry, in order.
            EXPECT_EQ(legend.labels[i].series, c.firstEntry + int(i));
            EXPECT_EQ(legend.labels[i].text,
                      QStringLiteral(" Series %1").arg(c.firstEntry + i + 1));
            columns.insert(legend.labels[i].box.left());
        }
        if (c.expectedShown > 0) {
            EXPECT_EQ(int(columns.size()), c.expectedColumns);
        }
        // after counts the entries past the last one shown.
        const int after = c.entries - c.firstEntry - c.expectedShown;
        // A scrolled legend shows the shown range and total; otherwise a line counts the entries
        // after. Either line appears only when the frame is nonempty.
        if (c.firstEntry > 0 && !legend.frame.isEmpty()) {
            EXPECT_EQ(legend.more.text,
                      positionText(c.firstEntry + 1, c.firstEntry + c.expectedShown, c.entries));
        } else if (after > 0 && !legend.frame.isEmpty()) {
            EXPECT_EQ(legend.more.text, moreText(after));
        } else {
            EXPECT_TRUE(legend.more.text.isEmpty());
        }
        if (legend.frame.isEmpty()) {
            // When no legend is placed, the whole free rect is left as the rest.
            EXPECT_EQ(placed.rest, c.free);
            continue;
        }
        EXPECT_TRUE(c.free.contains(legend.frame));
        EXPECT_LE(placed.rest.right(), legend.frame.left());
        EXPECT_LE(legend.frame.width(), 280);
        std::vector<QRectF> boxes;
        for (std::size_t i = 0; i < legend.labels.size(); ++i) {
            boxes.push_back(legend.swatches[i].rect);
            boxes.push_back(legend.labels[i].box);
        }
        if (!legend.more.text.isEmpty()) {
            boxes.push_back(legend.more.box);
        }
        // Every box is compared with every later one, so each pair is checked once.
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            EXPECT_TRUE(legend.frame.contains(boxes[i])) << "box " << i;
            for (std::size_t j = i + 1; j < boxes.size(); ++j) {
                EXPECT_FALSE(boxes[i].intersects(boxes[j])) << "boxes " << i << ", " << j;
            }
        }
    }
}

TEST(PlaceLegend, LongLabelsAreElidedToTheLegendWidth) {
    const FakeTextMetrics metrics;
    const LegendSource source{1, [](int) { return QString(200, QChar(u'x')); },
                              [](int) {
                                  return Fill{QColor(Qt::red), true, -1, QColor()};
                              }};
    // A 200-character label in a legend limited to 200 px must end in an ellipsis and fit its box
    // as measured by the same metrics.
    const LegendPlacement placed = placeLegend({0, 0, 500, 300}, 200, source, metrics);
    ASSERT_EQ(placed.legend.labels.size(), 1u);
    const TextBox& label = placed.legend.labels[0];
    EXPECT_TRUE(label.text.endsWith(QChar(0x2026)));
    EXPECT_LE(metrics.width(label.text), label.box.width());
    EXPECT_LE(placed.legend.frame.width(), 200);
}

}  // namespace
}  // namespace ChartLib
