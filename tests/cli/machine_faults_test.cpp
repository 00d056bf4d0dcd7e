// Faults of the machine around the programs, made for real where a test can make them: a full
// disk, special files as the output, a closed or full stdout, address-space and thread
// limits, displays that cannot be reached. Each ends with its status and at most one line,
// and leaves an old output file as it was.
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <functional>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "cli/fault_runs.h"
#include "support/process.h"
#include "support/record_files.h"

namespace chartview::testing {
namespace {

using namespace Qt::StringLiterals;

// Writes until the file system is full.
void fill(const QString& path) {
    // QFile buffers writes, so the flush in the loop condition pushes each 4096-byte block to the
    // file system. The loop ends at the first short write or failed flush, which on a small tmpfs
    // means no space is left for the run that follows.
    QFile filler(path);
    filler.open(QIODevice::WriteOnly);
    const QByteArray block(4096, 'x');
    while (filler.write(block) == block.size() && filler.flush()) {
    }
}

// Root ignores the process limit: the command runs as "nobody" under it.
Run withoutThreads(Workspace& w, QStringList command) {
    // The owner gets everything and others may read and enter but not write, so user 65534 can
    // reach the workspace and run the copy placed in it; the group gets nothing.
    constexpr auto kOthersEnter = QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                  QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                  QFileDevice::ExeOther;
    QFile::setPermissions(w.path(u"."_s), kOthersEnter);
    // The other user may not enter the build's folder (a checkout in a private temporary
    // folder): it runs a copy of the program from the workspace.
    const QString program = w.path(QFileInfo(command.front()).fileName());
    // The copy is given the same bits as the folder, so the other user can read and execute it
    // while it stays unwritable to them.
    QFile::copy(command.front(), program);
    QFile::setPermissions(program, kOthersEnter);
    command.front() = program;
    // setpriv switches real and effective ids to 65534 and drops supplementary groups, then
    // prlimit caps that user's processes at one before running the command. The program then fills
    // the only slot, so any thread it starts is refused.
    Run run{QStringList{u"/usr/bin/setpriv"_s, u"--reuid=65534"_s, u"--regid=65534"_s,
                        u"--clear-groups"_s, u"/usr/bin/prlimit"_s, u"--nproc=1"_s} +
            command};
    // The Run is still returned with its command; only the skip reason marks that this machine
    // cannot make the fault.
    if (geteuid() != 0 || !QFile::exists(u"/usr/bin/setpriv"_s)) {
        run.skip = "needs root to run as another user under a process limit";
    }
    return run;
}

// lstat reports the path's own type without following a link, so a node that is still a device or
// FIFO after the run shows it was not replaced by a regular file.
void expectFileType(const QString& path, mode_t type) {
    struct stat status {};
    ASSERT_EQ(::lstat(QFile::encodeName(path).constData(), &status), 0);
    EXPECT_EQ(status.st_mode & S_IFMT, type) << path.toStdString();
}

// Starts from an environment with no display and sets exactly one display variable.
// QT_QPA_PLATFORM is added only for a non-empty platform, so an empty one leaves Qt to choose and
// does not overwrite a variable named QT_QPA_PLATFORM itself.
QProcessEnvironment withDisplay(const QString& name, const QString& value,
                                const QString& platform) {
    QProcessEnvironment environment = environmentWithoutDisplay();
    environment.insert(name, value);
    if (!platform.isEmpty()) {
        environment.insert(u"QT_QPA_PLATFORM"_s, platform);
    }
    return environment;
}

// An X display number no server listens on.
QString unusedDisplay() {
    // Counts up from 900 past every number that has a socket file: if X900 and X901 exist, the
    // result is ":902".
    int number = 900;
    while (QFile::exists(u"/tmp/.X11-unix/X%1"_s.arg(number))) {
        ++number;
    }
    return u":%1"_s.arg(number);
}

// A regular file `name` in `dir` holding kOldBytes.
QString writeOld(const QString& dir, const QString& name) {
    // The full path is returned so callers can pass it as a Run's oldFile.
    QFile file(dir + u'/' + name);
    file.open(QIODevice::WriteOnly);
    file.write(kOldBytes);
    return file.fileName();
}

// The old file is written before the filler, so it already holds kOldBytes when the disk runs
// full; the render then has to write over it with no space left.
Run diskFull(Workspace& w, const QString& suffix) {
    const auto dir = w.fullTmpfs(u"small"_s);
    if (!dir) {
        return Run{.skip = "needs root to mount a small tmpfs"};
    }
    const QString old = writeOld(*dir, u"old."_s + suffix);
    fill(*dir + u"/filler"_s);
    return Run{.command = {renderProgram(), u"-o"_s, old, w.bar()}, .oldFile = old};
}

// The link is made in the workspace and the program writes through the link's path. The check
// requires the link to still name its target afterwards, so the output must not replace the link
// with a new file.
Run throughSymlink(Workspace& w, const QString& target, const QString& link) {
    QFile::link(target, w.path(link));
    return Run{.command = {renderProgram(), u"-o"_s, w.path(link), w.bar()},
               .check = [link = w.path(link), target] {
                   EXPECT_EQ(QFileInfo(link).symLinkTarget(), target) << "the link stays";
               }};
}

// Each case gives a name, a function that builds the Run in a fresh workspace, the expected
// status, and the one expected line or nullptr for none.
std::vector<FaultCase> outputCases() {
    return {
        {"SVG on a disk that fills while writing",
         [](Workspace& w) { return diskFull(w, u"svg"_s); }, 70,
         "old.svg: No space left on device"},
        {"PDF on a disk that fills while writing",
         [](Workspace& w) { return diskFull(w, u"pdf"_s); }, 70,
         "old.pdf: No space left on device"},
        {"PNG on a disk that fills while writing",
         [](Workspace& w) { return diskFull(w, u"png"_s); }, 70,
         "old.png: No space left on device"},
        {"a symlink to /dev/full",
         [](Workspace& w) { return throughSymlink(w, u"/dev/full"_s, u"full.svg"_s); }, 70,
         "full.svg: No space left on device"},
        {"a symlink to a character device",
         [](Workspace& w) {
             // The link check is captured as previous and still runs first; the added check
             // requires /dev/null to still be a character device.
             Run run = throughSymlink(w, u"/dev/null"_s, u"null.pdf"_s);
             run.check = [previous = run.check] {
                 previous();
                 expectFileType(u"/dev/null"_s, S_IFCHR);
             };
             return run;
         },
         0, nullptr},
        {"a character device made here",
         [](Workspace& w) {
             const QString device = w.path(u"device.png"_s);
             // Making a device node fails without root; the case then becomes a skip instead of a
             // run.
             if (::mknod(QFile::encodeName(device).constData(), S_IFCHR | 0666, makedev(1, 3)) !=
                 0) {
                 return Run{.skip = "needs root to make a device node"};
             }
             return Run{.command = {renderProgram(), u"-o"_s, device, w.bar()},
                        .check = [device] { expectFileType(device, S_IFCHR); }};
         },
         0, nullptr},
        {"a FIFO, read by another process",
         [](Workspace& w) {
             // The shell starts cat in the background as the FIFO's reader, runs the command
             // through "$@", keeps its status, waits for cat and exits with the command's status.
             // The check then wants the copy to begin with the PNG signature, so the image passed
             // through the FIFO.
             const QString fifo = w.path(u"fifo.png"_s);
             const QString copy = w.path(u"copy"_s);
             ::mkfifo(QFile::encodeName(fifo).constData(), 0600);
             return Run{.command = {renderProgram(), u"-o"_s, fifo, w.bar()},
                        .shell = u"cat '%1' > '%2' & \"$@\"; status=$?; wait; exit $status"_s.arg(
                            fifo, copy),
                        .check = [fifo, copy] {
                            expectFileType(fifo, S_IFIFO);
                            QFile written(copy);
                            written.open(QIODevice::ReadOnly);
                            EXPECT_TRUE(written.readAll().startsWith("\x89PNG"));
                        }};
         },
         0, nullptr},
        {"a symlink to a regular file with its own permission bits",
         [](Workspace& w) {
             // The target holds kOldBytes with mode 0640 and the link uses its absolute path. The
             // check wants SVG text in the target and mode 0640 kept, so the old bytes are
             // replaced through the link without losing the target's permission bits.
             const QString target = writeOld(w.path(u"."_s), u"target.svg"_s);
             ::chmod(QFile::encodeName(target).constData(), 0640);
             Run run = throughSymlink(w, QFileInfo(target).absoluteFilePath(), u"link.svg"_s);
             run.check = [previous = run.check, target] {
                 previous();
                 QFile replaced(target);
                 replaced.open(QIODevice::ReadOnly);
                 EXPECT_TRUE(replaced.readAll().startsWith("<?xml")) << "replaced whole";
                 struct stat status {};
                 ASSERT_EQ(::stat(QFile::encodeName(target).constData(), &status), 0);
                 EXPECT_EQ(status.st_mode & 07777, 0640u) << "permission bits kept";
             };
             return run;
         },
         0, nullptr},
        {"stdout is a full disk",
         [](Workspace& w) {
             // --describe writes its JSON to standard output, which here is /dev/full, so the
             // failure comes from writing stdout rather than any output file.
             return Run{.command = {renderProgram(), u"--describe"_s, w.bar()},
                        .shell = u"\"$@\" > /dev/full"_s};
         },
         70, "cannot write to standard output: No space left on device"},
        // Megabytes of JSON: far more than a pipe holds, so the write meets the closed end.
        {"stdout closed by its reader",
         [](Workspace& w) {
             // head -c1 reads one byte and exits. PIPESTATUS[0] returns the render's own status,
             // not head's.
             return Run{.command = {renderProgram(), u"--describe"_s, w.pie(5000)},
                        .shell = u"\"$@\" | head -c1 > /dev/null; exit ${PIPESTATUS[0]}"_s};
         },
         141, nullptr},
        {"a PNG beyond 32768 device pixels, checked before the data file",
         [](Workspace& w) {
             // 16384 at scale 2.5 gives 40960 device pixels a side, beyond 32768. none.dat does
             // not exist, so the expected status and line show the size is refused before the data
             // file is opened.
             return Run{.command = {renderProgram(), u"--size"_s, u"16384x16384"_s, u"--scale"_s,
                                    u"2.5"_s, u"-o"_s, w.old(u"old.png"_s),
                                    w.path(u"none.dat"_s) + u"|A|B|0|0|x|y|1"_s},
                        .oldFile = w.path(u"old.png"_s)};
         },
         64, "beyond 32768 on a side"},
    };
}

std::vector<FaultCase> threadCases() {
    return {
        {"no thread can start for chartview-render",
         [](Workspace& w) {
             // withoutThreads builds the Run without an oldFile, so it is set afterwards on the
             // same path given to -o.
             Run run = withoutThreads(w, {renderProgram(), u"-o"_s, w.old(u"old.png"_s), w.bar()});
             run.oldFile = w.path(u"old.png"_s);
             return run;
         },
         70, "cannot start a thread"},
        {"no thread can start for chartview",
         [](Workspace& w) {
             Run run = withoutThreads(w, {viewerProgram(), w.bar()});
             // The offscreen platform keeps the display out of the fault, so only the thread limit
             // can stop the viewer.
             run.environment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
             return run;
         },
         70, "cannot start a thread"},
    };
}

std::vector<FaultCase> displayCases() {
    // Static, so the number is picked once on the first call and every display case names the same
    // unused display.
    static const QString display = unusedDisplay();
    return {
        {"DISPLAY naming no X server",
         [](Workspace& w) {
             return Run{.command = {viewerProgram(), w.bar()},
                        .environment = withDisplay(u"DISPLAY"_s, display, u"xcb"_s)};
         },
         70, "no display: cannot connect to X display"},
        {"DISPLAY naming no X server, no platform named",
         [](Workspace& w) {
             // No platform is named, so Qt chooses one itself; the expected line is the same as
             // when xcb is forced.
             return Run{.command = {viewerProgram(), w.bar()},
                        .environment = withDisplay(u"DISPLAY"_s, display, {})};
         },
         70, "no display: cannot connect to X display"},
        {"WAYLAND_DISPLAY naming a missing socket",
         [](Workspace& w) {
             Run run{.command = {viewerProgram(), w.bar()},
                     .environment =
                         withDisplay(u"WAYLAND_DISPLAY"_s, u"no-such-socket"_s, u"wayland"_s)};
             // Wayland looks its socket up under XDG_RUNTIME_DIR, so pointing it at the workspace
             // makes sure no socket of that name is found.
             run.environment.insert(u"XDG_RUNTIME_DIR"_s, w.path(u"."_s));
             return run;
         },
         70, "no display: cannot connect to Wayland display \"no-such-socket\""},
        {"QT_QPA_PLATFORM naming no plugin",
         [](Workspace& w) {
             // The platform argument is empty so that withDisplay does not overwrite the plugin
             // name just set.
             return Run{
                 .command = {viewerProgram(), w.bar()},
                 .environment = withDisplay(u"QT_QPA_PLATFORM"_s, u"no-such-platform"_s, {})};
         },
         70, "no display: no Qt platform plugin \"no-such-platform\""},
    };
}

class MachineFaultsTest : public ::testing::TestWithParam<FaultCase> {};

TEST_P(MachineFaultsTest, EndsWithItsStatusAndAtMostOneLine) {
    runFaultCase(GetParam());
}

// Test names come from each case through testNameOf.
std::string nameOf(const ::testing::TestParamInfo<FaultCase>& info) {
    return testNameOf(info.param);
}

// The three suites share one fixture; each builds its cases when the test program starts.
INSTANTIATE_TEST_SUITE_P(OutputsThatCannotBeWrittenOrAreNoRegularFile, MachineFaultsTest,
                         ::testing::ValuesIn(outputCases()), nameOf);
INSTANTIATE_TEST_SUITE_P(ThreadLimits, MachineFaultsTest, ::testing::ValuesIn(threadCases()),
                         nameOf);
INSTANTIATE_TEST_SUITE_P(DisplaysThatCannotBeReached, MachineFaultsTest,
                         ::testing::ValuesIn(displayCases()), nameOf);

}  // namespace
}  // namespace chartview::testing
