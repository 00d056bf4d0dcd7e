/*
 * Runs built programs as child processes for tests. Stdin is either fed or nulled, the timeout is
 * scaled by build kind, and the outcome is collected into a ProcessResult. Both public runners set
 * up a QProcess and hand it to run, which starts the process, feeds it, waits, kills it on
 * overrun, and then reads the exit status and output.
 */
#include "support/process.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>

#include <algorithm>
#include <iostream>

namespace chartview::testing {

using namespace Qt::StringLiterals;

int timeoutScale() {
#if defined(CHARTVIEW_SANITIZED)
    return 3;
#elif !defined(NDEBUG)
    return 2;
#else
    return 1;
#endif
}

namespace {

// Starts `process` on `command`, writes `input` to its stdin and closes it, and waits at most
// `timeoutMs` times timeoutScale() for the end.
ProcessResult run(QProcess& process, const QStringList& command, const QByteArray& input,
                  int timeoutMs) {
    // One deadline covers both start and finish, and the wait for the end gets whatever the start
    // left, at least 1 ms. For example, 30000 under the sanitizers becomes 90000, and a start that
    // takes 400 ms leaves 89600.
    const int limitMs = timeoutMs * timeoutScale();
    QElapsedTimer elapsed;
    elapsed.start();
    process.start(command.front(), command.mid(1));
    ProcessResult result;
    if (process.waitForStarted(limitMs)) {
        if (!input.isEmpty()) {
            process.write(input);
        }
        // Closing stdin lets a child that reads to end of input finish instead of waiting forever.
        process.closeWriteChannel();
    }
    // A program that never started is returned with finished false and exitCode -1.
    if (process.state() == QProcess::NotRunning && process.error() == QProcess::FailedToStart) {
        return result;
    }
    if (!process.waitForFinished(
            static_cast<int>(std::max<qint64>(1, limitMs - elapsed.elapsed())))) {
        process.kill();
        process.waitForFinished();
        std::cerr << "runProcess: " << command.join(u' ').left(300).toStdString()
                  << ": killed after " << elapsed.elapsed() << " ms, limit " << limitMs << " ms\n";
        return result;
    }
    result.finished = true;
    result.crashed = process.exitStatus() == QProcess::CrashExit;
    result.exitCode = process.exitCode();
    result.out = process.readAllStandardOutput();
    result.err = process.readAllStandardError();
    return result;
}

}  // namespace

ProcessResult runProcess(const QString& program, const QStringList& arguments,
                         const QProcessEnvironment& environment, int timeoutMs) {
    QProcess process;
    process.setProcessEnvironment(environment);
    // Stdin reads from the null device, so the child sees end of input at once.
    process.setStandardInputFile(QProcess::nullDevice());
    return run(process, QStringList{program} + arguments, {}, timeoutMs);
}

ProcessResult runProcessIn(const QString& folder, const QStringList& command,
                           const QByteArray& input, const QProcessEnvironment& environment,
                           int timeoutMs) {
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(folder);
    return run(process, command, input, timeoutMs);
}

QString builtProgram(const QString& name) {
    return QDir(QStringLiteral(CHARTVIEW_BIN_DIR)).filePath(name);
}

QProcessEnvironment environmentWithoutDisplay() {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const QString& name : {u"DISPLAY"_s, u"WAYLAND_DISPLAY"_s, u"QT_QPA_PLATFORM"_s}) {
        environment.remove(name);
    }
    return environment;
}

}  // namespace chartview::testing
