#pragma once

#include <QRectF>

#include <vector>

#include "chartlib/layout/chart_geometry.h"
#include "chartlib/pie/pie_labels.h"

namespace ChartLib {

// The circle and the share labels that fit with it, around a centre at x = 0.
struct FittedLabels {
    double radius = 0;
    int shown = 0;  // the labels of rank below this are placed
    std::vector<PieLabel> labels;
    double left = 0;   // how far the circle with its labels reaches, left of x = 0 (negative)
    double right = 0;  // and right of it
};

// The radius between `minRadius` and the largest circle `region` holds that shows the most of
// `chosen`, and of those the largest, with the circle's centre at `region`'s middle height:
// the labels of the smallest slices give way, one after another, until every leader can be
// followed (leadersReadable) and the circle with its labels fits `region` across. Labels are
// placed by placeShareLabels. The radii tried are a few steps from the largest down, then
// the largest between two steps that shows as many; the cost follows the labels, a few dozen
// layouts at most.
FittedLabels fitShareLabels(const ChosenLabels& chosen, const QRectF& region, double minRadius,
                            double lineHeight);

}  // namespace ChartLib
