#pragma once

#include "chartlib/values/bar_value_scan.h"
#include "chartlib/values/bar_values.h"
#include "chartlib/values/pie_value_scan.h"
#include "chartlib/values/pie_values.h"

namespace ChartLib {

class ChartModel;

// What frames take from the values whatever their size: made in one pass, so that a frame then
// costs what its pixels cost. Only the part of the model's chart type is made; the other stays
// empty.
struct ChartValues {
    BarValues bar;
    PieValues pie;
};

// The passes over the values made while the data was filled (see BarValueScan and
// PieValueScan). Empty ones hold nothing.
struct ChartValueScan {
    BarValueScan bar;
    PieValueScan pie;
};

// Reads every value of `model` once for its chart type (see scanBarValues and PieValues::scan),
// or finishes that type's part of `made` where it holds the pass over the model's values.
ChartValues scanChartValues(const ChartModel& model, ChartValueScan&& made = {});

}  // namespace ChartLib
