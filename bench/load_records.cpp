// The load path alone, as one process: the data-file steps of the load (length, table
// sizing, reading every record) and the hand-over to a chart model.
// Usage: load_records bar|pie FILE
#include <cstdio>
#include <cstring>
#include <variant>

#include "chartlib/model/chart_model.h"
#include "load/table_loader.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: load_records bar|pie FILE\n", stderr);
        return 64;
    }
    using ChartLib::ChartType;
    const ChartType chartType =
        std::strcmp(argv[1], "bar") == 0 ? ChartType::Bar2d : ChartType::Pie2d;
    auto loaded = chartview::loadChartTable(argv[2], chartType);
    if (const auto* failure = std::get_if<chartview::ProcessFailure>(&loaded)) {
        return chartview::reportFailure("load_records", *failure);
    }
    ChartLib::ChartModel model;
    model.setChartData(std::move(std::get<chartview::ChartTable>(loaded)).release());
    return 0;
}
