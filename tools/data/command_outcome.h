#pragma once

#include <string>

#include "process/exit_status.h"

namespace chartview::data {

// The path that names a standard stream: standard input as an input, standard output as an
// output. A file named "-" is reached as "./-".
inline constexpr const char* kStandardStream = "-";

// How a command ended: its exit status and the one line to print on stderr after
// "chartview-data: " (empty: print nothing). A successful command may still have a note.
struct CommandOutcome {
    ExitStatus status = ExitStatus::Success;
    std::string message;
};

}  // namespace chartview::data
