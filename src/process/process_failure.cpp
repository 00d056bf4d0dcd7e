/*
 * Formats a failure as one stderr line "program: message" and then either returns its status as an
 * exit code or ends the process at once with it.
 */
#include "process/process_failure.h"

#include <unistd.h>

#include <cstdio>

namespace chartview {

namespace {

// A path may hold any bytes; keep the report on one line.
std::string oneLine(const std::string& text) {
    std::string line;
    line.reserve(text.size());
    for (const unsigned char c : text) {
        // Control bytes and DEL become four-character escapes, so a newline becomes \x0a; the
        // 5-byte buffer holds those four characters plus the terminator.
        if (c < 0x20 || c == 0x7f) {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
            line += escaped;
        } else {
            line += static_cast<char>(c);
        }
    }
    return line;
}

}  // namespace

int reportFailure(std::string_view program, const ProcessFailure& failure) {
    if (!failure.message.empty()) {
        const std::string line = std::string(program) + ": " + oneLine(failure.message) + "\n";
        std::fputs(line.c_str(), stderr);
    }
    return exitCode(failure.status);
}

void endProcessNow(const char* program, ExitStatus status, std::string_view line) {
    const std::string text = std::string(program) + ": " + oneLine(std::string(line)) + "\n";
    // A raw write followed by _exit bypasses stdio buffering and exit handlers, and the write's
    // result goes unused because the process ends on the next line.
    [[maybe_unused]] const auto written = ::write(STDERR_FILENO, text.data(), text.size());
    ::_exit(exitCode(status));
}

}  // namespace chartview
