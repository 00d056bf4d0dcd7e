// Memory that runs out at any of the load's large allocations ends the load with DataError
// and its line, never with an exception out of it (which would abort the program).
#include <gtest/gtest.h>

#include <string>

#include "chartlib/widget/chart.h"
#include "load/load_sequence.h"
#include "support/record_files.h"
#include "unit/load/failing_allocations.h"

namespace chartview {
namespace {

using namespace Qt::StringLiterals;
using chartview::testing::encodeFile;
using chartview::testing::failLargeAllocation;
using chartview::testing::numberedRecords;
using chartview::testing::stopFailingAllocations;
using chartview::testing::TempFiles;

// The allocations that grow with the file: the table, its texts, the values passes, the
// reading's buffers (operator new, or mappings of their own). Smaller ones are Qt's and the
// chart's own bookkeeping.
constexpr std::size_t kLargeBytes = 64 * 1024;

TEST(AllocationFailureTest, EachLargeAllocationOfTheLoadThatFailsEndsItWithDataError) {
    TempFiles files;
    // Over 4 MiB, so that a second thread and its buffers share the reading, and enough
    // records that a pie's cells are mapped on their own too.
    const std::string data = files.write(u"d.dat"_s, encodeFile(numberedRecords(70000)));
    for (const char* rest : {"|A|B|0|0|one|two|1", "|A|B|0|1|one|two|1"}) {
        SCOPED_TRACE(rest);
        const auto fields = LaunchFields::split(data + rest);
        ASSERT_TRUE(fields.has_value());
        int sites = 0;
        for (int n = 1;; ++n) {
            SCOPED_TRACE("large allocation " + std::to_string(n) + " fails");
            ChartLib::Chart chart;
            failLargeAllocation(n, kLargeBytes);
            const LoadOutcome outcome = runLoadSequence(*fields, chart, [](const QString&) {});
            if (!stopFailingAllocations()) {
                EXPECT_FALSE(outcome.has_value()) << outcome->message;
                break;
            }
            ++sites;
            ASSERT_TRUE(outcome.has_value());
            EXPECT_EQ(outcome->status, ExitStatus::DataError);
            EXPECT_EQ(outcome->message.rfind(data + ": too large for memory", 0), 0u)
                << outcome->message;
        }
        // The table's cells and texts, and the reading's buffers, at the least.
        EXPECT_GE(sites, 3);
    }
}

}  // namespace
}  // namespace chartview
