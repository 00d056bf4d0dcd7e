/*
 * Starts one viewer process with a given environment, a temporary working folder, no standard
 * input and stderr as the read channel, then lets a test wait for stderr text or for the end and
 * collect how it ended. The constructor records whether the start succeeded, result() reports
 * nothing until the process has stopped, and the destructor kills a process still running. Stderr
 * gathered by waitForStderr stays in err_, so result() returns it joined with whatever the pipe
 * still holds.
 */
#include "window/viewer_process.h"

#include <QDeadlineTimer>
#include <QDir>

#include "window/child_guard.h"

namespace chartview::testing {

using namespace Qt::StringLiterals;

namespace {
constexpr int kStartLimitMs = 10000;
constexpr int kStopLimitMs = 5000;
constexpr int kPollStepMs = 10;
}  // namespace

ViewerProcess::ViewerProcess(const QString& argumentText, const QProcessEnvironment& platform,
                             const QStringList& launcher, const QString& program) {
    process_.setProcessEnvironment(platform);
    process_.setWorkingDirectory(workingFolder_.path());
    process_.setStandardInputFile(QProcess::nullDevice());
    // waitForReadyRead() then wakes up for stderr, not for stdout.
    process_.setReadChannel(QProcess::StandardError);
    endWithTestBinary(process_);
    if (launcher.isEmpty()) {
        process_.start(program, {argumentText});
    } else {
        // The launcher's first entry is the program run; its other entries come before `program`
        // and the argument text, e.g. {"L", "-x"} runs L -x program argumentText.
        process_.start(launcher.front(), launcher.mid(1) + QStringList{program, argumentText});
    }
    // A working folder that could not be created counts as not started, and then the process is
    // not waited for at all.
    started_ = workingFolder_.isValid() && process_.waitForStarted(kStartLimitMs);
}

ViewerProcess::~ViewerProcess() {
    if (process_.state() != QProcess::NotRunning) {
        process_.kill();
        process_.waitForFinished(kStopLimitMs);
    }
}

bool ViewerProcess::waitForStderr(const std::function<bool(const QByteArray&)>& condition,
                                  int limitMs) {
    const QDeadlineTimer deadline(limitMs);
    while (process_.state() == QProcess::Running && !deadline.hasExpired()) {
        // The return value is ignored: whether or not data came within the step, the pipe is
        // drained and the condition is checked again over all of err_, so text that already met it
        // succeeds on the first pass.
        process_.waitForReadyRead(kPollStepMs);
        err_ += process_.readAllStandardError();
        if (condition(err_)) {
            return true;
        }
    }
    return false;
}

bool ViewerProcess::waitForEnd(int limitMs) {
    // waitForFinished() answers false for a process already ended, so ask the state.
    if (process_.state() != QProcess::NotRunning) {
        process_.waitForFinished(limitMs);
    }
    return process_.state() == QProcess::NotRunning;
}

ProcessResult ViewerProcess::result() {
    ProcessResult result;
    // A process that never started, or still runs, gets the default ProcessResult built above.
    if (!started_ || process_.state() != QProcess::NotRunning) {
        return result;
    }
    result.finished = true;
    result.crashed = process_.exitStatus() == QProcess::CrashExit;
    result.exitCode = process_.exitCode();
    // Appends what the pipes still hold to what was gathered before, so a second call still
    // returns the whole output.
    out_ += process_.readAllStandardOutput();
    err_ += process_.readAllStandardError();
    result.out = out_;
    result.err = err_;
    return result;
}

QStringList ViewerProcess::workingFolderEntries() const {
    return QDir(workingFolder_.path())
        .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

}  // namespace chartview::testing
