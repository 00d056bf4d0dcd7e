#pragma once

#include <QSize>

#include <cstdint>
#include <optional>

#include "chartlib/interaction/chart_summary.h"
#include "chartlib/interaction/pie_ranks.h"
#include "chartlib/layout/chart_geometry.h"
#include "chartlib/model/chart_model.h"
#include "chartlib/values/chart_values.h"
#include "chartlib/values/view_range.h"

namespace ChartLib {

class TextMetrics;

// What a frame is laid out for besides the model: the client size, the categories a bar chart
// shows (none: every category) and the first legend entry listed.
struct FrameKey {
    QSize size;
    std::optional<ViewRange> view;
    int legendFirst = 0;

    bool operator==(const FrameKey&) const = default;
};

// What the frames of one chart are drawn from, each part made again only when what it comes
// from changed: the one pass over the values (for the chart type), the frame's geometry (for
// the model's revision and a FrameKey), the slices' ranks and the description for readers. So
// a frame costs what its pixels cost, and one not changed costs nothing.
class FrameCache {
public:
    // New data: forgets what was made from the old. `scan` is the pass over the values made
    // while the data was filled (see ChartValueScan), or empty.
    void resetData(ChartValueScan&& scan);

    // The pass over the values of `model`, made for its chart type when first asked for after
    // the data or the type changed (by when a caller has usually set both); the series
    // settings it keeps are read again after any other change. Throws std::bad_alloc when it
    // cannot be had.
    const ChartValues& values(const ChartModel& model);
    // The frame of `model` for `key`, measured by `metrics`: laid out again only after the
    // model's revision or the key changed (the metrics are taken to be the same every time).
    const ChartGeometry& geometry(const ChartModel& model, const FrameKey& key,
                                  const TextMetrics& metrics);
    // The slices' ranks by value, ordered once per revision of the model they are asked for.
    PieRanks& ranks() { return ranks_; }
    // What the chart holds, for readers (see ChartSummary).
    const QString& description(const ChartModel& model);

private:
    ChartValues values_;
    ChartValueScan valueScan_;  // what the data came with, until the values pass takes it
    std::optional<ChartType> valuesType_;  // none: not made for the data yet
    std::uint64_t valuesRevision_ = 0;
    ChartGeometry geometry_;
    std::optional<std::uint64_t> geometryRevision_;  // none: not laid out yet
    FrameKey geometryKey_;
    PieRanks ranks_;
    ChartSummary summary_;
};

// The frames of one chart at one size, as the pointer and keys read them: its model laid out
// through its frame cache. Made for an event and dropped; the parts must outlive it.
class ChartFrames {
public:
    ChartFrames(const ChartModel& model, FrameCache& cache, QSize size, const TextMetrics& metrics)
        : model_(model), cache_(cache), size_(size), metrics_(metrics) {}

    const ChartModel& model() const { return model_; }
    const ChartValues& values() const { return cache_.values(model_); }
    // The frame showing `view` with legend entry `legendFirst` listed first.
    const ChartGeometry& frame(const std::optional<ViewRange>& view, int legendFirst) const {
        return cache_.geometry(model_, FrameKey{size_, view, legendFirst}, metrics_);
    }
    // A bar chart with categories: what zooms and pans.
    bool zooms() const;
    // How many categories of a bar chart or slices of a pie the keys step through.
    std::int64_t focusCount() const;

private:
    const ChartModel& model_;
    FrameCache& cache_;
    QSize size_;
    const TextMetrics& metrics_;
};

}  // namespace ChartLib
