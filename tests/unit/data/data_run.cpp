/*
 * Test helpers: runData runs the built chartview-data program through runProcess, and readFile
 * returns a file's bytes, or "<unreadable>" when opening fails.
 */
#include "data_run.h"

#include <QFile>

namespace chartview::testing {

using namespace Qt::StringLiterals;

ProcessResult runData(const QStringList& arguments) {
    return runProcess(builtProgram(u"chartview-data"_s), arguments);
}

QString qPath(const std::string& path) {
    return QString::fromStdString(path);
}

QByteArray readFile(const std::string& path) {
    QFile file(qPath(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

}  // namespace chartview::testing
