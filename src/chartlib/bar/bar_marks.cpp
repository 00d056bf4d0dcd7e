/*
 * Lays out the rectangles of a bar chart's bars over the plot. layoutBarMarks clamps the view,
 * divides the plot width into category and bar slots, and picks one of two paths. When a bar is at
 * least a pixel wide, singleBars makes one rectangle per finite value. When bars are narrower,
 * envelopeBars folds each series' rows into per-pixel-column envelopes and emits one 1-pixel-wide
 * rectangle per non-empty column. That happens per series while there are at most
 * kMaxLayeredSeries series, and once for all series beyond that. Both paths share barRows, which
 * turns a value span into whole pixel rows that always include zero.
 */
#include "chartlib/bar/bar_marks.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <span>
#include <utility>

#include "chartlib/model/chart_model.h"
#include "chartlib/values/column_envelope.h"

namespace ChartLib {

namespace {

// Share of a category's width left empty on each side. With a category 50 px wide the padding is 5
// px per side, leaving 40 px for the series' bars.
constexpr double kCategoryPaddingShare = 0.1;

// Looks every series' fill up once, so the per-bar loop in singleBars indexes a vector instead of
// calling seriesFill for each value.
std::vector<Fill> fillsOf(const ChartModel& model, int count) {
    std::vector<Fill> fills;
    fills.reserve(static_cast<std::size_t>(count));
    for (int series = 0; series < count; ++series) {
        fills.push_back(seriesFill(model, series));
    }
    return fills;
}

// The vertical extent of a bar (or envelope) from `low` to `high`, zero taken in, on whole
// pixels; empty when it covers no pixel row.
std::optional<std::pair<double, double>> barRows(double low, double high, const ValueScale& scale) {
    // Taking max with zero and min with zero makes the span reach the zero line. A value of 3
    // gives rows y(3) to y(0), and -3 gives y(0) to y(-3). The test below is written negated so
    // that NaN rows also give nothing, and a zero value (top equal to bottom) gives nothing.
    const double top = std::round(scale.y(std::max(high, 0.0)));
    const double bottom = std::round(scale.y(std::min(low, 0.0)));
    if (!(bottom > top)) {
        return std::nullopt;
    }
    return std::pair{top, bottom};
}

std::vector<FilledRect> singleBars(const ChartModel& model, ViewRange view, const QRectF& plot,
                                   const ValueScale& scale, const BarSlots& slots) {
    const int seriesCount = model.seriesCount();
    const std::vector<Fill> fills = fillsOf(model, seriesCount);
    std::vector<FilledRect> bars;
    for (std::int64_t row = view.first; row <= view.last; ++row) {
        // The slot counts from the first shown row, so the view's first category sits at the
        // plot's left edge.
        const std::int64_t slot = row - view.first;
        for (int series = 0; series < seriesCount; ++series) {
            const std::optional<double> value = model.value(static_cast<int>(row), series);
            if (!value || !std::isfinite(*value)) {
                continue;
            }
            const auto rows = barRows(*value, *value, scale);
            if (!rows) {
                continue;
            }
            // The next series' left edge serves as this bar's right edge, so neighbouring bars
            // abut after rounding, and max keeps at least one pixel. Example: with edges 10.3 and
            // 11.7 the bar spans pixels 10 to 12.
            const double left = std::round(plot.left() + slots.barLeft(slot, series));
            const double right =
                std::max(left + 1, std::round(plot.left() + slots.barLeft(slot, series + 1)));
            bars.push_back({QRectF(left, rows->first, right - left, rows->second - rows->first),
                            fills[static_cast<std::size_t>(series)], series});
        }
    }
    return bars;
}

// Gives the envelope code the series' bar centre within its category, the category width and the
// first shown row. Example: width 0.5, padding 0.05, bar width 0.2, series 1 gives a centre at
// 0.05 + 1.5 * 0.2 = 0.35.
ColumnMapping mappingOf(const BarSlots& slots, int series, ViewRange view) {
    return {slots.padding + (series + 0.5) * slots.barWidth, slots.categoryWidth, view.first};
}

void appendEnvelopeRects(std::span<const ColumnEnvelope> columns, const QRectF& plot,
                         const ValueScale& scale, const std::function<Fill(int)>& fillOf,
                         std::vector<FilledRect>& out) {
    // The column index is the pixel offset from the plot's left edge. Each non-empty envelope
    // becomes a 1-pixel-wide rectangle coloured and tagged by its source series.
    for (std::size_t column = 0; column < columns.size(); ++column) {
        const ColumnEnvelope& envelope = columns[column];
        if (envelope.empty()) {
            continue;
        }
        if (const auto rows = barRows(envelope.low, envelope.high, scale)) {
            out.push_back({QRectF(plot.left() + static_cast<double>(column), rows->first, 1,
                                  rows->second - rows->first),
                           fillOf(envelope.source), envelope.source});
        }
    }
}

std::vector<FilledRect> envelopeBars(const ChartModel& model, const BarValues& values,
                                     ViewRange view, const QRectF& plot, const ValueScale& scale,
                                     const BarSlots& slots) {
    // One envelope per whole pixel column; a plot 300.7 px wide has 300.
    const auto columns = static_cast<std::size_t>(std::floor(plot.width()));
    const int seriesCount = model.seriesCount();
    const bool layered = seriesCount <= kMaxLayeredSeries;
    std::vector<FilledRect> marks;
    std::vector<ColumnEnvelope> envelopes(columns);
    for (int series = 0; series < seriesCount; ++series) {
        auto valueAt = [&](std::int64_t row) { return model.value(static_cast<int>(row), series); };
        const auto index = static_cast<std::size_t>(series);
        const ColumnMapping mapping = mappingOf(slots, series, view);
        // Uses the series' pre-scanned values from BarValues when they exist, and otherwise reads
        // the model's rows directly. In both cases the end row is passed exclusive, as view.last +
        // 1.
        if (index < values.series.size()) {
            values.series[index].addTo(envelopes, view.first, view.last + 1, mapping, series,
                                       valueAt);
        } else {
            addToEnvelopes(envelopes, view.first, view.last + 1, mapping, series, valueAt);
        }
        if (layered) {
            const Fill fill = seriesFill(model, series);
            appendEnvelopeRects(
                envelopes, plot, scale, [&](int) { return fill; }, marks);
            // Clears the envelopes so the next series starts empty. Later series' rectangles come
            // after earlier ones in draw order.
            std::fill(envelopes.begin(), envelopes.end(), ColumnEnvelope{});
        }
    }
    // With too many series the columns hold one merged envelope each. Its colour comes from the
    // series recorded as its source.
    if (!layered) {
        appendEnvelopeRects(
            envelopes, plot, scale, [&](int series) { return seriesFill(model, series); }, marks);
    }
    return marks;
}

}  // namespace

BarSlots barSlotsFor(std::int64_t rows, int series, double plotWidth) {
    // No rows, no series, or a non-positive or NaN width gives all-zero slots, which
    // layoutBarMarks treats as nothing to draw. Example: 10 rows, 2 series and 400 px give a
    // category width of 40, padding of 4 and a bar width of 16.
    if (rows <= 0 || series <= 0 || !(plotWidth > 0)) {
        return {};
    }
    const double categoryWidth = plotWidth / static_cast<double>(rows);
    const double padding = categoryWidth * kCategoryPaddingShare;
    return {categoryWidth, padding, (categoryWidth - 2 * padding) / series};
}

std::vector<FilledRect> layoutBarMarks(const ChartModel& model, const BarValues& values,
                                       const QRectF& plot, const ValueScale& scale,
                                       std::optional<ViewRange> shown) {
    const ViewRange view =
        shown ? clampedRange(*shown, model.rowCount()) : wholeRange(model.rowCount());
    const BarSlots slots = barSlotsFor(view.count(), model.seriesCount(), plot.width());
    // A zero bar width covers every degenerate input to barSlotsFor, and a plot with no height
    // draws nothing.
    if (!(slots.barWidth > 0) || !(plot.height() > 0)) {
        return {};
    }
    // A bar of one pixel or more gets its own rectangle; anything narrower goes to per-column
    // envelopes.
    if (slots.barWidth >= 1) {
        return singleBars(model, view, plot, scale, slots);
    }
    return envelopeBars(model, values, view, plot, scale, slots);
}

}  // namespace ChartLib
