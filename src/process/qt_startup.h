#pragma once

#include <QApplication>

#include <memory>
#include <variant>

#include "process/process_failure.h"

namespace chartview {

// Where the programs draw: on a display server (the window), or in memory (exports).
enum class QtPlatform { Display, Offscreen };

// Starts Qt the one way both programs do, after checking what it needs: an address-space
// limit at least what start-up takes (else 65), and room for every thread the run waits on,
// those Qt starts for `platform` included (else 70, as Qt would wait for ever on a thread of
// its own that could not start). Qt's messages go through takeQtMessages, so a display
// that cannot be reached ends the process inside this call with 70 and one line. Qt sees no
// arguments and an empty program name: an empty window caption stays empty.
std::variant<std::unique_ptr<QApplication>, ProcessFailure> startQt(const char* program,
                                                                    QtPlatform platform);

}  // namespace chartview
