/*
 * Keeps the derived parts of a chart's frame and rebuilds them lazily. values() runs the values
 * pass when the chart type differs from the one it was made for. geometry() lays out again when
 * the model's revision or the frame key changed. Anything else is answered from the stored
 * results.
 */
#include "chartlib/widget/frame_cache.h"

#include <QRectF>

#include <utility>

#include "chartlib/layout/chart_layout.h"

namespace ChartLib {

void FrameCache::resetData(ChartValueScan&& scan) {
    valueScan_ = std::move(scan);
    // The old values are released at once rather than at the next values() call.
    values_ = {};
    valuesType_.reset();
}

const ChartValues& FrameCache::values(const ChartModel& model) {
    if (valuesType_ != model.chartType()) {
        valuesType_.reset();  // never describes other data, even when the pass below fails
        values_ = {};
        // The stored scan is handed over once, so a pass made later for another chart type starts
        // from an empty scan.
        values_ = scanChartValues(model, std::exchange(valueScan_, {}));
        valuesType_ = model.chartType();
    } else if (valuesRevision_ != model.revision()) {
        // The type is the same but the revision is newer: only the pie's label settings are read
        // again, and the pass itself is kept.
        values_.pie.readLabelSettings(model);
    }
    valuesRevision_ = model.revision();
    return values_;
}

const ChartGeometry& FrameCache::geometry(const ChartModel& model, const FrameKey& key,
                                          const TextMetrics& metrics) {
    // geometryRevision_ starts empty, so the first call always lays out.
    if (geometryRevision_ != model.revision() || !(geometryKey_ == key)) {
        const ChartValues& chartValues = values(model);
        geometry_ = layoutChart(model, chartValues, QRectF(QPointF(0, 0), QSizeF(key.size)),
                                metrics, key.legendFirst, key.view);
        geometryKey_ = key;
        geometryRevision_ = model.revision();
    }
    return geometry_;
}

const QString& FrameCache::description(const ChartModel& model) {
    return summary_.description(model, values(model));
}

bool ChartFrames::zooms() const {
    return model_.chartType() == ChartType::Bar2d && model_.rowCount() > 0 &&
           model_.seriesCount() > 0;
}

std::int64_t ChartFrames::focusCount() const {
    if (model_.chartType() == ChartType::Pie2d) {
        // A pie's keys step through slices, as counted by the values pass; with no rows there is
        // nothing to step through.
        return model_.rowCount() > 0 ? values().pie.seriesCount() : 0;
    }
    // A bar chart's keys step through its rows, but only when there is at least one series.
    return model_.seriesCount() > 0 ? model_.rowCount() : 0;
}

}  // namespace ChartLib
