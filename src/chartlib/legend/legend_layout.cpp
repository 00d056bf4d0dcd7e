#include "chartlib/legend/legend_layout.h"

#include <algorithm>
#include <cmath>

#include "chartlib/layout/spacing.h"
#include "chartlib/text/text_fit.h"

namespace ChartLib {

namespace {

// Fixed sizes of one legend line.
struct LineSizes {
    double pitch;     // line to line
    double swatch;    // side of the square swatch
    double textLeft;  // from a column's left edge to its labels
};

LineSizes lineSizesFor(const TextMetrics& metrics) {
    const double swatch = std::round(metrics.lineHeight() * 0.7);
    return {metrics.lineHeight() + 2, swatch, kLegendPadding + swatch + kGap};
}

// A column of entries [first, first + count) and its width.
struct Column {
    int first = 0;
    int count = 0;
    double width = 0;
    std::vector<QString> texts;
};

// The lines of one column that fit in `height`.
int linesIn(double height, double pitch) {
    const double usable = height - 2 * kLegendPadding;
    return usable > 0 ? static_cast<int>(std::min(usable / pitch, 1e6)) : 0;
}

// Columns of `lines` entries from `first`, as many as fit whole in `maxWidth` (the first one
// cut to it when it alone is wider).
std::vector<Column> fillColumns(const LegendSource& source, int first, int lines, double maxWidth,
                                const LineSizes& sizes, const TextMetrics& metrics) {
    std::vector<Column> columns;
    double used = 0;
    const auto widthFor = [&](double widest) {
        return std::ceil(sizes.textLeft + widest + kLegendPadding);
    };
    for (int next = first; next < source.count;) {
        Column column{next, std::min(lines, source.count - next), 0, {}};
        double widest = 0;
        for (int i = 0; i < column.count; ++i) {
            column.texts.push_back(source.label(next + i));
            widest = std::max(widest, metrics.width(column.texts.back()));
            // A column after the first that can no longer fit ends the legend: measuring the
            // rest of its labels (shaping each) would change nothing.
            if (!columns.empty() && used + widthFor(widest) > maxWidth) {
                return columns;
            }
        }
        column.width = widthFor(widest);
        if (used + column.width > maxWidth) {
            column.width = maxWidth;  // the first column alone, cut to the room there is
        }
        used += column.width;
        next += column.count;
        columns.push_back(std::move(column));
    }
    return columns;
}

void addEntries(LegendGeometry& legend, const Column& column, double left,
                const LegendSource& source, const LineSizes& sizes, const TextMetrics& metrics) {
    const double textWidth = column.width - sizes.textLeft - kLegendPadding;
    for (int i = 0; i < column.count; ++i) {
        const double top = legend.frame.top() + kLegendPadding + i * sizes.pitch;
        const double swatchTop = top + std::round((sizes.pitch - sizes.swatch) / 2);
        const int entry = column.first + i;
        legend.swatches.push_back(
            {QRectF(left + kLegendPadding, swatchTop, sizes.swatch, sizes.swatch),
             source.fill(entry)});
        TextBox label{QRectF(left + sizes.textLeft, top, textWidth, sizes.pitch),
                      fitText(column.texts[std::size_t(i)], textWidth, metrics)};
        label.role = TextRole::Legend;
        label.series = entry;
        legend.labels.push_back(std::move(label));
    }
}

}  // namespace

LegendPlacement placeLegend(const QRectF& free, double maxWidth, const LegendSource& source,
                            const TextMetrics& metrics) {
    const LineSizes sizes = lineSizesFor(metrics);
    const int first = std::clamp(source.firstEntry, 0, std::max(source.count, 0));
    const int lines = linesIn(free.height(), sizes.pitch);
    maxWidth = std::floor(std::min(maxWidth, free.width()));
    if (first >= source.count || lines < 1 ||
        !(maxWidth >= sizes.textLeft + kLegendPadding + metrics.lineHeight())) {
        return {{}, free};
    }
    std::vector<Column> columns = fillColumns(source, first, lines, maxWidth, sizes, metrics);
    const bool scrolled = first > 0;
    // A scrolled legend of several columns says where it stands on a line of its own under
    // them all: the position is wider than a count and would be cut in one column.
    const bool positionLine = scrolled && columns.size() > 1 && lines > 1;
    if (positionLine) {
        columns = fillColumns(source, first, lines - 1, maxWidth, sizes, metrics);
    }
    int after = source.count - (columns.back().first + columns.back().count);
    // Otherwise the last line of the last column says how many entries follow, or, once the
    // user scrolled the legend, where the listed entries stand among all.
    if (!positionLine && (after > 0 || (scrolled && columns.back().count == lines))) {
        ++after;
        --columns.back().count;
    }
    const bool noteLine = after > 0 || scrolled;
    int shown = 0;
    for (const Column& column : columns) {
        shown += column.count;
    }
    QString more;
    if (noteLine) {
        more = scrolled ? positionText(first + 1, first + shown, source.count) : moreText(after);
    }
    if (noteLine && !positionLine) {
        double others = 0;
        for (std::size_t i = 0; i + 1 < columns.size(); ++i) {
            others += columns[i].width;
        }
        const double wanted = std::ceil(2 * kLegendPadding + metrics.width(more));
        columns.back().width = std::min(std::max(columns.back().width, wanted), maxWidth - others);
    }
    const int usedLines = positionLine || columns.size() > 1 ? lines : shown + (noteLine ? 1 : 0);
    double width = 0;
    for (const Column& column : columns) {
        width += column.width;
    }
    const double moreWidth = (positionLine ? width : columns.back().width) - 2 * kLegendPadding;
    const double height = usedLines * sizes.pitch + 2 * kLegendPadding;

    LegendGeometry legend;
    legend.frame =
        QRectF(free.right() - width, std::round(free.center().y() - height / 2), width, height);
    legend.leftOut = source.count - shown;
    legend.first = first;
    double left = legend.frame.left();
    for (const Column& column : columns) {
        addEntries(legend, column, left, source, sizes, metrics);
        left += column.width;
    }
    if (noteLine) {
        const Column& last = columns.back();
        const int line = positionLine ? lines - 1 : last.count;
        const double noteLeft = positionLine ? legend.frame.left() : left - last.width;
        const double top = legend.frame.top() + kLegendPadding + line * sizes.pitch;
        legend.more = {QRectF(noteLeft + kLegendPadding, top, moreWidth, sizes.pitch),
                       fitText(more, moreWidth, metrics)};
    }
    QRectF rest = free;
    rest.setRight(std::max(free.left(), legend.frame.left() - 2 * kGap));
    return {std::move(legend), rest};
}

}  // namespace ChartLib
