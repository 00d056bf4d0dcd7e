/*
 * Builds the chart models that the layout tests share. Each builder fills a DataArray with a label
 * column or row, then sets the chart type and options on a ChartModel. barModel puts one row per
 * entry below a header row, with series from column 1. pieModel puts one data row under a header
 * row of slice captions and asks each slice for an outside percent label. labelledBarModel makes
 * one series valued 1 to n.
 */
#include "test_models.h"

namespace ChartLib::testing {

using namespace Qt::StringLiterals;

ChartModel barModel(const std::vector<std::vector<std::optional<double>>>& rows) {
    // The first row sets the series count, and later rows are read up to that count, so each row
    // must hold at least as many entries.
    const int seriesCount = rows.empty() ? 0 : static_cast<int>(rows.front().size());
    DataArray data(static_cast<int>(rows.size()) + 1, seriesCount + 1);
    for (std::size_t row = 0; row < rows.size(); ++row) {
        // Labels cycle by row % 10, so row 10 is labelled r0 again.
        const std::u16string label = u"r" + std::u16string(1, char16_t(u'0' + row % 10));
        data.setText(static_cast<int>(row) + 1, 0, label);
        for (int s = 0; s < seriesCount; ++s) {
            if (const auto value = rows[row][static_cast<std::size_t>(s)]) {
                data.setNumber(static_cast<int>(row) + 1, s + 1, *value);
            }
        }
    }
    ChartModel model;
    model.setChartData(std::move(data));
    model.setChartType(ChartType::Bar2d);
    model.setAxisLabelFormat(AxisId::Value, u"#,###"_s);
    return model;
}

ChartModel pieModel(const std::vector<double>& values) {
    const int count = static_cast<int>(values.size());
    DataArray data(2, count + 1);
    // The row caption sits in column 0 of row 1, and the slice captions run across row 0.
    data.setText(1, 0, u" Pie");
    for (int s = 0; s < count; ++s) {
        data.setText(0, s + 1, u" slice");
        data.setNumber(1, s + 1, values[static_cast<std::size_t>(s)]);
    }
    ChartModel model;
    model.setChartData(std::move(data));
    model.setShowLegend(true);
    model.setChartType(ChartType::Pie2d);
    for (int s = 0; s < count; ++s) {
        model.setLabelLocation(s, LabelLocation::Outside);
        model.setLabelComponent(s, LabelComponent::Percent);
        model.setPercentFormat(s, u"0%"_s);
    }
    return model;
}

ChartModel labelledBarModel(const std::vector<QString>& labels) {
    const int rows = static_cast<int>(labels.size());
    DataArray data(rows + 1, 2);
    data.setText(0, 1, u"Series");
    for (int row = 0; row < rows; ++row) {
        data.setText(row + 1, 0, labels[std::size_t(row)].toStdU16String());
        // Row r holds the value r + 1, so values run 1, 2, 3, ...
        data.setNumber(row + 1, 1, row + 1);
    }
    ChartModel model;
    model.setChartData(std::move(data));
    model.setChartType(ChartType::Bar2d);
    model.setShowLegend(true);
    return model;
}

}  // namespace ChartLib::testing
