/*
 * Tests ChartTable, which shapes a chart's cell array from fixed-size records. A bar table has one
 * row per record, with label, value1 and value2 columns. A pie table has one column per record,
 * with the label in row 0 and value1 in row 1. Records are placed one at a time with placeRecord,
 * or as a run with placePacked after packRecords has squeezed raw bytes in place. The table makes
 * the chart's values pass as records are placed, and release hands its cells on to a chart model.
 */
#include <gtest/gtest.h>

#include <limits>
#include <span>
#include <string>
#include <vector>

#include "chartlib/model/chart_model.h"
#include "chartlib/values/pie_values.h"
#include "input/record_reader.h"
#include "load/chart_table.h"
#include "same_cells.h"
#include "support/record_files.h"

namespace chartview {
namespace {

using ChartLib::CellKind;
using ChartLib::ChartType;

TEST(ChartTableTest, LastIndexRoundsHalvesToEven) {
    struct Case {
        std::int64_t length;
        std::int64_t n;
    };
    // Each case pairs a file length in bytes with the last record index expected for it; -1 means
    // no record at all, and the cases sit on both sides of each half-record boundary.
    const Case cases[] = {{0, -1},   {199, -1}, {200, 0},  {399, 0},  {400, 0},
                          {600, 0},  {601, 1},  {799, 1},  {1000, 2}, {1400, 2},
                          {1800, 4}, {2200, 4}, {2600, 6}, {4000, 9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        // The length goes through the free lastIndexFor and its result through
        // ChartTable::lastIndexFor, so the two are checked together.
        EXPECT_EQ(ChartTable::lastIndexFor(lastIndexFor(c.length)), c.n);
    }
}

// Builds a record for placeRecord from a short label and its two values.
ChartRecord record(std::u16string label, double value1, double value2) {
    ChartRecord r;
    std::copy(label.begin(), label.end(), r.label.begin());
    r.value1 = value1;
    r.value2 = value2;
    return r;
}

TEST(ChartTableTest, BarTableHoldsLabelCellAndBothValues) {
    ChartTable table(ChartType::Bar2d, 2);  // 1000 bytes: two records, index 2 stays empty
    table.placeRecord(0, record(u"A", 1.5, -2));
    table.placeRecord(1, record(u"B", 3, 4));
    const auto& cells = table.cells();
    // Three rows for indices 0 to 2, and three columns: the label, value1 and value2.
    ASSERT_EQ(cells.rowCount(), 3);
    ASSERT_EQ(cells.columnCount(), 3);
    // A label cell is a blank followed by the whole 64-character label, so "A" becomes " A" and 63
    // zeros, 65 characters in all.
    std::u16string expected = u" A";
    expected.resize(65, u'\0');  // the label's zero padding stays part of the cell
    EXPECT_EQ(cells.text(0, 0), expected);
    EXPECT_EQ(cells.number(0, 1), 1.5);
    EXPECT_EQ(cells.number(0, 2), -2);
    EXPECT_EQ(cells.number(1, 2), 4);
    // Row 2 was never placed, so its cells stay empty rather than zero.
    for (int column = 0; column < 3; ++column) {
        EXPECT_EQ(cells.kind(2, column), CellKind::Empty);
    }
}

TEST(ChartTableTest, PieTableHasNoPlaceForValue2) {
    ChartTable table(ChartType::Pie2d, 1);
    table.placeRecord(0, record(u"A", 7, 99));
    const auto& cells = table.cells();
    // The pie is turned: two rows (labels, then value1) by one column per index, 0 and 1.
    ASSERT_EQ(cells.rowCount(), 2);
    ASSERT_EQ(cells.columnCount(), 2);
    EXPECT_EQ(cells.text(0, 0).substr(0, 2), u" A");
    EXPECT_EQ(cells.text(0, 0).size(), 65u);
    // Record 0's value1 sits in row 1 of its column; its value2 of 99 appears in no cell.
    EXPECT_EQ(cells.number(1, 0), 7);
    // Column 1 is index 1, which was never placed.
    EXPECT_EQ(cells.kind(0, 1), CellKind::Empty);
    EXPECT_EQ(cells.kind(1, 1), CellKind::Empty);
}

TEST(ChartTableTest, DroppingTheSecondSeriesKeepsRowsAndValues) {
    ChartTable bar(ChartType::Bar2d, 1);
    bar.placeRecord(0, record(u"A", 1, 2));
    bar.placeRecord(1, record(u"B", 3, 4));
    // Dropping the value2 column keeps the bar's two rows and its label and value1 columns, so B's
    // value1 of 3 stays at row 1, column 1.
    bar.dropSecondSeries();
    EXPECT_EQ(bar.cells().rowCount(), 2);
    EXPECT_EQ(bar.cells().columnCount(), 2);
    EXPECT_EQ(bar.cells().number(1, 1), 3);
    EXPECT_EQ(bar.cells().text(1, 0).substr(0, 2), u" B");

    ChartTable pie(ChartType::Pie2d, 1);
    // A pie holds no value2 to begin with, so its shape does not change.
    pie.dropSecondSeries();
    EXPECT_EQ(pie.cells().columnCount(), 2);
}

TEST(ChartTableTest, PlacesPackedChunksInOrder) {
    // Two zeroed raw records of kRecordSize bytes each, whose first byte starts the label.
    std::array<std::byte, 2 * kRecordSize> bytes{};
    bytes[0] = std::byte{'x'};            // label of record 0: "x"
    bytes[kRecordSize] = std::byte{'y'};  // label of record 1: "y"
    ChartTable table(ChartType::Pie2d, 2);
    // packRecords shrinks the bytes in place and returns how many of them now hold the packed
    // records.
    const std::size_t packed = ChartTable::packRecords(bytes);
    EXPECT_LT(packed, bytes.size());
    // Placing from index 1 puts the two records in columns 1 and 2 of the three-column pie and
    // leaves column 0 empty.
    table.placePacked(1, std::span(bytes).first(packed));
    EXPECT_EQ(table.cells().kind(0, 0), CellKind::Empty);
    EXPECT_EQ(table.cells().text(0, 1).substr(0, 2), u" x");
    EXPECT_EQ(table.cells().text(0, 2).substr(0, 2), u" y");
}

// A pie's table makes the pass over its values as its records are placed, in file order (a
// series never placed at the end is empty); the chart makes it itself for records placed in
// another order. A bar's table makes a bar chart's pass.
TEST(ChartTableTest, ATableScansItsValuesAsTheyArePlaced) {
    const double kNaN = std::numeric_limits<double>::quiet_NaN();
    // Only A's 3 and D's 1 add to the total: as the expected ends show, B's -1 and C's NaN end
    // where the slice before them ended.
    const std::vector<ChartRecord> records = {record(u"A", 3, 0), record(u"B", -1, 0),
                                              record(u"C", kNaN, 0), record(u"D", 1, 0)};
    const struct {
        const char* name;
        std::vector<int> placed;
        bool complete;
        std::vector<double> ends;
    } cases[] = {
        {"in order", {0, 1, 2, 3}, true, {270, 270, 270, 360}},
        {"the last never placed", {0, 1, 2}, true, {360, 360, 360, 360}},
        {"out of order", {3, 2, 1, 0}, false, {270, 270, 270, 360}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A table made with 3 has four series, indices 0 to 3, whether or not index 3 is placed.
        ChartTable table(ChartType::Pie2d, 3);
        for (const int i : c.placed) {
            table.placeRecord(i, records[std::size_t(i)]);
        }
        ChartLib::PieValueScan scan = table.takeValueScan().pie;
        EXPECT_EQ(scan.complete(), c.complete);
        ChartLib::ChartModel model;
        // finish reads the model, so the cells are released into it first; the table is not used
        // after the move.
        model.setChartData(std::move(table).release());
        const ChartLib::PieValues pie = std::move(scan).finish(model);
        ASSERT_EQ(pie.seriesCount(), 4);
        for (int s = 0; s < 4; ++s) {
            EXPECT_EQ(pie.endDegrees(s), c.ends[std::size_t(s)]) << s;
        }
    }
    // A bar table's pass covers all four rows even with one of them placed, and it leaves the pie
    // scan empty.
    ChartTable bar(ChartType::Bar2d, 3);
    bar.placeRecord(0, records[0]);
    const ChartLib::ChartValueScan barScan = bar.takeValueScan();
    EXPECT_TRUE(barScan.bar.complete());
    EXPECT_EQ(barScan.bar.rows(), 4);
    EXPECT_EQ(barScan.pie.count(), 0);
}

// Packing on the reading thread and placing later gives the cells placeRecord gives.
TEST(ChartTableTest, PackedRecordsPlaceAsDecodedOnes) {
    // Labels at the edges: empty, the full 64 characters, embedded zeros, lone surrogates,
    // non-Latin characters and a leading byte-order mark; the values include NaN, infinity and
    // negative zero.
    const std::vector<ChartRecord> records = {
        record(u"", 0, 0),
        record(u"Tokyo", 1.5, -2),
        record(std::u16string(64, u'x'), std::numeric_limits<double>::quiet_NaN(), 3),
        record(std::u16string(u"a\0\0b", 4), std::numeric_limits<double>::infinity(), -0.0),
        record(std::u16string{char16_t(0xDC00), u'x', char16_t(0xD800)}, 9, 10),
        record(u"東京都", 11, 12),
        record(std::u16string(64, u'語'), 13, 14),
        record(std::u16string{char16_t(0xFEFF), u'z'}, 15, 16),
    };
    std::vector<std::byte> bytes;
    for (const ChartRecord& r : records) {
        const QByteArray encoded = testing::encodeRecord(
            {std::u16string(r.label.begin(), r.label.end()), r.value1, r.value2, '\xee'});
        const auto* data = reinterpret_cast<const std::byte*>(encoded.constData());
        bytes.insert(bytes.end(), data, data + encoded.size());
    }
    // The bytes are packed once and placed into both a bar table and a pie table.
    const std::size_t packed = ChartTable::packRecords(bytes);
    for (const ChartType chartType : {ChartType::Bar2d, ChartType::Pie2d}) {
        SCOPED_TRACE(chartType == ChartType::Bar2d ? "bar" : "pie");
        const auto n = static_cast<std::int64_t>(records.size());
        ChartTable decoded(chartType, n);
        ChartTable fromPacked(chartType, n);
        for (std::size_t i = 0; i < records.size(); ++i) {
            // Decoded records go in from index 1, where placePacked starts, so both tables leave
            // index 0 empty and can match cell by cell.
            decoded.placeRecord(static_cast<std::int64_t>(i + 1), records[i]);
        }
        fromPacked.placePacked(1, std::span(bytes).first(packed));
        testing::expectSameCells(decoded.cells(), fromPacked.cells());
    }
}

}  // namespace
}  // namespace chartview
