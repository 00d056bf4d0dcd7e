#pragma once

#include <QRectF>
#include <QString>

#include <cstdint>

namespace ChartLib {

// What a point of the chart, or the keyboard focus, is on.
enum class TargetKind {
    None,
    Category,     // data rows [first, last] of a bar chart: one category, or a dense pixel column
    Slice,        // series `first` of a pie, drawn or not
    Sliver,       // a drawn slice merged from the counted series in [first, last]
    CutText,      // a text drawn cut short: `text` holds it whole
    LegendEntry,  // the legend entry of series `first`
};

struct ChartTarget {
    TargetKind kind = TargetKind::None;
    std::int64_t first = -1;
    std::int64_t last = -1;
    QString text;
    QRectF area;  // where it lies in the widget, for tooltips and readers

    bool isNone() const { return kind == TargetKind::None; }
    bool operator==(const ChartTarget& other) const {
        return kind == other.kind && first == other.first && last == other.last &&
               text == other.text;
    }
};

}  // namespace ChartLib
