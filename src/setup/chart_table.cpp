/*
 * Keeps a chart's cells in one DataArray laid out by chart type: a bar chart gives each record a
 * row of three columns (label, value1, value2), a pie gives each record a column of two rows
 * (label, value1). Static helpers round a file's LastIndex to a record index n, size the array for
 * n + 1 records, and cap n so that the cell count fits in an int. The constructor takes the same
 * n; placeRecords then decodes fixed-size records from raw bytes and writes each at its index, and
 * dropSecondSeries removes the bar's value2 column.
 */
#include "setup/chart_table.h"

#include <array>
#include <cmath>
#include <limits>

namespace chartview {

namespace {

// A label cell is one leading space followed by kLabelUnits UTF-16 units of the label, so every
// label text passed to the array has this same length.
constexpr int kLabelCellUnits = 1 + kLabelUnits;
constexpr int kBarColumns = 3;
constexpr int kPieRows = 2;

}  // namespace

std::int64_t ChartTable::lastIndexFor(double lastIndex) {
    // Lengths reach LastIndex exactly enough (doubles hold 53 bits); nearbyint rounds halves
    // to even in the default rounding mode, which nothing here changes.
    return static_cast<std::int64_t>(std::nearbyint(lastIndex));
}

std::size_t ChartTable::bytesFor(ChartLib::ChartType chartType, std::int64_t n) {
    // n is the last index, so n = 0 already means one record.
    const std::int64_t records = n + 1;
    const bool bar = chartType == ChartLib::ChartType::Bar2d;
    // For n = 9, a bar asks for 10 rows by 3 columns and a pie for 2 rows by 10 columns, both with
    // 10 text cells of kLabelCellUnits units.
    return ChartLib::DataArray::bytesFor(bar ? records : kPieRows, bar ? kBarColumns : records,
                                         records, kLabelCellUnits);
}

std::int64_t ChartTable::maxLastIndex(ChartLib::ChartType chartType) {
    const std::int64_t cellsPerRecord =
        chartType == ChartLib::ChartType::Bar2d ? kBarColumns : kPieRows;
    // The largest n whose cells still fit in an int: for a bar, 2147483647 / 3 - 1 = 715827881, so
    // 715827882 records take 2147483646 cells.
    return std::numeric_limits<int>::max() / cellsPerRecord - 1;
}

// n + 1 is narrowed to int here, so callers keep n at or below maxLastIndex(chartType).
ChartTable::ChartTable(ChartLib::ChartType chartType, std::int64_t n)
    : chartType_(chartType),
      cells_(chartType == ChartLib::ChartType::Bar2d
                 ? ChartLib::DataArray(static_cast<int>(n + 1), kBarColumns)
                 : ChartLib::DataArray(kPieRows, static_cast<int>(n + 1))) {
    // Text room is reserved for one label per record up front.
    cells_.reserveText(static_cast<std::uint64_t>(n + 1), kLabelCellUnits);
}

void ChartTable::placeRecord(std::int64_t index, const ChartRecord& record) {
    std::array<char16_t, kLabelCellUnits> labelCell;
    labelCell[0] = u' ';
    // The label's units go after the space, starting at unit 1.
    std::copy(record.label.begin(), record.label.end(), labelCell.begin() + 1);
    const std::u16string_view label(labelCell.data(), labelCell.size());
    const int i = static_cast<int>(index);
    if (chartType_ == ChartLib::ChartType::Bar2d) {
        cells_.setText(i, 0, label);
        cells_.setNumber(i, 1, record.value1);
        cells_.setNumber(i, 2, record.value2);
    } else {
        cells_.setText(0, i, label);
        cells_.setNumber(1, i, record.value1);
    }
}

void ChartTable::placeRecords(std::int64_t firstIndex, std::span<const std::byte> records) {
    // Bytes that do not fill a whole record are left out: two and a half records' worth of bytes
    // place two.
    const std::size_t count = records.size() / kRecordSize;
    for (std::size_t k = 0; k < count; ++k) {
        const auto bytes = records.subspan(k * kRecordSize).first<kRecordSize>();
        placeRecord(firstIndex + static_cast<std::int64_t>(k), decodeRecord(bytes));
    }
}

void ChartTable::dropSecondSeries() {
    if (chartType_ == ChartLib::ChartType::Bar2d) {
        // Column kBarColumns - 1 = 2 is value2; a pie has no such column and keeps its cells.
        cells_.dropColumnsFrom(kBarColumns - 1);
    }
}

}  // namespace chartview
