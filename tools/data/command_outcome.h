#pragma once

#include <string>

namespace chartview::data {

// The path that names a standard stream: standard input as an input, standard output as an
// output. A file named "-" is reached as "./-".
inline constexpr const char* kStandardStream = "-";

// Exit statuses of chartview-data, with their usual sysexits meanings.
enum class DataExit : int {
    Success = 0,
    Usage = 64,        // unknown command or wrong argument count
    DataError = 65,    // a malformed CSV row, label or value
    NoInput = 66,      // the input file cannot be opened or read
    CantCreate = 73,   // the output file cannot be created
    IoError = 74,      // writing the output failed
    ReaderGone = 141,  // the reader of the output pipe went away: silent, as SIGPIPE ends a tool
};

// How a command ended: its exit status and the one line to print on stderr after
// "chartview-data: " (empty: print nothing). A successful command may still have a note.
struct CommandOutcome {
    DataExit status = DataExit::Success;
    std::string message;
};

}  // namespace chartview::data
