#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "chartlib/data/data_array.h"
#include "chartlib/model/chart_codes.h"
#include "chartlib/values/values_sink.h"
#include "input/record_reader.h"

namespace chartview {

// The table of cells the chart takes as its whole data, laid out for the chart type:
// bar: rows 0..N, columns 0 (label cell), 1 (Value1), 2 (Value2);
// pie: rows 0 (label cells) and 1 (Value1), columns 0..N.
// Sized once from the file length and never grown; moved into the chart, never copied.
class ChartTable {
public:
    // The table's last index N: `LastIndex` rounded to the nearest whole number, halves to
    // the even one. Below 0 (a file under 200 bytes) no table can be made.
    static std::int64_t lastIndexFor(double lastIndex);
    // Bytes a table of last index `n` holds, to check against memory before sizing it.
    static std::size_t bytesFor(ChartLib::ChartType chartType, std::int64_t n);
    // The largest last index a table can have (cells are addressed by 32-bit indices).
    static std::int64_t maxLastIndex(ChartLib::ChartType chartType);

    // Every cell empty. Requires 0 <= n <= maxLastIndex; throws std::bad_alloc when the
    // memory cannot be had.
    ChartTable(ChartLib::ChartType chartType, std::int64_t n);

    ChartLib::ChartType chartType() const { return chartType_; }

    // Writes record `index` (0 .. N): its label cell " " + the 64 code units, Value1, and in
    // a bar chart's table Value2.
    void placeRecord(std::int64_t index, const ChartRecord& record);
    // Rewrites whole records in place into the form placePacked takes (their values and
    // their label cells encoded for the text pool) and returns its size in bytes. Needs no
    // table, so that the thread that read the records can pack them while they are in cache.
    static std::size_t packRecords(std::span<std::byte> records);
    // Places consecutive records that packRecords packed, the first with index `firstIndex`.
    void placePacked(std::int64_t firstIndex, std::span<const std::byte> packed);

    // Bar chart: drops the Value2 column, keeping every row. Does nothing for a pie.
    void dropSecondSeries();

    const ChartLib::DataArray& cells() const { return cells_; }
    // The values pass of the table's chart type, made as its values were placed: complete when
    // the records were placed in order, those never placed at the end taken as empty. Taken
    // once, when the last record is placed.
    ChartLib::ChartValueScan takeValueScan();
    // Hands the cells over; the table is empty afterwards.
    ChartLib::DataArray release() && { return std::move(cells_); }

private:
    // Writes record `i`'s values to their cells and hands them to the values pass.
    void placeValues(int i, double value1, double value2);

    ChartLib::ChartType chartType_;
    ChartLib::DataArray cells_;
    ChartLib::ValuesSink values_;
};

}  // namespace chartview
