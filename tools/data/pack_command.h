#pragma once

#include "data/command_outcome.h"

#include <string>

namespace chartview::data {

// What pack does with the first row of the CSV.
enum class HeaderRule {
    Detect,  // skip it when it looksLikeHeader (record_row.h)
    Skip,    // always skip it (--header)
    Keep,    // never skip it (--no-header)
};

// `pack`: reads the CSV file `csvPath` (rows `label,value1,value2`, the first perhaps a
// header, as `header` says) and writes one record per row to `outPath` (see OutputFile:
// a regular file appears whole, by rename, only when every row was read, and a file already
// there is otherwise left untouched; a device or FIFO is written directly). "-" reads
// standard input to its end, or writes standard output. Errors name the path ("standard
// input", "standard output" for "-") and, for a bad row, the line the row starts on:
// "IN.csv:7: ...". When the reader of an output pipe goes away, the outcome is a silent
// ReaderGone.
CommandOutcome packCsv(const std::string& csvPath, const std::string& outPath,
                       HeaderRule header = HeaderRule::Detect);

}  // namespace chartview::data
