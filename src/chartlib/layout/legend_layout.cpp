/*
 * Places the legend at the right of the free rectangle, vertically centred. countRows decides how
 * many entries fit and where a scrolled list starts. lineSizesFor gives the line metrics shared by
 * the width, the entries and the trailing line. The caller gets the legend together with the
 * rectangle left of it for the chart. If no entry line fits, the legend is empty and the whole
 * rectangle is returned.
 */
#include "chartlib/layout/legend_layout.h"

#include <algorithm>
#include <cmath>

#include "chartlib/layout/spacing.h"
#include "chartlib/layout/text_fit.h"

namespace ChartLib {

namespace {

// The legend is at most this share of the free width.
constexpr double kMaxWidthShare = 0.4;

struct LegendRows {
    int shown = 0;
    int leftOut = 0;
    bool fits = false;
    int first = 0;
};

// When every entry fits, all are shown unscrolled. Otherwise the last line holds the "more" text
// and lines - 1 entries show. Example: 10 lines and 50 entries show 9 and count 41 left out, with
// `first` held to 0..41 so the last page is full. With one line and several entries, only the
// "more" line is shown.
LegendRows countRows(int count, double height, double pitch, int first) {
    const double usable = height - 2 * kLegendPadding;
    // Capped at 1e9 so the cast stays in int range for huge heights.
    const int lines = usable > 0 ? static_cast<int>(std::min(usable / pitch, 1e9)) : 0;
    if (count <= 0 || lines < 1) {
        return {};
    }
    if (count <= lines) {
        return {count, 0, true};
    }
    const int scrolled = std::clamp(first, 0, count - (lines - 1));
    return {lines - 1, count - (lines - 1), true, scrolled};
}

// Fixed sizes of one legend line.
struct LineSizes {
    double pitch;     // line to line
    double swatch;    // side of the square swatch
    double textLeft;  // from the frame's left edge to the label
};

LineSizes lineSizesFor(const TextMetrics& metrics) {
    // The swatch is 70% of a line, rounded, and lines are 2 px apart.
    const double swatch = std::round(metrics.lineHeight() * 0.7);
    return {metrics.lineHeight() + 2, swatch, kLegendPadding + swatch + kGap};
}

// The frame's width: the widest shown text, as far as `maxWidth` allows.
double legendWidth(const std::vector<QString>& texts, const QString& more, const LineSizes& sizes,
                   double maxWidth, const TextMetrics& metrics) {
    // The "more" text starts at the padding, with no swatch, while entries start at textLeft. The
    // result is whole pixels, capped by maxWidth.
    double content = kLegendPadding + metrics.width(more);
    for (const QString& text : texts) {
        content = std::max(content, sizes.textLeft + metrics.width(text));
    }
    return std::min(maxWidth, std::ceil(content + kLegendPadding));
}

void addEntries(LegendGeometry& legend, const std::vector<QString>& texts,
                const LegendSource& source, const LineSizes& sizes, const TextMetrics& metrics) {
    const int first = legend.first;
    const QRectF& frame = legend.frame;
    const double textWidth = frame.width() - sizes.textLeft - kLegendPadding;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const double top = frame.top() + kLegendPadding + static_cast<double>(i) * sizes.pitch;
        // The swatch is centred in its line on a whole pixel.
        const double swatchTop = top + std::round((sizes.pitch - sizes.swatch) / 2);
        legend.swatches.push_back(
            {QRectF(frame.left() + kLegendPadding, swatchTop, sizes.swatch, sizes.swatch),
             source.fill(first + static_cast<int>(i))});
        legend.labels.push_back({QRectF(frame.left() + sizes.textLeft, top, textWidth, sizes.pitch),
                                 fitText(texts[i], textWidth, metrics)});
    }
}

}  // namespace

LegendPlacement placeLegend(const QRectF& free, const LegendSource& source,
                            const TextMetrics& metrics) {
    const LineSizes sizes = lineSizesFor(metrics);
    const double maxWidth = std::floor(free.width() * kMaxWidthShare);
    const LegendRows rows = countRows(source.count, free.height(), sizes.pitch, source.first);
    // Nothing is placed when no line fits or the width cannot hold padding, swatch and one
    // line-height of text.
    if (!rows.fits || maxWidth < sizes.textLeft + kLegendPadding + metrics.lineHeight()) {
        return {{}, free};
    }
    std::vector<QString> texts;
    texts.reserve(static_cast<std::size_t>(rows.shown));
    for (int i = 0; i < rows.shown; ++i) {
        texts.push_back(source.label(rows.first + i));
    }
    QString more = rows.leftOut > 0 ? moreText(rows.leftOut) : QString();
    // Scrolling happens only when entries overflow, so this line replaces a "more" line. Positions
    // are 1-based: first 20 with 9 shown reads 21 to 29 of the count.
    if (rows.first > 0) {
        more = positionText(rows.first + 1, rows.first + rows.shown, source.count);
    }
    const double width = legendWidth(texts, more, sizes, maxWidth, metrics);
    // One extra line for the "more" text.
    const int lines = rows.shown + (rows.leftOut > 0 ? 1 : 0);
    const double height = lines * sizes.pitch + 2 * kLegendPadding;

    LegendGeometry legend;
    // Right-aligned to the free rectangle, with a rounded top.
    legend.frame =
        QRectF(free.right() - width, std::round(free.center().y() - height / 2), width, height);
    legend.leftOut = rows.leftOut;
    legend.first = rows.first;
    addEntries(legend, texts, source, sizes, metrics);
    if (rows.leftOut > 0) {
        const double moreWidth = width - 2 * kLegendPadding;
        // The "more" line sits just above the bottom padding.
        const double top = legend.frame.bottom() - kLegendPadding - sizes.pitch;
        legend.more = {QRectF(legend.frame.left() + kLegendPadding, top, moreWidth, sizes.pitch),
                       fitText(more, moreWidth, metrics)};
    }
    QRectF rest = free;
    // The chart keeps what lies two gaps left of the frame, never less than nothing.
    rest.setRight(std::max(free.left(), legend.frame.left() - 2 * kGap));
    return {std::move(legend), rest};
}

}  // namespace ChartLib
