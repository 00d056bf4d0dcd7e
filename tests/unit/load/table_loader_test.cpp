/*
 * Loads a large record file with loadChartTable twice: once with a thread starter that lets a
 * second reading thread run, once with one that refuses it. Both loads must give the same cells
 * and a complete values pass. loaded unpacks each result, checks the scan and hands on the
 * released cells for comparison.
 */
#include "load/table_loader.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>
#include <system_error>
#include <thread>

#include "chartlib/values/chart_values.h"
#include "same_cells.h"
#include "support/record_files.h"

namespace chartview {
namespace {

using namespace Qt::StringLiterals;
using ChartLib::CellKind;
using ChartLib::ChartType;
using ChartLib::DataArray;

// Enough records (about 5 MB) that a second thread shares the reading.
std::vector<testing::TestRecord> manyRecords() {
    // Labels at the edges: a full 64-character label, a lone surrogate followed by a zero, and a
    // full label on the last record.
    std::vector<testing::TestRecord> records = testing::numberedRecords(13'000);
    records[1].label = std::u16string(64, u'語');
    records[2].label = std::u16string{char16_t(0xD800), u'\0', u'x'};
    records[12'999].label = std::u16string(64, u'z');
    return records;
}

DataArray loaded(const std::string& path, ChartType chartType, const ThreadStarter& start) {
    auto result = loadChartTable(path, chartType, start);
    // A failed load gives an empty array, which then fails the cell comparison.
    if (!std::holds_alternative<ChartTable>(result)) {
        ADD_FAILURE() << "the load failed";
        return {};
    }
    ChartTable& table = std::get<ChartTable>(result);
    // The values pass is made as the records are placed, whatever the thread that read them.
    const ChartLib::ChartValueScan scan = table.takeValueScan();
    const bool bar = chartType == ChartType::Bar2d;
    // The scan for the other chart type stays empty: no rows for a pie, no slices for a bar.
    EXPECT_TRUE(scan.bar.complete() && scan.pie.complete());
    EXPECT_EQ(scan.bar.rows(), bar ? table.cells().rowCount() : 0);
    EXPECT_EQ(scan.pie.count(), bar ? 0 : table.cells().columnCount());
    return std::move(table).release();
}

TEST(TableLoaderTest, ARefusedSecondThreadGivesTheSameTable) {
    testing::TempFiles files;
    // A trailing half record: one more, empty, row or column.
    const std::string path = files.write(u"many.dat"_s, testing::encodeFile(manyRecords(), 250));
    int started = 0;
    const ThreadStarter counting = [&](std::function<void()> work) {
        ++started;
        return startThread(std::move(work));
    };
    // Throws what std::thread throws when no thread can be started, so the loader has to read on
    // alone.
    const ThreadStarter refusing = [](std::function<void()>) -> std::thread {
        throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
    };
    for (const ChartType chartType : {ChartType::Bar2d, ChartType::Pie2d}) {
        const bool bar = chartType == ChartType::Bar2d;
        SCOPED_TRACE(bar ? "bar" : "pie");
        const DataArray twoThreads = loaded(path, chartType, counting);
        const DataArray oneThread = loaded(path, chartType, refusing);
        testing::expectSameCells(twoThreads, oneThread);
        // 13,000 records plus the trailing half record.
        EXPECT_EQ(bar ? oneThread.rowCount() : oneThread.columnCount(), 13'001);
        EXPECT_EQ(bar ? oneThread.text(1, 0) : oneThread.text(0, 1),
                  u" " + std::u16string(64, u'語'));
    }
    EXPECT_EQ(started, 2);  // the first load of each pair started a second thread
}

}  // namespace
}  // namespace chartview
