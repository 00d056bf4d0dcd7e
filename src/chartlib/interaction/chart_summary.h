#pragma once

#include <QString>

#include <cstdint>

namespace ChartLib {

class ChartModel;
struct ChartValues;

// "Sales 2025, bar chart": the caption (when there is one) and the kind.
QString chartName(const QString& caption, const ChartModel& model);

// What the chart holds, for a reader: "12 categories, 2 series: 2025, 2024; values from 1,180,250
// to 1,960,300" (a pie: its slices and their names), values as the tooltips give them
// (readoutFormat). Made once per model revision: the
// value range comes from the values pass where it kept one, else from one read of the values.
class ChartSummary {
public:
    const QString& description(const ChartModel& model, const ChartValues& values);

private:
    QString text_;
    std::uint64_t revision_ = 0;
    bool made_ = false;
};

}  // namespace ChartLib
