/*
 * Checks that PieRanks gives each series the rank that a stable descending sort of its pie values
 * would give. Values PieValues::isSlice rejects, and series numbers out of range, must rank 0.
 * rankedCount must count the ranked slices, and ranks must be recounted when a model with a later
 * revision comes in. orderedRanks builds the expected ranks without using PieRanks.
 */
#include "chartlib/interaction/pie_ranks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <numeric>
#include <random>
#include <vector>

#include "chartlib/values/pie_values.h"
#include "test_models.h"

namespace ChartLib {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kMax = std::numeric_limits<double>::max();
constexpr double kLeast = std::numeric_limits<double>::denorm_min();

// The ranks one stable ordering of the slices gives: largest first, equal values in series
// order, 0 for a value that is no slice.
std::vector<int> orderedRanks(const std::vector<double>& values) {
    std::vector<int> slices;
    for (int s = 0; s < static_cast<int>(values.size()); ++s) {
        if (PieValues::isSlice(values[static_cast<std::size_t>(s)])) {
            slices.push_back(s);
        }
    }
    // std::stable_sort with a strict greater-than keeps equal values in series order, including 0
    // and -0.0, which compare equal, so ties rank by series number.
    std::stable_sort(slices.begin(), slices.end(), [&](int a, int b) {
        return values[static_cast<std::size_t>(a)] > values[static_cast<std::size_t>(b)];
    });
    std::vector<int> ranks(values.size(), 0);
    for (std::size_t place = 0; place < slices.size(); ++place) {
        ranks[static_cast<std::size_t>(slices[place])] = static_cast<int>(place + 1);
    }
    return ranks;
}

std::vector<double> manyTies(int count) {
    // The fixed seed gives the same 120,000 values on every run.
    std::mt19937 random(5);
    std::vector<double> values(static_cast<std::size_t>(count));
    for (double& value : values) {
        const auto pick = random() % 40;
        // Picks 3 to 39 fold into pick % 7, so most values are one of the seven multiples 0 to
        // 6e300 and ties are many; the rest are NaN, -3 or the largest double.
        value = pick == 0 ? kNaN : pick == 1 ? -3 : pick == 2 ? kMax : double(pick % 7) * 1e300;
    }
    return values;
}

TEST(PieRanks, RankAsOneStableOrderingOfTheSlices) {
    const struct {
        const char* name;
        std::vector<double> values;
        std::vector<int> asked;  // every series when empty
    } cases[] = {
        {"distinct", {3, 1, 4, 1.5, 9, 2.6}, {}},
        {"ties in series order", {20, 50, 20, 30, 20, 50}, {}},
        {"every value equal", std::vector<double>(9, 7), {}},
        {"no slices: NaN, negatives, infinities", {kNaN, -1, kInf, -kInf, -kMax}, {}},
        {"NaN and negatives among slices", {5, kNaN, 5, -5, 0, kInf, 2, -0.0, kNaN}, {}},
        {"zero and minus zero tie", {0, -0.0, 0, 1e-300, kLeast}, {}},
        {"the largest doubles", {kMax, 1, kMax, kMax / 2, kMax, 0}, {}},
        {"a single slice", {42}, {}},
        {"many slices and ties", manyTies(120000), {0, 1, 2, 999, 60000, 119998, 119999}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ChartModel model = testing::pieModel(c.values);
        const PieValues values = PieValues::scan(model);
        const std::vector<int> expected = orderedRanks(c.values);
        std::vector<int> asked = c.asked;
        // An empty asked list means every series is checked; the large case checks only seven,
        // among them both ends and the middle.
        if (asked.empty()) {
            asked.resize(c.values.size());
            std::iota(asked.begin(), asked.end(), 0);
        }
        PieRanks ranks;
        for (const int s : asked) {
            EXPECT_EQ(ranks.rankOf(model, values, s), expected[static_cast<std::size_t>(s)])
                << "series " << s;
        }
        EXPECT_EQ(ranks.rankedCount(values),
                  std::count_if(expected.begin(), expected.end(), [](int r) { return r > 0; }));
        EXPECT_EQ(ranks.rankOf(model, values, -1), 0);
        // Series -1 and the series one past the last are out of range and must rank 0.
        EXPECT_EQ(ranks.rankOf(model, values, static_cast<int>(c.values.size())), 0);
    }
}

TEST(PieRanks, CountedAgainWhenTheValuesChange) {
    ChartModel model = testing::pieModel({1, 2, 3});
    PieRanks ranks;
    // 1 is the smallest of 1, 2 and 3, so it ranks third.
    EXPECT_EQ(ranks.rankOf(model, PieValues::scan(model), 0), 3);
    model = testing::pieModel({9, 2, 3});
    model.setShowLegend(false);  // a revision past the first model's
    // With the values now 9, 2, 3 the same PieRanks must answer 1, which an ordering kept from the
    // first model would not give.
    EXPECT_EQ(ranks.rankOf(model, PieValues::scan(model), 0), 1);
}

}  // namespace
}  // namespace ChartLib
