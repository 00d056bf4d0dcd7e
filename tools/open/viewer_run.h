#pragma once

#include <QProcessEnvironment>
#include <QString>

namespace chartview::open {

// How a run of the viewer ended: its exit status and the line it wrote on stderr, if any.
struct ViewerEnd {
    int status = 0;
    QString errorLine;
};

// The viewer installed beside the launcher (so that the build tree and the package each run
// their own), else the one on PATH.
QString viewerProgram();

// Runs `program` with `argumentText` as its one argument in `environment`, waits for it and
// returns how it ended. A viewer that cannot start or that crashes ends with 70 and a line
// saying so.
ViewerEnd runViewer(const QString& program, const QString& argumentText,
                    const QProcessEnvironment& environment);

}  // namespace chartview::open
