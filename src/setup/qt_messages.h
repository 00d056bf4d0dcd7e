#pragma once

namespace chartview {

// Takes Qt's messages for the rest of the run. Qt's own diagnostics (debug, info, warning
// and critical lines such as a missing XDG_RUNTIME_DIR) stay off stderr, which carries at most the
// program's one line; QT_LOGGING_RULES or QT_MESSAGE_PATTERN set by the user bring them back
// for debugging. The messages that mean the display is out of reach or gone end the run at
// once with status 70 and one line "`program`: ..." instead of Qt's own lines and its abort
// or exit(1): no platform plugin could start, the display connection broke. Any other fatal
// message likewise ends the run with 70 and its first line.
void takeQtMessages(const char* program);

}  // namespace chartview
