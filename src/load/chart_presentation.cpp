/*
 * Applies the launch fields to a chart: the legend is turned on, then the bar or pie setup is
 * chosen by ChartKind. The bar setup formats the value axis, hides the secondary scale and names
 * one or two columns. The pie setup names row 1 and labels every slice with its share, skipping
 * the labels when there are no series.
 */
#include "load/chart_presentation.h"

namespace chartview {

using namespace Qt::StringLiterals;

namespace {

// Every row and column label set here uses level 1.
constexpr int kLabelLevel = 1;

void presentBar(ChartLib::Chart& chart, const LaunchFields& fields) {
    chart.setChartType(ChartLib::ChartType::Bar2d);
    chart.Plot().Axis(ChartLib::AxisId::Value).Labels().Item(kLabelLevel).setFormat(u"#,###"_s);
    chart.Plot().Axis(ChartLib::AxisId::SecondaryValue).AxisScale().setHide(true);
    chart.DataGrid().setColumnLabel(1, kLabelLevel, fields.text(LaunchField::SeriesName1));
    if (fields.is(LaunchField::SecondSeries, "1")) {
        chart.DataGrid().setColumnLabel(2, kLabelLevel, fields.text(LaunchField::SeriesName2));
    }
}

void presentPie(ChartLib::Chart& chart, const LaunchFields& fields) {
    chart.setChartType(ChartLib::ChartType::Pie2d);
    chart.DataGrid().setRowLabel(1, kLabelLevel, fields.text(LaunchField::SeriesName1));
    ChartLib::SeriesCollectionRef series = chart.Plot().SeriesCollection();
    const int count = series.Count();
    // With no series there are no slices to label, so the range 1..count is never built.
    if (count == 0) {
        return;
    }
    // Every slice is labelled alike: set on all series as one, not on a million in turn.
    ChartLib::DataPointLabelRef labels =
        series.Items(1, count).DataPoints().Item(-1).DataPointLabel();
    labels.setLocationType(ChartLib::LabelLocation::Outside);
    labels.setComponent(ChartLib::LabelComponent::Percent);
    labels.setPercentFormat(u"0%"_s);
}

}  // namespace

void ApplyChartPresentation(ChartLib::Chart& chart, const LaunchFields& fields) {
    chart.setShowLegend(true);
    // chartType() yields only Bar2d or Pie2d, so any other ChartKind text takes the pie path.
    if (fields.chartType() == ChartLib::ChartType::Bar2d) {
        presentBar(chart, fields);
    } else {
        presentPie(chart, fields);
    }
}

}  // namespace chartview
