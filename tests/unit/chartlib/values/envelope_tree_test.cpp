#include "chartlib/values/envelope_tree.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "chartlib/model/chart_model.h"
#include "chartlib/values/bar_values.h"

namespace ChartLib {
namespace {

using Values = std::vector<std::optional<double>>;

Values someValues(std::int64_t count) {
    std::mt19937 random(3);
    std::uniform_real_distribution<double> value(-1000, 1000);
    Values values;
    for (std::int64_t i = 0; i < count; ++i) {
        const unsigned kind = random() % 8;
        values.push_back(kind == 0   ? std::nullopt
                         : kind == 1 ? std::optional(std::numeric_limits<double>::quiet_NaN())
                                     : std::optional(value(random)));
    }
    return values;
}

// Every run [begin, end) of a sequence cut into blocks of 4 (the last one short) answers what a
// scan of the run gives, reading fewer than two blocks' worth of items again.
TEST(EnvelopeTree, EveryRunAnswersAsAScanReadingLessThanTwoBlocks) {
    constexpr std::int64_t kCount = 37;
    constexpr std::int64_t kBlock = 4;
    const Values values = someValues(kCount);
    const auto valueAt = [&](std::int64_t i) { return values[static_cast<std::size_t>(i)]; };
    const BlockEnvelopes blocks = BlockEnvelopes::scan(kCount, kBlock, 0, valueAt);
    const EnvelopeTree extremes(kCount, kBlock, blocks.blocks());
    for (std::int64_t begin = 0; begin < kCount; ++begin) {
        for (std::int64_t end = begin + 1; end <= kCount; ++end) {
            std::int64_t read = 0;
            const ColumnEnvelope found =
                extremes.of(begin, end, [&](std::int64_t b, std::int64_t e) {
                    read += e - b;
                    return envelopeOf(b, e, 0, valueAt);
                });
            const ColumnEnvelope scanned = envelopeOf(begin, end, 0, valueAt);
            SCOPED_TRACE(std::to_string(begin) + ".." + std::to_string(end));
            EXPECT_EQ(found.empty(), scanned.empty());
            if (!scanned.empty()) {
                EXPECT_EQ(found.low, scanned.low);
                EXPECT_EQ(found.high, scanned.high);
            }
            EXPECT_LT(read, 2 * kBlock);
        }
    }
}

// A model of `rows` rows whose values are all empty but `low` at row `lowRow` and `high` at
// row `highRow`, in the last of `series` series.
ChartModel twoValueModel(int rows, int series, int lowRow, double low, int highRow, double high) {
    DataArray data(rows + 1, series + 1);  // row 0: the series' labels
    for (int row = 1; row <= rows; ++row) {
        data.setText(row, 0, u" r");
    }
    data.setNumber(lowRow + 1, series, low);
    data.setNumber(highRow + 1, series, high);
    ChartModel model;
    model.setChartData(std::move(data));
    return model;
}

struct ViewCase {
    std::string name;
    int series;
    ViewRange view;
    ValueRange expected;
};

// 40,000 rows make blocks of 3 rows; -50 lies at row 1,000 and 70 at row 30,001.
TEST(BarValueRangeOf, FitsTheCategoriesInViewAndTakesInZero) {
    const ViewCase cases[] = {
        {"every category", 2, {0, 39999}, {-50, 70}},
        {"both values", 2, {1000, 30001}, {-50, 70}},
        {"the low one alone, at the view's first category", 2, {1000, 20000}, {-50, 0}},
        {"the high one alone, at the view's last category", 2, {20000, 30001}, {0, 70}},
        {"neither", 2, {1001, 30000}, {0, 0}},
        {"one category", 2, {30001, 30001}, {0, 70}},
        {"many series share one tree", 12, {999, 1001}, {-50, 0}},
        // Moved inside whole: categories 28,999..39,999.
        {"a view beyond the categories is moved inside them", 2, {39000, 50000}, {0, 70}},
    };
    for (const ViewCase& c : cases) {
        SCOPED_TRACE(c.name);
        const ChartModel model = twoValueModel(40000, c.series, 1000, -50, 30001, 70);
        const BarValues values = scanBarValues(model);
        const ValueRange range =
            barValueRangeOf(model, values, clampedRange(c.view, model.rowCount()));
        EXPECT_EQ(range.low, c.expected.low);
        EXPECT_EQ(range.high, c.expected.high);
    }
}

}  // namespace
}  // namespace ChartLib
