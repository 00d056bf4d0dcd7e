#pragma once

#include <QPointF>
#include <QRectF>
#include <QString>

#include <vector>

#include "chartlib/layout/chart_geometry.h"
#include "chartlib/layout/function_ref.h"
#include "chartlib/layout/pie_leaders.h"
#include "chartlib/layout/text_metrics.h"

namespace ChartLib {

class PieValues;

struct ShareLabel {
    int series = -1;
    double midDegrees = 0;  // the middle of its slice, clockwise from 12 o'clock
    QString text;
    double width = 0;
};

// The share labels on one side of the pie.
struct LabelColumn {
    std::vector<ShareLabel> labels;
    double textWidth = 0;  // of the widest label

    // How far the column reaches out from the stubs' ends: 0 when it is empty.
    double reach() const { return labels.empty() ? 0 : kLeaderGutter + kLeaderToText + textWidth; }
};

// The share labels a pie shows: right of the centre for slices whose middle lies in [0, 180),
// left for the others.
struct ChosenLabels {
    LabelColumn left;
    LabelColumn right;

    int count() const { return static_cast<int>(left.labels.size() + right.labels.size()); }
    // The room the circle, its stubs and both columns take across.
    double width(double radius) const {
        return 2 * (radius + kLeaderStub) + left.reach() + right.reach();
    }
};

// Takes the labels of values.largestLabelled() in that order, largest slice first, each that
// finds one of the `lines` lines of its column with both columns fitting in `width` beside a
// circle of `radius`; after the first that does not, only those of slices as large: so a label
// is left out only with every smaller slice's label. `text(s)` gives series s's text; it is
// asked only for labels that find a line, at most 2 * lines.
ChosenLabels chooseShareLabels(const PieValues& values, int lines, double width, double radius,
                               FunctionRef<QString(int)> text, const TextMetrics& metrics);

// Places the chosen labels in their columns beside the circle, each column in its slices'
// order top to bottom and within `region`'s height, every label as near its slice's middle
// height as the others in its column allow (least squares), with a leader from the rim. The
// columns hold as many labels as lines fit in the region, and the circle with both columns
// fits across it, as chooseShareLabels left them.
std::vector<PieLabel> placeShareLabels(ChosenLabels chosen, const QPointF& center, double radius,
                                       const QRectF& region, double lineHeight);

// The tops nearest `desired` (least squares) for boxes of `height` stacked in the same order
// without overlap within [top, bottom]; `desired` need not be ordered. Room for all is assumed.
std::vector<double> relaxedTops(const std::vector<double>& desired, double height, double top,
                                double bottom);

}  // namespace ChartLib
