#pragma once

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace chartview::testing {

// How a whole process ended.
struct ProcessResult {
    bool finished = false;  // false: did not start, or timed out and was killed
    bool crashed = false;   // ended by a signal
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// How many times longer a process may take in this build than in an optimised one: 3 under
// the sanitizers, 2 in a Debug build, else 1.
int timeoutScale();

// Runs `program` with `arguments` (each passed as one argument, no shell) in `environment`,
// with stdin closed, and waits at most `timeoutMs` times timeoutScale(). A process still
// running then is killed, and a line on stderr says which and after how long.
ProcessResult runProcess(
    const QString& program, const QStringList& arguments,
    const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment(),
    int timeoutMs = 30000);

// The same for `command` (program and arguments) run in `folder`, with `input` on its stdin,
// which is closed after it.
ProcessResult runProcessIn(const QString& folder, const QStringList& command,
                           const QByteArray& input, const QProcessEnvironment& environment,
                           int timeoutMs = 30000);

// The built program `name` (chartview, chartview-render, ...) of this build tree.
QString builtProgram(const QString& name);

// The environment with no display of any kind.
QProcessEnvironment environmentWithoutDisplay();

}  // namespace chartview::testing
