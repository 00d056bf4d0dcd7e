/*
 * Finds a series' smallest and largest finite value over a row range. Rows outside whole blocks
 * are read one by one, while a whole block offers its envelope's low and high as a candidate
 * spanning its rows. finish() turns a winning block into the first row in it that holds that
 * value. Offers arrive in row order and only a strictly better value replaces the best, so a tie
 * keeps the earliest row.
 */
#include "chartlib/interaction/series_extremes.h"

#include <algorithm>
#include <cmath>

#include "chartlib/model/chart_model.h"
#include "chartlib/values/bar_values.h"

namespace ChartLib {

namespace {

// The extremes found so far; a candidate may be a whole block whose row is found at the end.
class ExtremeSearch {
public:
    ExtremeSearch(const ChartModel& model, int series) : model_(model), series_(series) {}

    void readRows(std::int64_t begin, std::int64_t end) {
        for (std::int64_t row = begin; row < end; ++row) {
            const auto value = model_.value(static_cast<int>(row), series_);
            if (value && std::isfinite(*value)) {
                offer(smallest_, *value, row, -1, std::less<>());
                offer(largest_, *value, row, -1, std::greater<>());
            }
        }
    }

    void readBlock(const ColumnEnvelope& envelope, std::int64_t begin, std::int64_t end) {
        if (!envelope.empty()) {
            offer(smallest_, envelope.low, begin, end, std::less<>());
            offer(largest_, envelope.high, begin, end, std::greater<>());
        }
    }

    SeriesExtremes finish() { return {resolve(smallest_), resolve(largest_)}; }

private:
    struct Candidate {
        double value = 0;
        std::int64_t begin = -1;
        std::int64_t end = -1;  // -1: `begin` is the row itself
    };

    template <class Better>
    static void offer(Candidate& best, double value, std::int64_t begin, std::int64_t end,
                      Better better) {
        // begin < 0 marks that there is no candidate yet, so the first offer always wins.
        if (best.begin < 0 || better(value, best.value)) {
            best = {value, begin, end};
        }
    }

    RowValue resolve(const Candidate& found) const {
        // A single row, or nothing found (begin -1, which reads as row -1).
        if (found.begin < 0 || found.end < 0) {
            return {found.value, found.begin};
        }
        for (std::int64_t row = found.begin; row < found.end; ++row) {
            // Compares an optional with a double: an empty cell never matches.
            if (model_.value(static_cast<int>(row), series_) == found.value) {
                return {found.value, row};
            }
        }
        // If no row holds the envelope's value exactly, the block's first row stands for it.
        return {found.value, found.begin};
    }

    const ChartModel& model_;
    int series_;
    Candidate smallest_;
    Candidate largest_;
};

}  // namespace

SeriesExtremes extremesIn(const ChartModel& model, const BarValues& values, int series,
                          std::int64_t first, std::int64_t last) {
    // Clamps the range to the model's rows. A range left empty reads no row and gives row -1 for
    // both.
    first = std::max<std::int64_t>(first, 0);
    last = std::min<std::int64_t>(last, model.rowCount() - 1);
    ExtremeSearch search(model, series);
    const auto index = static_cast<std::size_t>(series);
    if (series < 0 || index >= values.series.size()) {
        search.readRows(first, last + 1);
        return search.finish();
    }
    const BlockEnvelopes& blocks = values.series[index];
    const std::int64_t size = blocks.blockSize();
    // Whole blocks run from the first boundary at or after `first` to the last boundary at or
    // before last + 1. With size 100 and rows 150 to 420, blocks 2 and 3 cover rows 200 to 399,
    // and rows 150 to 199 and 400 to 420 are read singly.
    const std::int64_t firstWhole = (first + size - 1) / size;
    const std::int64_t endWhole = (last + 1) / size;
    // No whole block lies in the range, so every row is read.
    if (firstWhole >= endWhole) {
        search.readRows(first, last + 1);
        return search.finish();
    }
    search.readRows(first, firstWhole * size);
    for (std::int64_t block = firstWhole; block < endWhole; ++block) {
        search.readBlock(blocks.blocks()[static_cast<std::size_t>(block)], block * size,
                         (block + 1) * size);
    }
    search.readRows(endWhole * size, last + 1);
    return search.finish();
}

}  // namespace ChartLib
