/*
 * Builds only the part of ChartValues that matches the model's chart type, finishing that type's
 * scan from `made`; the other part stays default.
 */
#include "chartlib/values/chart_values.h"

#include <utility>

#include "chartlib/model/chart_model.h"

namespace ChartLib {

ChartValues scanChartValues(const ChartModel& model, ChartValueScan&& made) {
    ChartValues values;
    if (model.chartType() == ChartType::Pie2d) {
        values.pie = std::move(made.pie).finish(model);
    } else {
        values.bar = std::move(made.bar).finish(model);
    }
    return values;
}

}  // namespace ChartLib
