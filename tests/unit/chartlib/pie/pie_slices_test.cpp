/*
 * Checks SliverMerger, which takes slice spans in series order and joins runs of narrow slices
 * into wider ones. Every finished slice must start where the one before it ended, have a positive
 * span, and all spans together must keep the input's total angle. mergeSlivers works directly on a
 * scanned PieValues, and its result must match, exactly, what the merger gives when fed every
 * counted series. A merged slice carries the series of its largest member and a member count.
 * pointOnCircle's angle convention is checked as well.
 */
#include "chartlib/pie/pie_slices.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <random>
#include <vector>

#include "chartlib/values/pie_values.h"
#include "random_pies.h"

namespace ChartLib {
namespace {

struct Case {
    const char* name;
    std::vector<double> spans;
    double minSpan;
    // The slice count is compared within 1 % of this value, not exactly.
    std::size_t expectedSlices;
};

std::vector<double> evenSpans(int count) {
    // count equal spans that add up to 360, e.g. 1000000 spans of 0.00036 degrees each.
    return std::vector<double>(static_cast<std::size_t>(count), 360.0 / count);
}

std::vector<double> sliversAroundWideSlices() {
    // Two spans of 179.5 sit at index 0 and index 500, with 499 and 498 slivers of 0.001 degrees
    // after them.
    std::vector<double> spans(1000, 0.001);  // 1 degree of slivers
    spans[0] = 179.5;
    spans[500] = 179.5;
    return spans;
}

TEST(SliverMerger, KeepsTheTotalAngleAndTilesItInOrder) {
    const Case cases[] = {
        {"wide slices stay", {90, 270}, 1, 2},
        {"one full slice", {360}, 1, 1},
        {"a million slivers", evenSpans(1000000), 0.3, 1200},
        {"slivers between wide slices", sliversAroundWideSlices(), 0.3, 6},
        {"zero spans take no angle", {0, 180, 0, 0, 180, 0}, 1, 2},
        {"nothing", {}, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SliverMerger merger(c.minSpan);
        for (std::size_t i = 0; i < c.spans.size(); ++i) {
            merger.add(static_cast<int>(i), c.spans[i]);
        }
        const std::vector<PieSlice> slices = merger.finish();
        // For a million spans with a minimum of 0.3, 360 / 0.3 gives 1200 slices, give or take 12.
        EXPECT_NEAR(slices.size(), c.expectedSlices, c.expectedSlices / 100.0);
        double next = 0;
        double total = 0;
        for (const PieSlice& slice : slices) {
            // Each slice must begin where the previous one ended, so the slices tile the angle
            // with no gaps or overlaps. Zero input spans must produce no slice of their own.
            EXPECT_NEAR(slice.startDegrees, next, 1e-9);
            EXPECT_GT(slice.spanDegrees, 0);
            next = slice.startDegrees + slice.spanDegrees;
            total += slice.spanDegrees;
        }
        // The total must survive up to a million additions with only 1e-6 degrees of drift.
        EXPECT_NEAR(total, std::accumulate(c.spans.begin(), c.spans.end(), 0.0), 1e-6);
        // An upper bound on the slice count, e.g. at a minimum of 1 degree at most 721 slices.
        EXPECT_LE(slices.size(), std::size_t(2 * 360 / c.minSpan + 1));
    }
}

TEST(SliverMerger, MergedSliceShowsItsLargestMember) {
    SliverMerger merger(1.0);
    // 0.2 + 0.5 + 0.4 = 1.1 reaches the 1-degree minimum, so the first three spans become one
    // slice. That slice is shown as series 1, the largest member at 0.5. The 358.9 span stays a
    // slice of its own.
    merger.add(0, 0.2);
    merger.add(1, 0.5);
    merger.add(2, 0.4);
    merger.add(3, 358.9);
    const auto slices = merger.finish();
    ASSERT_EQ(slices.size(), 2u);
    EXPECT_EQ(slices[0].series, 1);
    EXPECT_EQ(slices[0].members, 3);
    EXPECT_NEAR(slices[0].spanDegrees, 1.1, 1e-12);
    EXPECT_EQ(slices[1].series, 3);
}

// What the merger gives when fed every counted slice: the reference for mergeSlivers.
std::vector<PieSlice> mergeEverySlice(const PieValues& values, double minSpan) {
    SliverMerger merger(minSpan);
    for (int series = 0; series < values.seriesCount(); ++series) {
        if (values.counted().test(series)) {
            // Only counted series are fed in, each by its end angle and summed value, in series
            // order.
            merger.addEndingAt(series, values.endDegrees(series), values.summedValue(series));
        }
    }
    return merger.finish();
}

TEST(MergeSlivers, GivesWhatTheMergerGivesFedEverySlice) {
    const struct {
        const char* name;
        int count;
        testing::PieValueMix mix;
    } cases[] = {
        {"a few ordinary slices", 12, {}},
        {"zeros, negatives and NaN", 3000, {0.2, 0.2, 0.2, 0.1, 0.1}},
        {"mostly slivers", 20000, {0.01, 0.01, 0.01, 0.01, 0.95}},
        {"only slivers and zeros", 50000, {0.3, 0, 0, 0, 0.7}},
        {"nothing counts", 500, {0, 0.5, 0.5, 0, 0}},
    };
    // A fixed seed keeps the random pies the same on every run.
    std::mt19937 random(11);
    for (const auto& c : cases) {
        const auto values = testing::randomPieValues(random, c.count, c.mix);
        const PieValues pie = PieValues::scan(testing::randomPieModel(random, values, 0));
        // The minimum spans run from the whole circle down to zero.
        for (const double minSpan : {360.0, 5.0, 0.26, 0.01, 1e-6, 0.0}) {
            SCOPED_TRACE(::testing::Message() << c.name << ", min span " << minSpan);
            const std::vector<PieSlice> expected = mergeEverySlice(pie, minSpan);
            const std::vector<PieSlice> merged = mergeSlivers(pie, minSpan);
            ASSERT_EQ(merged.size(), expected.size());
            for (std::size_t i = 0; i < merged.size(); ++i) {
                SCOPED_TRACE(i);
                // The angles are compared for exact equality, so mergeSlivers must reach the same
                // doubles as the merger, not just close ones.
                EXPECT_EQ(merged[i].startDegrees, expected[i].startDegrees);
                EXPECT_EQ(merged[i].spanDegrees, expected[i].spanDegrees);
                EXPECT_EQ(merged[i].series, expected[i].series);
                EXPECT_EQ(merged[i].members, expected[i].members);
            }
        }
    }
}

TEST(PointOnCircle, ZeroIsTwelveOClockAndAnglesGoClockwise) {
    const QPointF center(100, 100);
    const struct {
        double degrees;
        QPointF expected;
    } cases[] = {{0, {100, 50}}, {90, {150, 100}}, {180, {100, 150}}, {270, {50, 100}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.degrees);
        // Angle 0 gives (100, 50), above the centre because y grows downward. 90 degrees gives the
        // point to the right of the centre, so angles go clockwise.
        const QPointF point = pointOnCircle(center, 50, c.degrees);
        EXPECT_NEAR(point.x(), c.expected.x(), 1e-9);
        EXPECT_NEAR(point.y(), c.expected.y(), 1e-9);
    }
}

}  // namespace
}  // namespace ChartLib
