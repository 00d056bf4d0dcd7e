#pragma once

#include <string>
#include <vector>

#include "chartlib/model/chart_model.h"
#include "chartlib/values/bar_values.h"
#include "chartlib/values/pie_values.h"

namespace ChartLib::testing {

// Where two passes over the values of `model` differ in what frames, hit tests and readouts
// read of them; "" when they agree. Free of any test framework, so that fuzz targets can use
// it too.
std::string pieValuesDifference(const PieValues& actual, const PieValues& expected);
std::string barValuesDifference(const ChartModel& model, const BarValues& actual,
                                const BarValues& expected);
// Every labelled series `values` ranks, read largest first.
std::vector<RankedValue> rankedLabels(const PieValues& values);

}  // namespace ChartLib::testing
