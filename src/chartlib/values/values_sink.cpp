/*
 * Sizes the scan for one chart type only, bars or pie. finish closes both scans, taking records
 * never added as empty, and hands them on.
 */
#include "chartlib/values/values_sink.h"

#include <utility>

namespace ChartLib {

ValuesSink::ValuesSink(ChartType type, int records, int seriesCount) : type_(type) {
    if (type == ChartType::Bar2d) {
        scan_.bar = BarValueScan(records, seriesCount);
    } else {
        scan_.pie = PieValueScan(records);
    }
}

ChartValueScan ValuesSink::finish() && {
    scan_.bar.addEmptyToEnd();
    scan_.pie.addEmptyToEnd();
    return std::move(scan_);
}

}  // namespace ChartLib
