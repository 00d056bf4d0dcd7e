/*
 * Finds the viewer executable and runs it as a blocking child process. viewerProgram prefers a
 * chartview file beside this executable, and otherwise gives a bare name that QProcess looks up
 * through PATH. runViewer forwards the launcher's stdin and stdout to the child but captures its
 * stderr, so the text can be shown to the user afterwards.
 */
#include "open/viewer_run.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include "process/process_failure.h"

namespace chartview::open {

using namespace Qt::StringLiterals;

namespace {

constexpr int kSoftware = exitCode(ExitStatus::Software);

}  // namespace

QString viewerProgram() {
    const QFileInfo beside(QDir(QCoreApplication::applicationDirPath()).filePath(u"chartview"_s));
    if (beside.isFile() && beside.isExecutable()) {
        return beside.filePath();
    }
    return u"chartview"_s;
}

ViewerEnd runViewer(const QString& program, const QString& argumentText,
                    const QProcessEnvironment& environment) {
    QProcess viewer;
    viewer.setProcessEnvironment(environment);
    viewer.setProcessChannelMode(QProcess::ForwardedOutputChannel);
    viewer.setInputChannelMode(QProcess::ForwardedInputChannel);
    viewer.start(program, {argumentText});
    if (!viewer.waitForStarted(-1)) {
        return {kSoftware, QCoreApplication::translate("Launcher", "chartview: cannot start %1: %2")
                               .arg(program, viewer.errorString())};
    }
    // A timeout of -1 means no timeout: the launcher waits as long as the window stays open.
    viewer.waitForFinished(-1);
    const QString errorLine = QString::fromLocal8Bit(viewer.readAllStandardError()).trimmed();
    // A crash leaves no meaningful exit code, so it is given the same status as a failed start.
    if (viewer.exitStatus() == QProcess::CrashExit) {
        return {kSoftware, QCoreApplication::translate("Launcher", "chartview: ended by a crash")};
    }
    return {viewer.exitCode(), errorLine};
}

}  // namespace chartview::open
