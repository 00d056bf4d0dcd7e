#include <QApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "chartlib/interaction/hit_test.h"
#include "chartlib/interaction/pie_ranks.h"
#include "chartlib/interaction/readout.h"
#include "chartlib/layout/chart_layout.h"
#include "chartlib/paint/chart_painter.h"
#include "chartlib/text/chart_font.h"
#include "chartlib/text/font_text_metrics.h"
#include "chartlib/widget/chart.h"
#include "load/chart_presentation.h"
#include "load/series_colors.h"

// Frames of the chart as the viewer shows it, set up by the viewer's own steps: bar charts of
// two series and pies of one slice per record, at the default size and, for redraws after a
// resize, at two sizes in turn.
namespace {

using namespace ChartLib;

const QSize kFrame(779, 530);
const QSize kResized(760, 515);

std::u16string recordLabel(int record) {
    std::u16string label = u" Record " + std::u16string(1, char16_t(u'A' + record % 26));
    label.resize(65, u'\0');  // a 64-unit label padded with zeros, after the leading blank
    return label;
}

DataArray barTable(int records) {
    DataArray data(records, 3);
    std::mt19937 random(7);
    for (int record = 0; record < records; ++record) {
        data.setText(record, 0, recordLabel(record));
        data.setNumber(record, 1, double(random() % 100000));
        data.setNumber(record, 2, double(random() % 60000) - 10000);
    }
    return data;
}

DataArray pieTable(int records) {
    DataArray data(2, records);
    std::mt19937 random(11);
    for (int record = 0; record < records; ++record) {
        data.setText(0, record, recordLabel(record));
        data.setNumber(1, record, double(random() % 1000));
    }
    return data;
}

// Charts are made once per size and kind: making them is not what is measured.
const Chart& cachedChart(bool pie, int records) {
    static std::map<std::pair<bool, int>, std::unique_ptr<Chart>> charts;
    auto& slot = charts[{pie, records}];
    if (!slot) {
        slot = std::make_unique<Chart>();
        slot->resize(kFrame);
        slot->setChartData(pie ? pieTable(records) : barTable(records));
        chartview::ApplySeriesColors(*slot);
        const auto fields =
            chartview::LaunchFields::split(pie ? "x|A|B|0|1|Pie|-|0" : "x|A|B|0|0|First|Second|1");
        chartview::ApplyChartPresentation(*slot, *fields);
    }
    return *slot;
}

void paintInto(QImage& image, const ChartModel& model, const ChartValues* values, QSize size) {
    QPainter painter(&image);
    const QRectF area(QPointF(0, 0), QSizeF(size));
    if (values) {
        paintChart(painter, model, *values, area);
    } else {
        paintChart(painter, model, area);
    }
}

// A first frame: the one pass over the values, layout and paint.
void firstFrame(benchmark::State& state, bool pie) {
    const ChartModel& model = cachedChart(pie, static_cast<int>(state.range(0))).model();
    QImage image(kFrame, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        paintInto(image, model, nullptr, kFrame);
        benchmark::DoNotOptimize(image.constBits());
    }
}

// Redraws after a resize, as the window makes them: layout and paint at a new size, from the
// values' pass made when the data was set.
void redrawAfterResize(benchmark::State& state, bool pie) {
    const ChartModel& model = cachedChart(pie, static_cast<int>(state.range(0))).model();
    const ChartValues values = scanChartValues(model);
    QImage image(kFrame, QImage::Format_ARGB32_Premultiplied);
    bool resized = false;
    for (auto _ : state) {
        paintInto(image, model, &values, resized ? kResized : kFrame);
        resized = !resized;
        benchmark::DoNotOptimize(image.constBits());
    }
}

void layoutOnly(benchmark::State& state, bool pie) {
    const ChartModel& model = cachedChart(pie, static_cast<int>(state.range(0))).model();
    const ChartValues values = scanChartValues(model);
    const FontTextMetrics metrics(chartFont());
    for (auto _ : state) {
        const ChartGeometry geometry =
            layoutChart(model, values, QRectF(QPointF(0, 0), QSizeF(kFrame)), metrics);
        benchmark::DoNotOptimize(geometry.bar.bars.data());
        benchmark::DoNotOptimize(geometry.pie.slices.data());
    }
}

// Frames of a bar chart of a million records zoomed to a view, as the window redraws them
// after a wheel turn: layout and paint from the values pass made with the data. The argument
// picks the view: 0 every category, 1 the middle tenth, 2 one category in the middle.
void BM_ZoomedBar(benchmark::State& state) {
    constexpr int kRecords = 1000000;
    const Chart& chart = cachedChart(false, kRecords);
    const ChartModel& model = chart.model();
    const ChartValues values = scanChartValues(model);
    const std::optional<ViewRange> views[] = {std::nullopt, ViewRange{450000, 549999},
                                              ViewRange{500000, 500000}};
    const std::optional<ViewRange> view = views[state.range(0)];
    const FontTextMetrics metrics(chart.font());
    QImage image(kFrame, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        const ChartGeometry geometry =
            layoutChart(model, values, QRectF(QPointF(0, 0), QSizeF(kFrame)), metrics, 0, view);
        QPainter painter(&image);
        paintChart(painter, geometry, chart.font());
        benchmark::DoNotOptimize(image.constBits());
    }
}

// Points spread across the plot (on the zero line, where every category answers) or the pie.
std::vector<QPointF> hoverPoints(const Chart& chart, bool pie) {
    const ChartGeometry& geometry = chart.chartGeometry();
    std::vector<QPointF> points;
    for (int i = 0; i < 97; ++i) {
        if (pie) {
            const double radians = i * 2 * 3.14159265358979 / 97;
            points.emplace_back(
                geometry.pie.center.x() + geometry.pie.radius / 2 * std::sin(radians),
                geometry.pie.center.y() - geometry.pie.radius / 2 * std::cos(radians));
        } else {
            const QRectF& plot = geometry.bar.plot;
            points.emplace_back(plot.left() + (i + 0.5) * plot.width() / 97,
                                geometry.bar.axisLines.at(1).y1());
        }
    }
    return points;
}

// The answer to the pointer resting somewhere on the chart: what lies there and its readout.
void hover(benchmark::State& state, bool pie) {
    const Chart& chart = cachedChart(pie, static_cast<int>(state.range(0)));
    const std::vector<QPointF> points = hoverPoints(chart, pie);
    std::size_t next = 0;
    for (auto _ : state) {
        const QString text = chart.readoutOf(chart.targetAt(points[next]));
        next = (next + 1) % points.size();
        benchmark::DoNotOptimize(text.constData());
    }
}

// The first hover of a slice after the data came (slices across the pie in turn, as a key
// walks them): its readout, the slice's rank counted with nothing kept from an earlier hover.
void BM_FirstHoverPie(benchmark::State& state) {
    const Chart& chart = cachedChart(true, static_cast<int>(state.range(0)));
    const PieValues& values = chart.chartValues().pie;
    int series = 0;
    for (auto _ : state) {
        PieRanks ranks;
        const QString text = readoutText(sliceTarget(chart.chartGeometry(), values, series),
                                         chart.model(), chart.chartValues(), ranks);
        series = (series + 104729) % values.seriesCount();
        benchmark::DoNotOptimize(text.constData());
    }
}

void BM_HoverBar(benchmark::State& state) {
    hover(state, false);
}
void BM_HoverPie(benchmark::State& state) {
    hover(state, true);
}

void BM_FirstFrameBar(benchmark::State& state) {
    firstFrame(state, false);
}
void BM_FirstFramePie(benchmark::State& state) {
    firstFrame(state, true);
}
void BM_RedrawBar(benchmark::State& state) {
    redrawAfterResize(state, false);
}
void BM_RedrawPie(benchmark::State& state) {
    redrawAfterResize(state, true);
}
void BM_LayoutBar(benchmark::State& state) {
    layoutOnly(state, false);
}
void BM_LayoutPie(benchmark::State& state) {
    layoutOnly(state, true);
}

#define CHART_SIZES Arg(1000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)
// 100 records: the start-up frame.
BENCHMARK(BM_FirstFrameBar)->Arg(100)->CHART_SIZES;
BENCHMARK(BM_FirstFramePie)->Arg(100)->CHART_SIZES;
BENCHMARK(BM_RedrawBar)->CHART_SIZES;
BENCHMARK(BM_RedrawPie)->CHART_SIZES;
BENCHMARK(BM_LayoutBar)->CHART_SIZES;
BENCHMARK(BM_LayoutPie)->CHART_SIZES;
BENCHMARK(BM_ZoomedBar)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HoverBar)->Arg(1000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HoverPie)->Arg(1000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FirstHoverPie)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
