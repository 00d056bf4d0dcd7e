/*
 * Sets the legend, chart type and labels from the launch fields. A bar chart gets a
 * thousands-grouped value-axis format, a hidden secondary axis and its series names as column
 * labels. A pie gets the series name as a row label and percentage labels outside each series'
 * points.
 */
#include "chart/chart_presentation.h"

namespace chartview {

using namespace Qt::StringLiterals;

namespace {

constexpr int kValueAxis = 1;
constexpr int kSecondaryValueAxis = 2;
constexpr int kLabelLevel = 1;
constexpr int kOutside = 6;
constexpr int kPercentage = 2;

void presentBar(ChartLib::Chart& chart, const LaunchFields& fields) {
    chart.setChartType(ChartLib::kChartType2dBar);
    chart.Plot().Axis(kValueAxis).Labels().Item(kLabelLevel).setFormat(u"#,###"_s);
    chart.Plot().Axis(kSecondaryValueAxis).AxisScale().setHide(true);
    chart.DataGrid().setColumnLabel(1, kLabelLevel, fields.text(LaunchField::SeriesName1));
    // The second series is named only when the SecondSeries field is exactly "1".
    if (fields.is(LaunchField::SecondSeries, "1")) {
        chart.DataGrid().setColumnLabel(2, kLabelLevel, fields.text(LaunchField::SeriesName2));
    }
}

void presentPie(ChartLib::Chart& chart, const LaunchFields& fields) {
    chart.setChartType(ChartLib::kChartType2dPie);
    chart.DataGrid().setRowLabel(1, kLabelLevel, fields.text(LaunchField::SeriesName1));
    ChartLib::SeriesCollectionRef series = chart.Plot().SeriesCollection();
    const int count = series.Count();
    const QString percentFormat = u"0%"_s;
    // Series are numbered from 1 through Count inclusive.
    for (int i = 1; i <= count; ++i) {
        ChartLib::DataPointLabelRef label = series.Item(i).DataPoints().Item(-1).DataPointLabel();
        label.setLocationType(kOutside);
        label.setComponent(kPercentage);
        label.setPercentFormat(percentFormat);
    }
}

}  // namespace

void ApplyChartPresentation(ChartLib::Chart& chart, const LaunchFields& fields) {
    chart.setShowLegend(true);
    if (fields.isBarKind()) {
        presentBar(chart, fields);
    } else {
        presentPie(chart, fields);
    }
}

}  // namespace chartview
