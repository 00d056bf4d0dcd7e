#pragma once

#include <QPointF>

#include <cstdint>

#include "chartlib/interaction/chart_target.h"

namespace ChartLib {

class ChartModel;
class PieValues;
struct ChartGeometry;
struct ChartValues;

// What lies under `point` in the frame `geometry` drawn of `model`: a legend entry, a text
// cut short, a category's bars (within a few pixels of them or of the zero line; a pixel
// column holding several categories names them all), a slice or a merged sliver; else None.
// Costs what the frame's marks cost at most, never a pass over the records.
ChartTarget hitTest(const ChartGeometry& geometry, const ChartModel& model,
                    const ChartValues& values, QPointF point);

// Data row `row` of a bar chart as a target, its area the bars it shows (the category's pixel
// column when categories are narrower than a pixel; empty when the frame's view leaves the
// row out).
ChartTarget categoryTarget(const ChartGeometry& geometry, const ChartModel& model,
                           std::int64_t row);

// Series `series` of a pie as a target, its area the drawn slice that holds it (empty when
// it takes no angle).
ChartTarget sliceTarget(const ChartGeometry& geometry, const PieValues& values, int series);

// The index into geometry.pie.slices of the drawn slice that holds series `series`; -1 when
// the series takes no angle.
int drawnSliceOf(const ChartGeometry& geometry, const PieValues& values, int series);

}  // namespace ChartLib
