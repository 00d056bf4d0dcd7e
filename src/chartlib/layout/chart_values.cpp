#include "chartlib/layout/chart_values.h"

#include "chartlib/model/chart_model.h"

namespace ChartLib {

ChartValues scanChartValues(const ChartModel& model) {
    ChartValues values;
    if (model.chartType() == ChartType::Pie2d) {
        values.pie = PieValues::scan(model);
    } else {
        values.bar = scanBarValues(model);
    }
    return values;
}

}  // namespace ChartLib
