/*
 * Compares two computed value sets, pie or bar, and describes the first mismatch as one line, or
 * returns an empty string when they agree. FirstDifference records only the first failed
 * comparison together with its values. Each chain of checks stops once one fails, so the text
 * names the earliest difference in checking order. Summary counts come first, then per-series
 * data, then ranked labels, and then sampled range queries.
 */
#include "support/values_checks.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <sstream>

#include "chartlib/values/view_range.h"

namespace ChartLib::testing {

namespace {

// Collects the first difference found, named.
class FirstDifference {
public:
    template <class T>
    bool same(const T& actual, const T& expected, const std::string& what) {
        // Once a difference is held, later calls record nothing and return false, which ends any
        // chain.
        if (found_.empty() && !(actual == expected)) {
            std::ostringstream line;
            // T must be printable with the << operator.
            line << what << ": " << actual << " against " << expected;
            found_ = line.str();
        }
        return found_.empty();
    }
    std::string found() const { return found_; }

private:
    std::string found_;
};

std::string at(const char* what, std::size_t index) {
    return std::string(what) + " " + std::to_string(index);
}

}  // namespace

std::vector<RankedValue> rankedLabels(const PieValues& values) {
    std::vector<RankedValue> ranked;
    LargestFirst reader = values.largestLabelled();
    // Drains the reader until it returns nullopt.
    while (const std::optional<RankedValue> next = reader.next()) {
        ranked.push_back(*next);
    }
    return ranked;
}

std::string pieValuesDifference(const PieValues& actual, const PieValues& expected) {
    FirstDifference diff;
    // Counts are compared first, so the loop below may index both sets up to the expected count.
    if (!diff.same(actual.seriesCount(), expected.seriesCount(), "series") ||
        !diff.same(actual.total(), expected.total(), "total") ||
        !diff.same(actual.scale(), expected.scale(), "scale") ||
        !diff.same(actual.labelled().count(), expected.labelled().count(), "labelled")) {
        return diff.found();
    }
    const int count = expected.seriesCount();
    for (int s = 0; s < count; ++s) {
        const auto i = static_cast<std::size_t>(s);
        if (!diff.same(actual.counted().test(s), expected.counted().test(s), at("counted", i)) ||
            !diff.same(actual.labelled().test(s), expected.labelled().test(s), at("labelled", i)) ||
            !diff.same(actual.endDegrees(s), expected.endDegrees(s), at("end of", i))) {
            return diff.found();
        }
    }
    const std::vector<RankedValue> largest = rankedLabels(actual);
    const std::vector<RankedValue> expectedLargest = rankedLabels(expected);
    if (!diff.same(largest.size(), expectedLargest.size(), "ranked labels")) {
        return diff.found();
    }
    for (std::size_t i = 0; i < largest.size(); ++i) {
        // Only the order of series is compared, not the values they are ranked by.
        if (!diff.same(largest[i].series, expectedLargest[i].series, at("ranked", i))) {
            return diff.found();
        }
    }
    // Samples widestIn over pairs: first moves in steps of count/64 (at least 1), and last moves
    // from first in steps of that plus 3. For 10 series, first runs 0 to 9 and last takes first,
    // first+4 and first+8.
    const int step = std::max(1, count / 64);
    for (int first = 0; first < count; first += step) {
        for (int last = first; last < count; last += step + 3) {
            if (!diff.same(actual.widestIn(first, last), expected.widestIn(first, last),
                           at("widest from", static_cast<std::size_t>(first)))) {
                return diff.found();
            }
        }
    }
    return {};
}

std::string barValuesDifference(const ChartModel& model, const BarValues& actual,
                                const BarValues& expected) {
    FirstDifference diff;
    if (!diff.same(actual.range.low, expected.range.low, "low") ||
        !diff.same(actual.range.high, expected.range.high, "high") ||
        !diff.same(actual.series.size(), expected.series.size(), "series")) {
        return diff.found();
    }
    for (std::size_t s = 0; s < expected.series.size(); ++s) {
        const auto blocks = actual.series[s].blocks();
        const auto expectedBlocks = expected.series[s].blocks();
        // The block counts must match before entries are indexed by b.
        if (!diff.same(blocks.size(), expectedBlocks.size(), at("blocks of", s)) ||
            !diff.same(actual.series[s].blockSize(), expected.series[s].blockSize(),
                       at("block size of", s))) {
            return diff.found();
        }
        for (std::size_t b = 0; b < blocks.size(); ++b) {
            if (!diff.same(blocks[b].low, expectedBlocks[b].low, at("block low", b)) ||
                !diff.same(blocks[b].high, expectedBlocks[b].high, at("block high", b)) ||
                !diff.same(blocks[b].source, expectedBlocks[b].source, at("block source", b))) {
                return diff.found();
            }
        }
    }
    const std::int64_t rows = model.rowCount();
    // Views are sampled the same way. For 100 rows, step is 6, first runs 0, 6 up to 96, and last
    // moves from first in steps of 7; every view's low and high must match.
    const std::int64_t step = std::max<std::int64_t>(1, rows / 16);
    for (std::int64_t first = 0; first < rows; first += step) {
        for (std::int64_t last = first; last < rows; last += step + 1) {
            const ViewRange view{first, last};
            // Each view's range comes from barValueRangeOf, given the model and each value set in
            // turn.
            const ValueRange range = barValueRangeOf(model, actual, view);
            const ValueRange expectedRange = barValueRangeOf(model, expected, view);
            if (!diff.same(range.low, expectedRange.low, at("view low from", first)) ||
                !diff.same(range.high, expectedRange.high, at("view high from", first))) {
                return diff.found();
            }
        }
    }
    return {};
}

}  // namespace ChartLib::testing
