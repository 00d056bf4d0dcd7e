#include "load/load_sequence.h"

#include <new>
#include <variant>

#include "load/chart_presentation.h"
#include "load/chart_table.h"
#include "load/frame_reserve.h"
#include "load/series_colors.h"
#include "load/table_loader.h"
#include "translation/user_language.h"

namespace chartview {

namespace {

// Hands the table to the chart, colours the series, presents the chart type and has the chart
// make its pass over the values. A failure the chart reports ends the run, as does running out
// of memory: here, before any frame.
LoadOutcome buildChart(ChartTable&& table, const LaunchFields& fields, ChartLib::Chart& chart) {
    try {
        ChartLib::ChartValueScan valueScan = table.takeValueScan();
        chart.setChartData(std::move(table).release(), std::move(valueScan));
        ApplySeriesColors(chart);
        ApplyChartPresentation(chart, fields);
        chart.chartValues();
    } catch (const ChartLib::ChartError& error) {
        return ProcessFailure{ExitStatus::Software, std::string("chart control: ") + error.what()};
    } catch (const std::bad_alloc&) {
        return ProcessFailure{
            ExitStatus::DataError,
            fields[LaunchField::DataFile] + ": " +
                translate("LoadSequence", "too large for memory (ran out while building the chart)")
                    .toStdString()};
    }
    return std::nullopt;
}

}  // namespace

LoadOutcome runLoadSequence(const LaunchFields& fields, ChartLib::Chart& chart,
                            const std::function<void(const QString&)>& setCaption) {
    setCaption(fields.chosenCaption());

    // Held until the chart is built: what the load leaves of it is the window's.
    const FrameReserve reserve;
    const ChartLib::ChartType chartType = fields.chartType();
    auto loaded = loadChartTable(fields[LaunchField::DataFile], chartType);
    if (auto* loadFailure = std::get_if<ProcessFailure>(&loaded)) {
        return std::move(*loadFailure);
    }
    ChartTable& table = std::get<ChartTable>(loaded);

    if (chartType == ChartLib::ChartType::Bar2d && fields.is(LaunchField::SecondSeries, "0")) {
        table.dropSecondSeries();
    }
    return buildChart(std::move(table), fields, chart);
}

}  // namespace chartview
