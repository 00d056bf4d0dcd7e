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

ProcessResult runProcess(const QString& program, const QStringList& arguments,
                         const QProcessEnvironment& environment, int timeoutMs) {
    const int limitMs = timeoutMs * timeoutScale();
    QElapsedTimer elapsed;
    elapsed.start();
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(program, arguments);
    ProcessResult result;
    if (!process.waitForStarted(limitMs) ||
        !process.waitForFinished(
            static_cast<int>(std::max<qint64>(1, limitMs - elapsed.elapsed())))) {
        process.kill();
        process.waitForFinished();
        std::cerr << "runProcess: "
                  << (QStringList{program} + arguments).join(u' ').left(300).toStdString()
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
