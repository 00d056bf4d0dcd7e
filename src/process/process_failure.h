#pragma once

#include <string>
#include <string_view>

#include "process/exit_status.h"

namespace chartview {

// Why a program ends early: the exit status and the one line to print (without the program
// name; empty for a silent end). Loads, writes and lost displays all end a run this way.
struct ProcessFailure {
    ExitStatus status;
    std::string message;
};

// Prints the failure's line, if it has one, as "program: message" on stderr (control bytes
// escaped, so it stays one line) and returns its exit status.
int reportFailure(std::string_view program, const ProcessFailure& failure);

// Writes "program: line" on stderr and ends the process at once with `status`, running no
// destructor or exit handler: for a failure inside Qt, which would abort or exit(1) next.
[[noreturn]] void endProcessNow(const char* program, ExitStatus status, std::string_view line);

}  // namespace chartview
