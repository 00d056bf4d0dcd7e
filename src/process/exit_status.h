#pragma once

namespace chartview {

// Exit statuses of chartview and its tools (the usual sysexits meanings). Every status a
// program ends with is one of these.
enum class ExitStatus : int {
    Success = 0,
    Usage = 64,          // the argument text has not exactly eight fields; bad options
    DataError = 65,      // the data file cannot make a chart: too short, or its table, drawing or
                         // export too large for memory (also memory too small to start at all);
                         // chartview-data: a malformed CSV row, label or value
    NoInput = 66,        // the data file names no file, or its length cannot be taken
    Software = 70,       // any other failure: one the chart control reports, no display, no thread,
                         // an output that cannot be written, the display lost after the start
    CantCreate = 73,     // chartview-data: the output file cannot be created
    IoError = 74,        // open, read or close of the data file failed (silent); chartview-data:
                         // writing the output failed
    OutputClosed = 141,  // stdout closed by its reader: silent, the status of a tool that
                         // SIGPIPE ended
};

// The status as a process ends with it.
constexpr int exitCode(ExitStatus status) {
    return static_cast<int>(status);
}

}  // namespace chartview
