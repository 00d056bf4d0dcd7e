#pragma once

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include "support/process.h"
#include "support/record_files.h"

namespace chartview::testing {

// What an output file held before a run that must leave it alone.
extern const QByteArray kOldBytes;

// What a case runs, and what it leaves to check.
struct Run {
    QStringList command{};  // program and arguments; run by bash when `shell` is set
    QString shell{};        // a bash script that runs "$@" (the command) its own way
    QProcessEnvironment environment = environmentWithoutDisplay();
    QString oldFile{};              // must keep kOldBytes (through any symlink)
    std::function<void()> check{};  // more to check afterwards
    std::string skip{};             // why the fault cannot be made here
};

// A temporary folder with what the cases make in it; tmpfs mounts are undone on the way out.
class Workspace {
public:
    ~Workspace();
    QString path(const QString& name) const { return QString::fromStdString(files_.path(name)); }
    // A data file of `records` numbered records, and argument texts for it.
    QString data(int records = 6);
    QString bar(int records = 6) { return data(records) + QStringLiteral("|A|B|0|0|one|two|1"); }
    QString pie(int records) { return data(records) + QStringLiteral("|A|B|0|1|one|two|1"); }
    // Writes kOldBytes to `name` and returns its path.
    QString old(const QString& name);
    // A tmpfs of 64 KiB at `name`, filled up; empty when it cannot be mounted.
    std::optional<QString> fullTmpfs(const QString& name);

private:
    TempFiles files_;
    QStringList mounts_;
};

// A fault, what it ends with, and what it says.
struct FaultCase {
    const char* name;
    std::function<Run(Workspace&)> make;
    int status;
    const char* says;  // a part of the one line on stderr; nullptr: nothing on stderr
};

// Test output names a case by its name.
void PrintTo(const FaultCase& c, std::ostream* os);

// The case's name as a test name: letters, digits and underscores.
std::string testNameOf(const FaultCase& c);

// Makes the case's run and expects its status, its one line (or none), old files kept and no
// temporary file left; skips the test when the fault cannot be made here.
void runFaultCase(const FaultCase& c);

QString renderProgram();
QString viewerProgram();

// `command` under an address-space limit of `bytes`; skipped under the sanitizers, whose
// shadow memory no such limit holds.
Run underAddressLimit(long long bytes, const QStringList& command);

}  // namespace chartview::testing
