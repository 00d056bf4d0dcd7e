#pragma once

#include <functional>

namespace chartview {

// Takes Qt's messages for the rest of the run. Qt's own diagnostics (debug, info, warning
// and critical lines such as a missing XDG_RUNTIME_DIR) stay off stderr, which carries at most the
// program's one line; QT_LOGGING_RULES or QT_MESSAGE_PATTERN set by the user bring them back
// for debugging. A display out of reach ends the run at once with status 70 and one line
// "`program`: no display: ..." instead of Qt's own lines and its abort; any other fatal
// message likewise ends the run with 70 and its first line.
void takeQtMessages(const char* program);

// From now on, until it is given an empty check, every Qt message first asks
// `connectionFailed` whether the display connection has failed; when it has, the run ends at
// once with 70 and "`program`: display connection lost". Qt reports a failed connection in a
// message and then ends the process itself, with status 1.
void watchDisplayConnection(std::function<bool()> connectionFailed);

}  // namespace chartview
