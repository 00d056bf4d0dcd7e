/*
 * Shared machinery for the fault cases. A Workspace holds a case's temporary files and any tmpfs
 * it mounted. A case's `make` builds a Run inside that workspace, and runFaultCase executes the
 * Run, then checks its status, its stderr, any old output file it had to keep, that no hidden
 * temporary entries remain, and any extra check. The Workspace outlives the run, so `check` still
 * sees its files.
 */
#include "cli/fault_runs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <unistd.h>

namespace chartview::testing {

using namespace Qt::StringLiterals;

const QByteArray kOldBytes = "the output of an earlier run\n";

// The destructor body runs before `files_` is destroyed, so mounts come off before the temporary
// folder is removed. umount's result is not checked.
Workspace::~Workspace() {
    for (const QString& mount : mounts_) {
        runProcess(u"umount"_s, {mount});
    }
}

// Always writes `d.dat`, so a second call replaces the first file.
QString Workspace::data(int records) {
    return QString::fromStdString(files_.write(u"d.dat"_s, encodeFile(numberedRecords(records))));
}

QString Workspace::old(const QString& name) {
    files_.write(name, kOldBytes);
    return path(name);
}

// Mounting needs root. For other users, or when mount fails, the result is empty and nothing is
// recorded to unmount.
std::optional<QString> Workspace::fullTmpfs(const QString& name) {
    const QString dir = path(name);
    QDir().mkpath(dir);
    if (geteuid() != 0 ||
        runProcess(u"mount"_s, {u"-t"_s, u"tmpfs"_s, u"-o"_s, u"size=64k"_s, u"tmpfs"_s, dir})
                .exitCode != 0) {
        return std::nullopt;
    }
    mounts_.append(dir);
    return dir;
}

QString renderProgram() {
    return builtProgram(u"chartview-render"_s);
}

QString viewerProgram() {
    return builtProgram(u"chartview"_s);
}

// prlimit applies the `--as` limit to the command it starts. Under sanitized builds the Run
// carries a skip reason, and runFaultCase turns that into a skipped test.
Run underAddressLimit(long long bytes, const QStringList& command) {
    Run run{QStringList{u"/usr/bin/prlimit"_s, u"--as=%1"_s.arg(bytes)} + command};
#ifdef CHARTVIEW_SANITIZED
    run.skip = "AddressSanitizer cannot run under an address-space limit";
#endif
    return run;
}

void PrintTo(const FaultCase& c, std::ostream* os) {
    *os << c.name;
}

// The cast to unsigned char keeps `isalnum` defined for bytes above 127. For example, "199 bytes"
// becomes "199_bytes".
std::string testNameOf(const FaultCase& c) {
    std::string name = c.name;
    for (char& ch : name) {
        if (!std::isalnum(static_cast<unsigned char>(ch))) {
            ch = '_';
        }
    }
    return name;
}

namespace {

ProcessResult runCommand(const Run& run) {
    if (run.shell.isEmpty()) {
        return runProcess(run.command.front(), run.command.mid(1), run.environment);
    }
    // After `-c` the script comes first, then "bash" becomes `$0`, so the command's words are `$1`
    // onward and `"$@"` expands to exactly the command.
    return runProcess(u"/bin/bash"_s, QStringList{u"-c"_s, run.shell, u"bash"_s} + run.command,
                      run.environment);
}

// Temporary files a failed write would leave: hidden entries beside the output.
QStringList hiddenEntries(const QString& dir) {
    QStringList hidden;
    for (const QFileInfo& entry : QDir(dir).entryInfoList(QDir::AllEntries | QDir::Hidden |
                                                          QDir::NoDotAndDotDot | QDir::System)) {
        if (entry.fileName().startsWith(u'.')) {
            hidden.append(entry.fileName());
        }
        // Symlinked folders are not followed, so the walk stays inside the workspace and cannot
        // loop.
        if (entry.isDir() && !entry.isSymLink()) {
            hidden += hiddenEntries(entry.filePath());
        }
    }
    return hidden;
}

}  // namespace

void runFaultCase(const FaultCase& c) {
    Workspace workspace;
    const Run run = c.make(workspace);
    // The skip comes before the command runs, so a fault that cannot be made here runs nothing.
    if (!run.skip.empty()) {
        GTEST_SKIP() << run.skip;
    }
    const ProcessResult result = runCommand(run);
    ASSERT_TRUE(result.finished) << "did not end";
    EXPECT_FALSE(result.crashed);
    EXPECT_EQ(result.exitCode, c.status) << result.err.toStdString();
    // With no expected text, stderr must be completely empty. Otherwise it must be exactly one
    // line that starts with the program name and contains `says`.
    if (c.says == nullptr) {
        EXPECT_EQ(result.err.toStdString(), "");
    } else {
        EXPECT_EQ(result.err.count('\n'), 1) << result.err.toStdString();
        EXPECT_TRUE(result.err.startsWith("chartview")) << result.err.toStdString();
        EXPECT_TRUE(result.err.contains(c.says)) << result.err.toStdString();
    }
    if (!run.oldFile.isEmpty()) {
        QFile old(run.oldFile);
        ASSERT_TRUE(old.open(QIODevice::ReadOnly));
        EXPECT_EQ(old.readAll(), kOldBytes) << "the old output file changed";
    }
    // Comparing the joined names to an empty string makes a failure list the leftover entries.
    EXPECT_EQ(hiddenEntries(workspace.path(u"."_s)).join(u", "_s).toStdString(), "");
    if (run.check) {
        run.check();
    }
}

}  // namespace chartview::testing
