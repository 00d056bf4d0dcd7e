/*
 * Runs the one pass over the values for the model's chart type only, leaving the other part
 * default.
 */
#include "chartlib/layout/chart_values.h"

#include <utility>

#include "chartlib/model/chart_model.h"

namespace ChartLib {

ChartValues scanChartValues(const ChartModel& model, PieValueScan&& pieScan) {
    ChartValues values;
    if (model.chartType() == ChartType::Pie2d) {
        // The scan is consumed here, so it cannot be reused after this call.
        values.pie = std::move(pieScan).finish(model);
    } else {
        values.bar = scanBarValues(model);
    }
    return values;
}

}  // namespace ChartLib
