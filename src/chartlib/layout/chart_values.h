#pragma once

#include "chartlib/layout/bar_values.h"
#include "chartlib/layout/pie_value_scan.h"
#include "chartlib/layout/pie_values.h"

namespace ChartLib {

class ChartModel;

// What frames take from the values whatever their size: made in one pass, so that a frame then
// costs what its pixels cost. Only the part of the model's chart type is made; the other stays
// empty.
struct ChartValues {
    BarValues bar;
    PieValues pie;
};

// Reads every value of `model` once for its chart type (see scanBarValues and PieValues::scan).
// A pie's pass is finished from `pieScan` when it holds the pass over the model's values so far.
ChartValues scanChartValues(const ChartModel& model, PieValueScan&& pieScan = {});

}  // namespace ChartLib
