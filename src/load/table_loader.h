#pragma once

#include <string>
#include <variant>

#include "input/read_ahead.h"
#include "load/chart_table.h"
#include "load/load_outcome.h"

namespace chartview {

// The data-file steps of the load: takes the file's length, sizes the table for it (after
// checking it fits in memory), then reads every record into it. Returns the filled table, or
// the failure that ends the run: NoInput (no length), DataError (too short or too large),
// IoError (open, read or close failed; silent). The records are placed on the calling thread;
// a second thread from `start` may share the reading (see readRecords).
std::variant<ChartTable, ProcessFailure> loadChartTable(const std::string& path,
                                                        ChartLib::ChartType chartType,
                                                        const ThreadStarter& start = startThread);

}  // namespace chartview
