#pragma once

#include "support/process.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <string>

namespace chartview::testing {

// Runs the built chartview-data with `arguments` and stdin closed.
ProcessResult runData(const QStringList& arguments);

QString qPath(const std::string& path);

// The bytes of the file at `path`, or "<unreadable>".
QByteArray readFile(const std::string& path);

}  // namespace chartview::testing
