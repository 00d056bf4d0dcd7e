// Any bytes as a data file: read through the real reader into a chart table, handed to the
// chart, described as JSON. Byte 0 picks the chart type, the one-series shrink and whether
// every series asks for its share as a label, as the viewer's pies do. The pass over the
// values made while the records were placed must equal the one made afterwards.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "chartlib/layout/chart_geometry.h"
#include "chartlib/model/chart_model.h"
#include "chartlib/values/chart_values.h"
#include "load/table_loader.h"
#include "render/describe_json.h"
#include "support/values_checks.h"

namespace {

// The bytes as a file that has a path, without touching the disk.
class MemoryFile {
public:
    explicit MemoryFile(std::span<const std::uint8_t> bytes)
        : fd_(memfd_create("record-fuzz", MFD_CLOEXEC)) {
        if (fd_ >= 0 && !bytes.empty()) {
            [[maybe_unused]] auto written = write(fd_, bytes.data(), bytes.size());
        }
    }
    ~MemoryFile() {
        if (fd_ >= 0) {
            close(fd_);
        }
    }
    std::string path() const { return "/proc/self/fd/" + std::to_string(fd_); }

private:
    int fd_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) {
        return 0;
    }
    const bool bar = data[0] & 1;
    const bool oneSeries = data[0] & 2;
    const bool shareLabels = data[0] & 4;
    const MemoryFile file({data + 1, size - 1});
    using ChartLib::ChartType;
    auto loaded = chartview::loadChartTable(file.path(), bar ? ChartType::Bar2d : ChartType::Pie2d);
    if (const auto* failure = std::get_if<chartview::ProcessFailure>(&loaded)) {
        if (failure->status == chartview::ExitStatus::IoError) {
            __builtin_trap();  // a memory file can always be read whole
        }
        return 0;
    }
    chartview::ChartTable& table = std::get<chartview::ChartTable>(loaded);
    if (oneSeries) {
        table.dropSecondSeries();
    }
    ChartLib::ChartValueScan scan = table.takeValueScan();
    ChartLib::ChartModel model;
    model.setChartData(std::move(table).release());
    model.setChartType(bar ? ChartType::Bar2d : ChartType::Pie2d);
    if (shareLabels && model.seriesCount() > 0) {
        const ChartLib::SeriesRun all(0, model.seriesCount());
        model.setLabelLocation(all, ChartLib::LabelLocation::Outside);
        model.setLabelComponent(all, ChartLib::LabelComponent::Percent);
    }
    const ChartLib::ChartValues made = ChartLib::scanChartValues(model, std::move(scan));
    const ChartLib::ChartValues again = ChartLib::scanChartValues(model);
    if (!(bar ? ChartLib::testing::barValuesDifference(model, made.bar, again.bar)
              : ChartLib::testing::pieValuesDifference(made.pie, again.pie))
             .empty()) {
        __builtin_trap();
    }
    [[maybe_unused]] const std::string json =
        chartview::describeChart(model, ChartLib::ChartGeometry{}, QString());
    return 0;
}
