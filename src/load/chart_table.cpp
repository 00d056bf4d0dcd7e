#include "load/chart_table.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>

namespace chartview {

namespace {

constexpr int kLabelCellUnits = 1 + kLabelUnits;
constexpr int kBarColumns = 3;
constexpr int kPieRows = 2;

using LabelCell = std::array<char16_t, kLabelCellUnits>;

// A record's label cell: a blank, then the label's 64 code units.
LabelCell labelCellOf(const ChartRecord& record) {
    LabelCell cell;
    cell[0] = u' ';
    std::ranges::copy(record.label, cell.begin() + 1);
    return cell;
}

// A packed record: Value1 and Value2 as stored in memory, then the label cell's text pool entry.
constexpr std::size_t kPackedValueBytes = 2 * sizeof(double);
// An entry takes at most a two-byte header and two bytes a unit.
static_assert(kPackedValueBytes + 2 + 2 * kLabelCellUnits <= kRecordSize,
              "a packed record fits where its record was");

// Calls place(index, label entry, Value1, Value2) for each record packRecords packed, the first
// with index `firstIndex`.
template <class Place>
void forEachPacked(std::int64_t firstIndex, std::span<const std::byte> packed, Place&& place) {
    const auto* at = reinterpret_cast<const std::uint8_t*>(packed.data());
    const auto* const end = at + packed.size();
    for (int i = static_cast<int>(firstIndex); at < end; ++i) {
        double value1 = 0;
        double value2 = 0;
        std::memcpy(&value1, at, sizeof(double));
        std::memcpy(&value2, at + sizeof(double), sizeof(double));
        at += kPackedValueBytes;
        const std::span<const std::uint8_t> label(at, ChartLib::TextPool::entrySize(at));
        at += label.size();
        place(i, label, value1, value2);
    }
}

}  // namespace

std::int64_t ChartTable::lastIndexFor(double lastIndex) {
    // Lengths reach LastIndex exactly enough (doubles hold 53 bits); nearbyint rounds halves
    // to even in the default rounding mode, which nothing here changes.
    return static_cast<std::int64_t>(std::nearbyint(lastIndex));
}

std::size_t ChartTable::bytesFor(ChartLib::ChartType chartType, std::int64_t n) {
    const std::int64_t records = n + 1;
    const bool bar = chartType == ChartLib::ChartType::Bar2d;
    return ChartLib::DataArray::bytesFor(bar ? records : kPieRows, bar ? kBarColumns : records,
                                         records, kLabelCellUnits);
}

std::int64_t ChartTable::maxLastIndex(ChartLib::ChartType chartType) {
    const std::int64_t cellsPerRecord =
        chartType == ChartLib::ChartType::Bar2d ? kBarColumns : kPieRows;
    return std::numeric_limits<int>::max() / cellsPerRecord - 1;
}

ChartTable::ChartTable(ChartLib::ChartType chartType, std::int64_t n)
    : chartType_(chartType),
      cells_(chartType == ChartLib::ChartType::Bar2d
                 ? ChartLib::DataArray(static_cast<int>(n + 1), kBarColumns)
                 : ChartLib::DataArray(kPieRows, static_cast<int>(n + 1))) {
    cells_.reserveText(static_cast<std::uint64_t>(n + 1), kLabelCellUnits);
    // The pass over the values is made as they are placed, while later records are still
    // being read.
    values_ = ChartLib::ValuesSink(chartType, static_cast<int>(n + 1), kBarColumns - 1);
}

void ChartTable::placeRecord(std::int64_t index, const ChartRecord& record) {
    const LabelCell cell = labelCellOf(record);
    const std::u16string_view label(cell.data(), cell.size());
    const int i = static_cast<int>(index);
    if (chartType_ == ChartLib::ChartType::Bar2d) {
        cells_.setText(i, 0, label);
    } else {
        cells_.setText(0, i, label);
    }
    placeValues(i, record.value1, record.value2);
}

void ChartTable::placeValues(int i, double value1, double value2) {
    if (chartType_ == ChartLib::ChartType::Bar2d) {
        cells_.setNumber(i, 1, value1);
        cells_.setNumber(i, 2, value2);
    } else {
        cells_.setNumber(1, i, value1);
    }
    values_.add(i, value1, value2);
}

std::size_t ChartTable::packRecords(std::span<std::byte> records) {
    auto* const start = reinterpret_cast<std::uint8_t*>(records.data());
    std::uint8_t* out = start;
    for (std::size_t at = 0; at + kRecordSize <= records.size(); at += kRecordSize) {
        // Decoded whole before its packed form (shorter than a record) is written, so writing
        // may overwrite this record but never the next.
        const ChartRecord record = decodeRecord(records.subspan(at).first<kRecordSize>());
        const LabelCell cell = labelCellOf(record);
        std::memcpy(out, &record.value1, sizeof(double));
        std::memcpy(out + sizeof(double), &record.value2, sizeof(double));
        out += kPackedValueBytes;
        out += ChartLib::TextPool::encode(std::u16string_view(cell.data(), cell.size()), out);
    }
    return static_cast<std::size_t>(out - start);
}

void ChartTable::placePacked(std::int64_t firstIndex, std::span<const std::byte> packed) {
    // A loop for each chart type, so that a record's cells and its values pass inline into it:
    // a million records make a call or two a record count.
    if (chartType_ == ChartLib::ChartType::Bar2d) {
        forEachPacked(
            firstIndex, packed,
            [this](int i, std::span<const std::uint8_t> label, double value1, double value2) {
                cells_.setEncodedText(i, 0, label, kLabelCellUnits);
                cells_.setNumber(i, 1, value1);
                cells_.setNumber(i, 2, value2);
                values_.addRow(i, value1, value2);
            });
    } else {
        int end = static_cast<int>(firstIndex);
        forEachPacked(
            firstIndex, packed,
            [this, &end](int i, std::span<const std::uint8_t> label, double value1, double) {
                cells_.setEncodedText(0, i, label, kLabelCellUnits);
                cells_.setNumber(1, i, value1);
                end = i + 1;
            });
        // Read back while still in cache: a pie's values pass takes a run at a time.
        const int first = static_cast<int>(firstIndex);
        values_.addSeriesRun(first, end - first, [this](int i) { return cells_.number(1, i); });
    }
}

ChartLib::ChartValueScan ChartTable::takeValueScan() {
    // A trailing part of a record leaves one more record, never placed and so empty.
    return std::move(values_).finish();
}

void ChartTable::dropSecondSeries() {
    if (chartType_ == ChartLib::ChartType::Bar2d) {
        cells_.dropColumnsFrom(kBarColumns - 1);
    }
}

}  // namespace chartview
