/*
 * Computes a bar chart's value range once per data, plus a tree that gives the range of any view.
 * The block envelopes of up to kMaxLayeredSeries series are joined block by block; when there are
 * none, the rows are read directly. An EnvelopeTree is built over the resulting category blocks,
 * and the whole-data range is cached. Series blocks are matched by index, so each must use
 * barBlockSize of the model's row count.
 */
#include "chartlib/values/bar_values.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "chartlib/model/chart_model.h"

namespace ChartLib {

namespace {

// Caps the blocks per series, so block memory and tree size stay bounded however many rows there
// are.
constexpr std::int64_t kMaxBlocksPerSeries = 16384;

// An empty envelope (no finite value) leaves the default ValueRange as it is; otherwise both ends
// are widened to take in the envelope.
ValueRange withZero(const ColumnEnvelope& envelope) {
    ValueRange range;
    if (!envelope.empty()) {
        range.low = std::min(range.low, envelope.low);
        range.high = std::max(range.high, envelope.high);
    }
    return range;
}

// The low and high of every series' values in data rows [begin, end), in one plain loop: a pie's
// table makes this a million series of one row. Its source stays -1, since only ranges are
// asked of it.
ColumnEnvelope rowsEnvelope(const ChartModel& model, std::int64_t begin, std::int64_t end) {
    ColumnEnvelope envelope;
    for (int series = 0; series < model.seriesCount(); ++series) {
        for (std::int64_t row = begin; row < end; ++row) {
            const std::optional<double> value = model.value(static_cast<int>(row), series);
            if (value && std::isfinite(*value)) {
                envelope.low = std::min(envelope.low, *value);
                envelope.high = std::max(envelope.high, *value);
            }
        }
    }
    return envelope;
}

// Block k of every series joined: from the series' blocks where they were kept, else read.
HugePageVector<ColumnEnvelope> categoryBlocks(const ChartModel& model, const BarValues& values,
                                              std::int64_t blockSize) {
    const std::int64_t rows = model.rowCount();
    HugePageVector<ColumnEnvelope> blocks(
        static_cast<std::size_t>((rows + blockSize - 1) / blockSize));
    for (std::size_t block = 0; block < blocks.size(); ++block) {
        // With no per-series blocks, as when there are more than kMaxLayeredSeries series, each
        // block's rows are read across all series.
        if (values.series.empty()) {
            const auto first = static_cast<std::int64_t>(block) * blockSize;
            blocks[block] = rowsEnvelope(model, first, std::min(rows, first + blockSize));
        }
        for (const BlockEnvelopes& series : values.series) {
            joinEnvelope(blocks[block], series.blocks()[block]);
        }
    }
    return blocks;
}

}  // namespace

std::int64_t barBlockSize(std::int64_t rows) {
    // Ceiling of rows / 16384, at least 1: 1,000,000 rows give 62, so 16,130 blocks; 0 to 16,384
    // rows give 1.
    return std::max<std::int64_t>(1, (rows + kMaxBlocksPerSeries - 1) / kMaxBlocksPerSeries);
}

BarValues scanBarValues(const ChartModel& model) {
    const int rows = model.rowCount();
    const int seriesCount = model.seriesCount();
    const std::int64_t blockSize = barBlockSize(rows);
    std::vector<BlockEnvelopes> series;
    // Beyond kMaxLayeredSeries no series blocks are kept, and categoryBlocks then reads the rows
    // itself.
    if (seriesCount <= kMaxLayeredSeries) {
        for (int s = 0; s < seriesCount; ++s) {
            series.push_back(BlockEnvelopes::scan(rows, blockSize, s, [&](std::int64_t row) {
                return model.value(static_cast<int>(row), s);
            }));
        }
    }
    return barValuesOf(model, std::move(series));
}

BarValues barValuesOf(const ChartModel& model, std::vector<BlockEnvelopes> series) {
    BarValues values;
    const int rows = model.rowCount();
    const std::int64_t blockSize = barBlockSize(rows);
    values.series = std::move(series);
    const HugePageVector<ColumnEnvelope> blocks = categoryBlocks(model, values, blockSize);
    values.categories = EnvelopeTree(rows, blockSize, blocks);
    values.range = withZero(values.categories.of(0, rows, [](std::int64_t, std::int64_t) {
        return ColumnEnvelope{};  // never asked: every block is whole
    }));
    return values;
}

ValueRange barValueRangeOf(const ChartModel& model, const BarValues& values, ViewRange view) {
    if (view == wholeRange(model.rowCount())) {
        return values.range;
    }
    // view.last is inclusive, hence the +1; rows of partial blocks at either end are read again
    // through rowsEnvelope.
    return withZero(values.categories.of(
        view.first, view.last + 1,
        [&](std::int64_t begin, std::int64_t end) { return rowsEnvelope(model, begin, end); }));
}

}  // namespace ChartLib
