/*
 * Checks the pie value structures against direct computation. RankedBits must count and find set
 * flags as a scan of every flag would. PieValues::scan must count only non-negative finite values,
 * turn them into cumulative end angles and rescale totals that overflow. Its labelled set,
 * largest-value ranking, widestIn and firstWhere are compared with brute-force answers.
 * PieValueScan is fed one series at a time before any settings are made, and it must finish to the
 * same PieValues as a scan of the finished model, also when it was fed out of order.
 */
#include "chartlib/values/pie_values.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <random>
#include <utility>
#include <vector>

#include "chartlib/values/pie_value_scan.h"
#include "chartlib/values/ranked_bits.h"
#include "random_pies.h"
#include "support/values_checks.h"
#include "test_models.h"

namespace ChartLib {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kMax = std::numeric_limits<double>::max();
constexpr double kLeast = std::numeric_limits<double>::denorm_min();

TEST(RankedBits, CountsAndFindsAsAScanOfEveryFlagWould) {
    std::mt19937 random(3);
    const struct {
        const char* name;
        int size;
        std::function<bool(int)> flag;
    } cases[] = {
        {"no flags", 0, [](int) { return true; }},
        {"all clear", 1000, [](int) { return false; }},
        {"all set", 1000, [](int) { return true; }},
        {"only the last, past a block", 4097, [](int i) { return i == 4096; }},
        {"only the first", 700, [](int i) { return i == 0; }},
        {"a run across blocks", 2000, [](int i) { return i >= 500 && i < 1500; }},
        {"every 97th", 5000, [](int i) { return i % 97 == 13; }},
        {"a random third", 3001, [&](int) { return random() % 3 == 0; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<bool> flags;
        // flags[i] is read back by index, so the test relies on of calling the predicate once for
        // each index in rising order; otherwise the random case would record a different pattern.
        const RankedBits bits = RankedBits::of(c.size, [&](int i) {
            flags.push_back(c.flag(i));
            return flags.back();
        });
        ASSERT_EQ(bits.size(), c.size);
        int before = 0;
        for (int i = 0; i < c.size; ++i) {
            ASSERT_EQ(bits.test(i), flags[std::size_t(i)]) << i;
            // countBefore(i) counts the set flags in [0, i); before is raised only after the
            // check, so flag i itself is left out.
            ASSERT_EQ(bits.countBefore(i), before) << i;
            before += flags[std::size_t(i)] ? 1 : 0;
        }
        EXPECT_EQ(bits.countBefore(c.size), before);
        // Past the end the count stays at the total, and below zero it is 0.
        EXPECT_EQ(bits.countBefore(c.size + 5), before);
        EXPECT_EQ(bits.countBefore(-3), 0);
        EXPECT_EQ(bits.count(), before);
        int next = c.size;
        // Walking down from size keeps next at the lowest set index at or above i, or at size when
        // none is set; i = -1 checks a start before the first flag.
        for (int i = c.size; i >= -1; --i) {
            if (i >= 0 && i < c.size && flags[std::size_t(i)]) {
                next = i;
            }
            ASSERT_EQ(bits.next(i), next) << i;
        }
        EXPECT_EQ(bits.next(c.size + 100), c.size);
    }
}

// The fixed seed makes every model built here the same for the same values.
ChartModel pieOf(const std::vector<std::optional<double>>& values) {
    std::mt19937 random(1);
    return testing::randomPieModel(random, values, 1.0);
}

TEST(PieValues, OnlyNonNegativeFiniteValuesCountAndTakeTheirShareOfTheCircle) {
    // Ends are cumulative: with values 1, 2, 1 the total is 4, so the series end at 360 * 1/4 =
    // 90, 360 * 3/4 = 270 and 360 degrees.
    const struct {
        const char* name;
        std::vector<std::optional<double>> values;
        std::vector<bool> counted;
        std::vector<double> ends;  // degrees
        double scale;
    } cases[] = {
        {"ordinary", {1, 2, 1}, {1, 1, 1}, {90, 270, 360}, 1},
        {"zero counts but takes no angle", {1, 0, 1}, {1, 1, 1}, {180, 180, 360}, 1},
        {"negative, NaN, infinite and empty do not count",
         {-1, 3, kNaN, kInf, -kInf, std::nullopt, 1},
         {0, 1, 0, 0, 0, 0, 1},
         {0, 270, 270, 270, 270, 270, 360},
         1},
        {"negative zero counts", {-0.0, 2}, {1, 1}, {0, 360}, 1},
        {"a total past the largest double is scaled down",
         {kMax, kMax},
         {1, 1},
         {180, 360},
         std::ldexp(1.0, -64)},
        {"a total so small that 360 / total overflows is scaled up",
         {kLeast, kLeast},
         {1, 1},
         {180, 360},
         std::ldexp(1.0, 64)},
        {"nothing counts", {-1, kNaN}, {0, 0}, {0, 0}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const PieValues pie = PieValues::scan(pieOf(c.values));
        ASSERT_EQ(pie.seriesCount(), int(c.values.size()));
        // scale is compared exactly, so the rescale must be exactly the power of two named in each
        // case.
        EXPECT_EQ(pie.scale(), c.scale);
        // A positive total is what makes the last series end at 360; when nothing counts, the
        // total is 0 and every end stays 0.
        EXPECT_EQ(pie.total() > 0, c.ends.back() == 360);
        EXPECT_TRUE(std::isfinite(pie.total()));
        for (int s = 0; s < pie.seriesCount(); ++s) {
            EXPECT_EQ(pie.counted().test(s), c.counted[std::size_t(s)]) << s;
            EXPECT_DOUBLE_EQ(pie.endDegrees(s), c.ends[std::size_t(s)]) << s;
        }
        EXPECT_EQ(pie.endDegrees(-1), 0);
    }
}

TEST(PieValues, AModelWithoutADataRowHasNoSeries) {
    ChartModel model;
    // Zero rows and five columns means no data row, so there are no series and nothing is
    // labelled.
    model.setChartData(DataArray(0, 5));
    const PieValues pie = PieValues::scan(model);
    EXPECT_EQ(pie.seriesCount(), 0);
    EXPECT_EQ(pie.total(), 0);
    EXPECT_EQ(pie.labelled().count(), 0);
}

TEST(PieValues, LabelledAreTheCountedSeriesAskingForTheirShareOutside) {
    ChartModel model = testing::pieModel({1, 2, 3, 4});  // all ask
    // Series 1 keeps only its value and not its share, and series 2 is placed nowhere, so only
    // series 0 and 3 stay labelled.
    model.setLabelComponent(1, LabelComponent::Value);
    model.setLabelLocation(2, LabelLocation::None);
    PieValues pie = PieValues::scan(model);
    EXPECT_EQ(pie.labelled().count(), 2);
    EXPECT_TRUE(pie.labelled().test(0));
    EXPECT_TRUE(pie.labelled().test(3));

    // Settings changed after the pass are seen once read again.
    model.setLabelComponent(1, LabelComponent::Value | LabelComponent::Percent);
    model.setLabelLocation(3, LabelLocation::None);
    // readLabelSettings re-reads the settings without a new values pass: series 1 now asks for its
    // share and series 3 asks for no place, which leaves series 0 and 1.
    pie.readLabelSettings(model);
    EXPECT_EQ(pie.labelled().count(), 2);
    EXPECT_TRUE(pie.labelled().test(0));
    EXPECT_TRUE(pie.labelled().test(1));

    // A series that does not count is never labelled.
    ChartModel uncountedModel = testing::pieModel({1, -1, kNaN, 2});  // all ask
    PieValues uncounted = PieValues::scan(uncountedModel);
    EXPECT_EQ(uncounted.labelled().count(), 2);
    EXPECT_FALSE(uncounted.labelled().test(1));
    uncountedModel.setLabelLocation(0, LabelLocation::None);
    uncounted.readLabelSettings(uncountedModel);
    // Dropping series 0 leaves only series 3 labelled, while the counted set, taken from the
    // values, stays at two.
    EXPECT_EQ(uncounted.labelled().count(), 1);
    EXPECT_TRUE(uncounted.labelled().test(3));
    EXPECT_EQ(uncounted.counted().count(), 2);
}

// The labelled series of the largest values, largest first and of equal values the earlier
// first: as a full sort of every labelled series would rank them, however the values come.
TEST(PieValues, LargestLabelledAreTheTopOfAFullRanking) {
    struct Case {
        const char* name;
        int count;
        std::function<double(int)> value;
    };
    // Enough that the kept ones are picked out of the candidates more than once.
    const int many = PieValues::kMaxRanked * 9 + 7;
    const Case cases[] = {
        {"fewer than are kept", 1000, [](int s) { return (s * 37) % 101; }},
        {"rising", many, [](int s) { return s; }},
        {"falling", many, [](int s) { return many - s; }},
        {"few values, many ties", many, [](int s) { return (s % 1000) * 13.0; }},
        {"some do not count", many, [](int s) { return s % 5 == 0 ? -1.0 : (s * 7919) % 4099; }},
        {"zeros of both signs", many, [](int s) { return s % 2 ? 0.0 : -0.0; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<double> values;
        for (int s = 0; s < c.count; ++s) {
            values.push_back(c.value(s));
        }
        // The reference keeps every series except 3, which asks for no label, whose value is at
        // least zero; -0.0 >= 0 holds, so negative zeros are kept and rank equal with positive
        // ones.
        std::vector<std::pair<double, int>> expected;
        for (int s = 0; s < c.count; ++s) {
            if (s != 3 && values[s] >= 0) {
                expected.emplace_back(values[s], s);
            }
        }
        // A stable sort on the value alone keeps equal values in series order, which is the tie
        // rule the ranking must follow; the list is then cut to kMaxRanked.
        std::ranges::stable_sort(expected,
                                 [](const auto& a, const auto& b) { return a.first > b.first; });
        expected.resize(std::min<std::size_t>(expected.size(), PieValues::kMaxRanked));
        // Ranked in the values pass, or read again after the settings changed.
        for (const bool readAgain : {false, true}) {
            SCOPED_TRACE(readAgain ? "read again" : "in the pass");
            ChartModel model = testing::pieModel(values);
            // In the pass, series 3 is set before scanning; when read again, it is set afterwards
            // and picked up by readLabelSettings. Both ways must rank alike.
            if (!readAgain) {
                model.setLabelLocation(3, LabelLocation::None);  // asks for no label
            }
            PieValues pie = PieValues::scan(model);
            if (readAgain) {
                model.setLabelLocation(3, LabelLocation::None);
                pie.readLabelSettings(model);
            }
            const std::vector<PieValues::Ranked> largest = ChartLib::testing::rankedLabels(pie);
            ASSERT_EQ(largest.size(), expected.size());
            for (std::size_t i = 0; i < expected.size(); ++i) {
                ASSERT_EQ(largest[i].series, expected[i].second) << i;
                ASSERT_EQ(largest[i].value, expected[i].first) << i;
            }
        }
    }
}

// A loader feeds the scan as it places the values, before any series settings are made; the
// finished scan is the pass over the model as it then stands, whatever the settings, and a scan
// fed wrongly is made again from the model.
TEST(PieValueScan, FinishesAsThePassOverTheModel) {
    std::mt19937 random(17);
    const auto values = testing::randomPieValues(random, 40000, {});
    const int count = int(values.size());
    const auto valueOf = [&](int s) { return values[std::size_t(s)].value_or(kNaN); };
    const auto inOrder = [&](PieValueScan& scan) {
        for (int s = 0; s < count; ++s) {
            scan.add(s, valueOf(s));
        }
    };
    // labelledShare and everySeriesAsks shape only the model's label settings, which are made
    // after the feeding. One series too many leaves the scan incomplete, while a scan made for
    // count + 1 and fed that many is complete even though the model has count series.
    const struct {
        const char* name;
        double labelledShare;
        bool everySeriesAsks;
        int scanCount;
        std::function<void(PieValueScan&)> feed;
        bool complete;
    } cases[] = {
        {"every series asks for its share", 0, true, count, inOrder, true},
        {"half of them ask", 0.5, false, count, inOrder, true},
        {"none asks", 0, false, count, inOrder, true},
        {"two series swapped", 0, true, count,
         [&](PieValueScan& scan) {
             for (int s = 0; s < count; ++s) {
                 const int fed = s == 7 ? 8 : s == 8 ? 7 : s;
                 scan.add(fed, valueOf(fed));
             }
         },
         false},
        {"the last series missing", 0, true, count,
         [&](PieValueScan& scan) {
             for (int s = 0; s + 1 < count; ++s) {
                 scan.add(s, valueOf(s));
             }
         },
         false},
        {"one series too many", 0, true, count,
         [&](PieValueScan& scan) {
             inOrder(scan);
             scan.add(count, 1);
         },
         false},
        {"made for another count", 0, true, count + 1,
         [&](PieValueScan& scan) {
             inOrder(scan);
             scan.add(count, 1);
         },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PieValueScan scan(c.scanCount);
        c.feed(scan);
        EXPECT_EQ(scan.complete(), c.complete);
        // The model is built after the scan is fed and draws from the same engine, so each case
        // gets different label settings over the same values.
        ChartModel model = testing::randomPieModel(random, values, c.labelledShare);
        if (c.everySeriesAsks) {
            model.setLabelLocation(SeriesRun(0, count), LabelLocation::Outside);
            model.setLabelComponent(SeriesRun(0, count), LabelComponent::Percent);
        }
        const PieValues expected = PieValues::scan(model);
        // This guards that the cases with series that ask do produce labelled series, so the
        // comparison below covers the labelled set.
        EXPECT_EQ(expected.labelled().count() > 0, c.labelledShare > 0 || c.everySeriesAsks);
        EXPECT_EQ(testing::pieValuesDifference(std::move(scan).finish(model), expected), "");
    }
}

// Whole values keep the running sums exact: the widest is the first of the largest values.
TEST(PieValues, WidestInIsTheFirstOfTheLargestValues) {
    std::mt19937 random(5);
    std::vector<std::optional<double>> values;
    for (int i = 0; i < 3000; ++i) {
        values.push_back(double(random() % 4));  // many equal spans, many zeros
    }
    const PieValues pie = PieValues::scan(pieOf(values));
    for (int trial = 0; trial < 2000; ++trial) {
        const int first = int(random() % 3000);
        // Half of them short: within a block or across one or two.
        const int span = trial % 2 ? 3 * WidestLeaves::kSeries : 3000 - first;
        const int last = first + int(random() % span);
        if (last >= 3000) {
            continue;
        }
        int expected = first;
        for (int s = first + 1; s <= last; ++s) {
            // The strict > keeps the earliest of equal maxima, and last is inclusive, matching
            // widestIn(first, last).
            if (*values[std::size_t(s)] > *values[std::size_t(expected)]) {
                expected = s;
            }
        }
        ASSERT_EQ(pie.widestIn(first, last), expected) << first << ".." << last;
    }
}

// Totals past the largest double, or near the smallest, have the sums made again at another
// scale; the widest stays the first of the largest summed values.
TEST(PieValues, WidestInHoldsAtAnyScale) {
    const struct {
        const char* name;
        std::vector<std::optional<double>> values;
    } cases[] = {
        {"past the largest double", {kMax / 2, kMax, -1.0, kMax / 4, 1.0, kMax}},
        {"near the smallest", {kLeast, 3 * kLeast, kNaN, 2 * kLeast, 0.0, 3 * kLeast}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::optional<double>> values;
        // The pattern is repeated whole until the list holds at least 4 * kSeries values.
        while (values.size() < 4 * WidestLeaves::kSeries) {  // across several blocks of the tree
            values.insert(values.end(), c.values.begin(), c.values.end());
        }
        const PieValues pie = PieValues::scan(pieOf(values));
        // Both patterns force a rescale, so widestIn is checked on summed values at a scale other
        // than 1.
        EXPECT_NE(pie.scale(), 1);
        const int count = pie.seriesCount();
        for (int first = 0; first < count; first += 7) {
            for (int last = first; last < count; last += 11) {
                int expected = first;
                for (int s = first + 1; s <= last; ++s) {
                    if (pie.summedValue(s) > pie.summedValue(expected)) {
                        expected = s;
                    }
                }
                ASSERT_EQ(pie.widestIn(first, last), expected) << first << ".." << last;
            }
        }
    }
}

TEST(PieValues, FirstWhereFindsWhereAStepPredicateTurnsTrue) {
    // A thousand equal values; the predicate s >= turn is false up to turn and true from there on.
    const PieValues pie = PieValues::scan(pieOf(std::vector<std::optional<double>>(1000, 1.0)));
    for (const int from : {-2, 0, 1, 17, 999}) {
        for (const int turn : {0, 1, 5, 300, 999, 1000}) {
            SCOPED_TRACE(::testing::Message() << from << " " << turn);
            int asked = 0;
            const int found = pie.firstWhere(from, [&](int s) {
                ++asked;
                return s >= turn;
            });
            // The answer is the first series at or after from, with from clamped to 0, where the
            // predicate holds: from -2 with turn 5 gives 5, from 17 with turn 1 gives 17, and from
            // 999 with turn 1000 gives 1000, one past the last series.
            EXPECT_EQ(found, std::max({from, turn, 0}));
            // With 1000 series the bound is 2 * 9 + 3 = 21 calls, since int(log2(1000)) is 9; that
            // is far fewer than the 1000 calls of a scan.
            EXPECT_LE(asked, 2 * int(std::log2(1000)) + 3);
        }
    }
}

}  // namespace
}  // namespace ChartLib
