/*
 * Shapes a chart after its data is in place: the legend is always shown, then a Bar2d type from
 * the launch fields gets bar presentation and any other type gets pie presentation. A bar labels
 * its value axis with the "#,###" format, hides the secondary value axis, names column 1 and, when
 * asked, column 2. A pie names row 1 and sets, for every series, data point labels placed outside
 * that show the percent.
 */
#include "setup/chart_presentation.h"

namespace chartview {

using namespace Qt::StringLiterals;

namespace {

// One label level shared by the value axis labels and the data grid's row and column labels, so
// both read and write the same level.
constexpr int kLabelLevel = 1;

void presentBar(ChartLib::Chart& chart, const LaunchFields& fields) {
    chart.setChartType(ChartLib::ChartType::Bar2d);
    chart.Plot().Axis(ChartLib::AxisId::Value).Labels().Item(kLabelLevel).setFormat(u"#,###"_s);
    chart.Plot().Axis(ChartLib::AxisId::SecondaryValue).AxisScale().setHide(true);
    chart.DataGrid().setColumnLabel(1, kLabelLevel, fields.text(LaunchField::SeriesName1));
    // Only the exact text "1" names the second column; any other value leaves column 2's label as
    // it was.
    if (fields.is(LaunchField::SecondSeries, "1")) {
        chart.DataGrid().setColumnLabel(2, kLabelLevel, fields.text(LaunchField::SeriesName2));
    }
}

void presentPie(ChartLib::Chart& chart, const LaunchFields& fields) {
    chart.setChartType(ChartLib::ChartType::Pie2d);
    chart.DataGrid().setRowLabel(1, kLabelLevel, fields.text(LaunchField::SeriesName1));
    ChartLib::SeriesCollectionRef series = chart.Plot().SeriesCollection();
    // The count is read once and the series are visited 1 to count, so a pie of n slices makes n
    // passes through one collection handle.
    const int count = series.Count();
    const QString percentFormat = u"0%"_s;
    for (int i = 1; i <= count; ++i) {
        ChartLib::DataPointLabelRef label = series.Item(i).DataPoints().Item(-1).DataPointLabel();
        label.setLocationType(ChartLib::LabelLocation::Outside);
        label.setComponent(ChartLib::LabelComponent::Percent);
        label.setPercentFormat(percentFormat);
    }
}

}  // namespace

void ApplyChartPresentation(ChartLib::Chart& chart, const LaunchFields& fields) {
    chart.setShowLegend(true);
    // Every type other than Bar2d falls to the pie branch, not only Pie2d.
    if (fields.chartType() == ChartLib::ChartType::Bar2d) {
        presentBar(chart, fields);
    } else {
        presentPie(chart, fields);
    }
}

}  // namespace chartview
