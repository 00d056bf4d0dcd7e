/*
 * Holds the chart's state and makes every checked change to it. setChartData reads whether column
 * 0 and row 0 hold labels, then resets labels, series settings and interned percent formats
 * together. Label getters fall back from labels set by hand to label cells to generated names.
 * Each series setter checks its range, then goes through changeStyle, which bumps the revision,
 * calls the listener and applies a lambda to a run of series. Each series keeps a 32-bit id into
 * the interned percent format table.
 */
#include "chartlib/model/chart_model.h"

#include <cstdint>
#include <iterator>
#include <limits>
#include <string>
#include <utility>

using namespace Qt::StringLiterals;

namespace ChartLib {

namespace {

// Stops at the first number; a column of only text and empty cells gives false.
bool columnHasNumber(const DataArray& data, int column) {
    for (int row = 0; row < data.rowCount(); ++row) {
        if (data.kind(row, column) == CellKind::Number) {
            return true;
        }
    }
    return false;
}

bool rowHasNumber(const DataArray& data, int row) {
    for (int column = 0; column < data.columnCount(); ++column) {
        if (data.kind(row, column) == CellKind::Number) {
            return true;
        }
    }
    return false;
}

QString cellText(const DataArray& data, int row, int column) {
    // Copied unit by unit: QString::fromUtf16 would eat a leading byte-order mark.
    QString text(qsizetype(data.textLength(row, column)), Qt::Uninitialized);
    // copyText is relied on to fill all textLength units of the uninitialised buffer.
    data.copyText(row, column, reinterpret_cast<char16_t*>(text.data()));
    return text;
}

}  // namespace

GridShape readGridShape(const DataArray& data) {
    GridShape shape;
    // Example: a 3-row, 4-column array whose column 0 and row 0 hold only text sets both flags and
    // gives 2 rows and 3 series; a single column is always read as values, whatever it holds.
    shape.labelColumn = data.columnCount() > 1 && !columnHasNumber(data, 0);
    shape.labelRow = data.rowCount() > 1 && !rowHasNumber(data, 0);
    shape.rows = data.rowCount() - shape.labelRow;
    shape.series = data.columnCount() - shape.labelColumn;
    return shape;
}

Rgb automaticFill(int series) {
    // A calm qualitative cycle, told apart by hue and lightness.
    static constexpr Rgb kCycle[] = {
        {78, 121, 167},  {242, 142, 43}, {89, 161, 79},   {225, 87, 89},
        {118, 183, 178}, {237, 201, 72}, {176, 122, 161}, {156, 117, 95},
    };
    constexpr int kCount = int(std::size(kCycle));
    // Folds any index, negative too, into the 8 colours: series 9 takes colour 1 and series -1
    // takes colour 7.
    return kCycle[((series % kCount) + kCount) % kCount];
}

void ChartModel::setChartData(DataArray&& data) {
    // Everything that can fail happens before the model changes.
    const GridShape shape = readGridShape(data);
    SeriesStyles series;
    series.reset(std::size_t(shape.series));
    data_ = std::move(data);
    shape_ = shape;
    series_ = std::move(series);
    rowLabels_.clear();
    seriesLabels_.clear();
    // Percent format ids belonged to the old series settings, so the table shrinks back to id 0,
    // the empty format, and the last-used id points at it.
    formatTexts_.assign(1, QString());
    formatIds_.clear();
    lastFormatId_ = 0;
    changed();
}

QString ChartModel::rowLabel(int row) const {
    checkRow(row);
    // A label set by hand wins over the label cell; only setChartData clears these maps.
    if (const auto set = rowLabels_.find(row); set != rowLabels_.end()) {
        return set->second;
    }
    if (shape_.labelColumn) {
        // Data row 0 sits in array row 1 when row 0 holds series labels.
        return cellText(data_, row + shape_.labelRow, 0);
    }
    return u"Row %1"_s.arg(row + 1);
}

QString ChartModel::seriesLabel(int series) const {
    checkSeries(series);
    if (const auto set = seriesLabels_.find(series); set != seriesLabels_.end()) {
        return set->second;
    }
    if (shape_.labelRow) {
        // Series 0 sits in array column 1 when column 0 holds row labels.
        return cellText(data_, 0, series + shape_.labelColumn);
    }
    return u"Series %1"_s.arg(series + 1);
}

void ChartModel::setRowLabel(int row, const QString& text) {
    checkRow(row);
    rowLabels_.insert_or_assign(row, text);
    changed();
}

void ChartModel::setSeriesLabel(int series, const QString& text) {
    checkSeries(series);
    seriesLabels_.insert_or_assign(series, text);
    changed();
}

void ChartModel::setChartType(ChartType type) {
    // The enum can carry any 8-bit code from callers, so codes other than the two drawn are
    // refused here.
    if (type != ChartType::Bar2d && type != ChartType::Pie2d) {
        throw ChartError("chart type " + std::to_string(codeOf(type)) +
                         " is not supported (1 = 2-D bar, 14 = 2-D pie)");
    }
    chartType_ = type;
    changed();
}

const AxisSettings& ChartModel::axis(AxisId id) const {
    // The id is checked before indexing because an AxisId may carry any 8-bit code.
    checkRange("axis id", codeOf(id), 0, kAxisCount - 1);
    return axes_[std::size_t(codeOf(id))];
}

void ChartModel::setAxisLabelFormat(AxisId id, const QString& format) {
    checkRange("axis id", codeOf(id), 0, kAxisCount - 1);
    axes_[std::size_t(codeOf(id))].labelFormat = format;
    changed();
}

void ChartModel::setAxisHidden(AxisId id, bool hidden) {
    checkRange("axis id", codeOf(id), 0, kAxisCount - 1);
    axes_[std::size_t(codeOf(id))].hidden = hidden;
    changed();
}

const SeriesStyle& ChartModel::seriesStyle(int series) const {
    checkSeries(series);
    return series_[std::size_t(series)];
}

namespace {

// What a series setter changes, to name the change together with its value.
enum StyleChange : std::uint32_t {
    kFill = 1,
    kFillReset,
    kBrushStyle,
    kPatternCode,
    kPatternColor,
    kPatternColorReset,
    kLocation,
    kComponent,
    kPercentFormat,
};

// Red goes in the low byte: {78, 121, 167} packs to 0xA7794E, which fits the low half of a change
// key.
std::uint32_t packRgb(Rgb color) {
    return std::uint32_t(color.red) | std::uint32_t(color.green) << 8 |
           std::uint32_t(color.blue) << 16;
}

}  // namespace

// Every series setting is written through here.
template <class Change>
void ChartModel::changeStyle(SeriesRun series, std::uint32_t which, std::uint32_t value,
                             Change&& change) {
    checkSeries(series);
    changed();
    // The key puts the setting's kind in the high 32 bits and its value in the low ones:
    // kPatternCode with code 5 gives 0x0000000400000005.
    series_.change(std::size_t(series.first), std::size_t(series.count),
                   std::uint64_t(which) << 32 | value, change);
}

Rgb ChartModel::fillColor(int series) const {
    const SeriesStyle& style = seriesStyle(series);
    // The automatic colour depends on the index, so unset series in one run still get different
    // colours.
    return (style.setMask & kFillSet) ? style.fill : automaticFill(series);
}

void ChartModel::setFillColor(SeriesRun series, Rgb color) {
    changeStyle(series, kFill, packRgb(color), [&](SeriesStyle& target) {
        target.fill = color;
        target.setMask |= kFillSet;
    });
}

void ChartModel::resetFillColor(SeriesRun series) {
    changeStyle(series, kFillReset, 0, [&](SeriesStyle& target) {
        target.fill = SeriesStyle{}.fill;
        target.setMask &= ~kFillSet;
    });
}

void ChartModel::setBrushStyle(SeriesRun series, BrushStyle brushStyle) {
    // The series is checked before the code, so a call wrong in both reports the series;
    // changeStyle checks it again.
    checkSeries(series);
    checkRange("brush style", codeOf(brushStyle), codeOf(BrushStyle::Null),
               codeOf(BrushStyle::Pattern));
    changeStyle(series, kBrushStyle, std::uint32_t(codeOf(brushStyle)), [&](SeriesStyle& target) {
        target.brushStyle = brushStyle;
        target.setMask |= kStyleSet;
    });
}

void ChartModel::setPatternCode(SeriesRun series, int code) {
    checkSeries(series);
    checkRange("pattern code", code, 0, kPatternCodeCount - 1);
    changeStyle(series, kPatternCode, std::uint32_t(code), [&](SeriesStyle& target) {
        target.patternCode = std::uint8_t(code);
        target.setMask |= kIndexSet;
    });
}

void ChartModel::setPatternColor(SeriesRun series, Rgb color) {
    changeStyle(series, kPatternColor, packRgb(color), [&](SeriesStyle& target) {
        target.patternColor = color;
        target.setMask |= kPatternColorSet;
    });
}

void ChartModel::resetPatternColor(SeriesRun series) {
    changeStyle(series, kPatternColorReset, 0, [&](SeriesStyle& target) {
        target.patternColor = SeriesStyle{}.patternColor;
        target.setMask &= ~kPatternColorSet;
    });
}

void ChartModel::setLabelLocation(SeriesRun series, LabelLocation location) {
    checkSeries(series);
    checkRange("label location", codeOf(location), 0, kLabelLocationMax);
    changeStyle(series, kLocation, std::uint32_t(codeOf(location)), [&](SeriesStyle& target) {
        target.labelLocation = location;
        target.setMask |= kLocationSet;
    });
}

void ChartModel::setLabelComponent(SeriesRun series, LabelComponent components) {
    checkSeries(series);
    // Any bit set up to 15 is accepted; Value | Percent is 3.
    checkRange("label component", codeOf(components), 0, kLabelComponentMax);
    changeStyle(series, kComponent, std::uint32_t(codeOf(components)), [&](SeriesStyle& target) {
        target.labelComponent = components;
        target.setMask |= kComponentSet;
    });
}

void ChartModel::setPercentFormat(SeriesRun series, const QString& format) {
    checkSeries(series);
    std::uint32_t id = 0;
    // lastFormatId_ always indexes formatTexts_, because setChartData resets both together.
    const QString& last = formatTexts_[lastFormatId_];
    // The common case: every series given the same format in turn, mostly the very same string.
    const bool sameUnits = format.constData() == last.constData() && format.size() == last.size();
    if (sameUnits || format == last) {
        id = lastFormatId_;
    } else if (!format.isEmpty()) {
        // Here 0 means absent, because the empty string (id 0) is never put into formatIds_.
        id = formatIds_.value(format, 0);
        if (id == 0) {
            // Ids are 32-bit, so the table stops growing before an id would wrap.
            if (formatTexts_.size() >= std::numeric_limits<std::uint32_t>::max()) {
                throw ChartError("too many distinct percent formats");
            }
            id = std::uint32_t(formatTexts_.size());
            formatTexts_.push_back(format);
            formatIds_.insert(format, id);
        }
    }
    lastFormatId_ = id;
    changeStyle(series, kPercentFormat, id, [&](SeriesStyle& target) {
        target.percentFormatId = id;
        target.setMask |= kPercentFormatSet;
    });
}

void ChartModel::repeatSeriesStyles(SeriesRun cycle) {
    checkSeries(cycle);
    changed();
    // Example: a run from 2 with count 3 makes series 5 copy series 2, series 6 copy series 3, and
    // so on to the last series.
    series_.repeat(std::size_t(cycle.first), std::size_t(cycle.count));
}

const QString& ChartModel::percentFormat(int series) const {
    // The id indexes the interned table that setPercentFormat filled.
    return formatTexts_[seriesStyle(series).percentFormatId];
}

}  // namespace ChartLib
