#pragma once

#include <QPointF>
#include <QRectF>
#include <QString>

#include <vector>

#include "chartlib/layout/chart_geometry.h"
#include "chartlib/layout/function_ref.h"
#include "chartlib/pie/pie_leaders.h"
#include "chartlib/text/text_metrics.h"

namespace ChartLib {

class PieValues;

struct ShareLabel {
    int series = -1;
    double midDegrees = 0;  // the middle of its slice, clockwise from 12 o'clock
    QPointF direction;      // from the centre towards that middle, a unit long (y down)
    QString text;
    double width = 0;
    int rank = 0;  // 0 for the largest slice's label, 1 for the next, ...
};

// The share labels on one side of the pie.
struct LabelColumn {
    std::vector<ShareLabel> labels;
    double textWidth = 0;  // of the widest label

    // How far the column reaches out from the rim at most: 0 when it is empty.
    double reach() const { return labels.empty() ? 0 : kLabelRing + kLeaderToText + textWidth; }
};

// The share labels a pie shows: right of the centre for slices whose middle lies in [0, 180),
// left for the others.
struct ChosenLabels {
    LabelColumn left;
    LabelColumn right;

    int count() const { return static_cast<int>(left.labels.size() + right.labels.size()); }
    // The room the circle and both columns take across at most.
    double width(double radius) const { return 2 * radius + left.reach() + right.reach(); }
};

// Takes the labels of values.largestLabelled() in that order, largest slice first, each that
// finds one of the `lines` lines of its column with both columns fitting in `width` beside a
// circle of `radius`; after the first that does not, only those of slices as large: so a label
// is left out only with every smaller slice's label. `text(s)` gives series s's text; it is
// asked only for labels that find a line, at most 2 * lines.
ChosenLabels chooseShareLabels(const PieValues& values, int lines, double width, double radius,
                               FunctionRef<QString(int)> text, const TextMetrics& metrics);

// Places the chosen labels of rank below `shown` around the circle: each on the ring
// kLabelRing outside the rim, on its slice's side, its text outward of its leader's end (above
// it near 12 o'clock, level at 3 and 9, below near 6), spread up or down only as far as its
// neighbours force (labels that would overlap join into a run centred on their ideal heights)
// within [top, bottom]; across, each follows the ring at the height it got (but a label pushed
// up or down past its stub's end stays level with that end across). Its leader runs
// from the rim: a stub, then straight to it. Each column holds at most as many labels as lines
// fit in [top, bottom].
std::vector<PieLabel> placeShareLabels(const ChosenLabels& chosen, int shown, const QPointF& center,
                                       double radius, double top, double bottom, double lineHeight);

// The tops nearest `desired` (least squares) for boxes of `height` kept in the same order,
// each box's top at least apart[i] below the one before it (its height: one under the other;
// 0: side by side), within [top, bottom]. Boxes that would come too close join into a run
// centred on where its members ask to be; runs that then come too close join again.
// `desired` need not be ordered; `apart` has one entry fewer. Room for all is assumed.
std::vector<double> relaxedTops(const std::vector<double>& desired,
                                const std::vector<double>& apart, double height, double top,
                                double bottom);

}  // namespace ChartLib
