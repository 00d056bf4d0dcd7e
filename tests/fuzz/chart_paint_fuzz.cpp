// Random tables at random sizes through layout and paint, in both chart types. A frame whose
// texts meet, leave the client area or cover a bar or the pie, or a pie whose leaders cross,
// crowd or stray from their slices, stops the run.
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "chartlib/layout/chart_layout.h"
#include "chartlib/model/chart_model.h"
#include "chartlib/paint/chart_painter.h"
#include "chartlib/text/chart_font.h"
#include "chartlib/text/font_text_metrics.h"
#include "chartlib/values/pie_values.h"
#include "support/pie_checks.h"
#include "support/text_checks.h"

namespace {

// Reads the fuzzer's bytes in order; zeros once they run out.
class ByteReader {
public:
    ByteReader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    std::uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }
    double number() {
        std::uint64_t bits = 0;
        for (int i = 0; i < 8; ++i) {
            // Eight bytes, first byte highest, make a 64-bit pattern whose bits become a double,
            // so NaNs, infinities and subnormals all occur; eight zero bytes give 0.0.
            bits = bits << 8 | byte();
        }
        double value;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }
    std::u16string text() {
        // Length 0..11 UTF-16 units, each built from two bytes, high byte first; nulls and
        // unpaired surrogates can appear.
        std::u16string units(byte() % 12, u'\0');
        for (char16_t& unit : units) {
            unit = static_cast<char16_t>(byte() << 8 | byte());
        }
        return units;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

ChartLib::DataArray randomCells(ByteReader& in) {
    // Rows and columns are each 0..39, and either may be 0, giving an empty table.
    const int rows = in.byte() % 40;
    const int columns = in.byte() % 40;
    ChartLib::DataArray cells(rows, columns);
    for (int column = 0; column < columns; ++column) {
        for (int row = 0; row < rows; ++row) {
            // Cells are read column by column: 0 leaves a cell empty, 1 sets text, 2 sets a
            // number. Changing this order or any read reinterprets every saved input.
            switch (in.byte() % 3) {
                case 1:
                    cells.setText(row, column, in.text());
                    break;
                case 2:
                    cells.setNumber(row, column, in.number());
                    break;
                default:
                    break;
            }
        }
    }
    return cells;
}

void styleSeries(ChartLib::ChartModel& model, ByteReader& in) {
    // Called after setChartData, so the series count comes from the random table; each modulo
    // keeps its enum or code in range.
    for (int series = 0; series < model.seriesCount(); ++series) {
        model.setFillColor(series, {in.byte(), in.byte(), in.byte()});
        model.setBrushStyle(series, ChartLib::BrushStyle(in.byte() % 3));
        model.setPatternCode(series, in.byte() % ChartLib::kPatternCodeCount);
        model.setLabelLocation(series, ChartLib::LabelLocation(in.byte() % 9));
        model.setLabelComponent(series, ChartLib::LabelComponent(in.byte() % 16));
        model.setPercentFormat(series, QString::fromStdU16String(in.text()));
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The platform must be chosen before the application is constructed; offscreen draws without a
    // display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Static, because QGuiApplication keeps references to argc and argv, which must outlive it.
    static int argc = 1;
    static char name[] = "chart_paint_fuzz";
    static char* argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ByteReader in(data, size);
    ChartLib::ChartModel model;
    model.setChartType(in.byte() & 1 ? ChartLib::ChartType::Pie2d : ChartLib::ChartType::Bar2d);
    model.setShowLegend(in.byte() & 1);
    model.setAxisLabelFormat(ChartLib::AxisId::Value, QString::fromStdU16String(in.text()));
    model.setChartData(randomCells(in));
    styleSeries(model, in);
    // The first byte times 4 plus the low two bits of the second: bytes 255 and 3 give 1023.
    const int width = in.byte() << 2 | (in.byte() & 3);  // 0 .. 1023
    const int height = in.byte() << 2 | (in.byte() & 3);
    const QFont font = ChartLib::chartFont();
    const ChartLib::ChartGeometry geometry =
        ChartLib::layoutChart(model, QRectF(0, 0, width, height), ChartLib::FontTextMetrics(font));
    // Both checks look at the layout alone, before anything is painted.
    std::vector<std::string> faults = ChartLib::testing::textLayoutFaults(geometry);
    for (const std::string& fault :
         ChartLib::testing::pieLayoutFaults(geometry, ChartLib::PieValues::scan(model))) {
        faults.push_back(fault);
    }
    for (const std::string& fault : faults) {
        std::fprintf(stderr, "layout fault at %dx%d: %s\n", width, height, fault.c_str());
    }
    if (!faults.empty()) {
        // abort lets the fuzzer save this input as a crashing case.
        std::abort();
    }
    // At least 1x1 so the image is not null; the geometry keeps the requested size, even 0.
    QImage image(qMax(width, 1), qMax(height, 1), QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    ChartLib::paintChart(painter, geometry, font);
    return 0;
}
