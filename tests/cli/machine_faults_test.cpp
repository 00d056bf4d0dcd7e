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

#include "support/process.h"
#include "support/record_files.h"

namespace chartview::testing {
namespace {

using namespace Qt::StringLiterals;

const QByteArray kOldBytes = "the output of an earlier run\n";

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
    ~Workspace() {
        for (const QString& mount : mounts_) {
            runProcess(u"umount"_s, {mount});
        }
    }
    QString path(const QString& name) const { return QString::fromStdString(files_.path(name)); }
    QString data(int records = 6) {
        return QString::fromStdString(
            files_.write(u"d.dat"_s, encodeFile(numberedRecords(records))));
    }
    QString bar(int records = 6) { return data(records) + u"|A|B|0|0|one|two|1"_s; }
    QString pie(int records) { return data(records) + u"|A|B|0|1|one|two|1"_s; }
    // Writes kOldBytes to `name` and returns its path.
    QString old(const QString& name) {
        files_.write(name, kOldBytes);
        return path(name);
    }
    // A tmpfs of 64 KiB at `name`, filled up; empty when it cannot be mounted.
    std::optional<QString> fullTmpfs(const QString& name) {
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

private:
    TempFiles files_;
    QStringList mounts_;
};

// Writes until the file system is full.
void fill(const QString& path) {
    QFile filler(path);
    filler.open(QIODevice::WriteOnly);
    const QByteArray block(4096, 'x');
    while (filler.write(block) == block.size() && filler.flush()) {
    }
}

QString render() {
    return builtProgram(u"chartview-render"_s);
}
QString viewer() {
    return builtProgram(u"chartview"_s);
}

bool isSanitized() {
#ifdef CHARTVIEW_SANITIZED
    return true;
#else
    return false;
#endif
}

// Address-space limits cannot hold AddressSanitizer's shadow memory.
Run underAddressLimit(long long bytes, const QStringList& command) {
    Run run{QStringList{u"/usr/bin/prlimit"_s, u"--as=%1"_s.arg(bytes)} + command};
    if (isSanitized()) {
        run.skip = "AddressSanitizer cannot run under an address-space limit";
    }
    return run;
}

// Root ignores the process limit: the command runs as "nobody" under it.
Run withoutThreads(Workspace& w, QStringList command) {
    constexpr auto kOthersEnter = QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                  QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                  QFileDevice::ExeOther;
    QFile::setPermissions(w.path(u"."_s), kOthersEnter);
    // The other user may not enter the build's folder (a checkout in a private temporary
    // folder): it runs a copy of the program from the workspace.
    const QString program = w.path(QFileInfo(command.front()).fileName());
    QFile::copy(command.front(), program);
    QFile::setPermissions(program, kOthersEnter);
    command.front() = program;
    Run run{QStringList{u"/usr/bin/setpriv"_s, u"--reuid=65534"_s, u"--regid=65534"_s,
                        u"--clear-groups"_s, u"/usr/bin/prlimit"_s, u"--nproc=1"_s} +
            command};
    if (geteuid() != 0 || !QFile::exists(u"/usr/bin/setpriv"_s)) {
        run.skip = "needs root to run as another user under a process limit";
    }
    return run;
}

void expectFileType(const QString& path, mode_t type) {
    struct stat status {};
    ASSERT_EQ(::lstat(QFile::encodeName(path).constData(), &status), 0);
    EXPECT_EQ(status.st_mode & S_IFMT, type) << path.toStdString();
}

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
    int number = 900;
    while (QFile::exists(u"/tmp/.X11-unix/X%1"_s.arg(number))) {
        ++number;
    }
    return u":%1"_s.arg(number);
}

struct Case {
    const char* name;
    std::function<Run(Workspace&)> make;
    int status;
    const char* says;  // a part of the one line on stderr; nullptr: nothing on stderr
};

// A regular file `name` in `dir` holding kOldBytes.
QString writeOld(const QString& dir, const QString& name) {
    QFile file(dir + u'/' + name);
    file.open(QIODevice::WriteOnly);
    file.write(kOldBytes);
    return file.fileName();
}

Run diskFull(Workspace& w, const QString& suffix) {
    const auto dir = w.fullTmpfs(u"small"_s);
    if (!dir) {
        return Run{.skip = "needs root to mount a small tmpfs"};
    }
    const QString old = writeOld(*dir, u"old."_s + suffix);
    fill(*dir + u"/filler"_s);
    return Run{.command = {render(), u"-o"_s, old, w.bar()}, .oldFile = old};
}

Run throughSymlink(Workspace& w, const QString& target, const QString& link) {
    QFile::link(target, w.path(link));
    return Run{.command = {render(), u"-o"_s, w.path(link), w.bar()},
               .check = [link = w.path(link), target] {
                   EXPECT_EQ(QFileInfo(link).symLinkTarget(), target) << "the link stays";
               }};
}

std::vector<Case> outputCases() {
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
             if (::mknod(QFile::encodeName(device).constData(), S_IFCHR | 0666, makedev(1, 3)) !=
                 0) {
                 return Run{.skip = "needs root to make a device node"};
             }
             return Run{.command = {render(), u"-o"_s, device, w.bar()},
                        .check = [device] { expectFileType(device, S_IFCHR); }};
         },
         0, nullptr},
        {"a FIFO, read by another process",
         [](Workspace& w) {
             const QString fifo = w.path(u"fifo.png"_s);
             const QString copy = w.path(u"copy"_s);
             ::mkfifo(QFile::encodeName(fifo).constData(), 0600);
             return Run{.command = {render(), u"-o"_s, fifo, w.bar()},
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
             return Run{.command = {render(), u"--describe"_s, w.bar()},
                        .shell = u"\"$@\" > /dev/full"_s};
         },
         70, "cannot write to standard output: No space left on device"},
        // Megabytes of JSON: far more than a pipe holds, so the write meets the closed end.
        {"stdout closed by its reader",
         [](Workspace& w) {
             return Run{.command = {render(), u"--describe"_s, w.pie(5000)},
                        .shell = u"\"$@\" | head -c1 > /dev/null; exit ${PIPESTATUS[0]}"_s};
         },
         141, nullptr},
    };
}

std::vector<Case> limitCases() {
    return {
        {"a PNG beyond 32768 device pixels, checked before the data file",
         [](Workspace& w) {
             return Run{.command = {render(), u"--size"_s, u"16384x16384"_s, u"--scale"_s, u"2.5"_s,
                                    u"-o"_s, w.old(u"old.png"_s),
                                    w.path(u"none.dat"_s) + u"|A|B|0|0|x|y|1"_s},
                        .oldFile = w.path(u"old.png"_s)};
         },
         64, "beyond 32768 on a side"},
        {"a PNG larger than the memory left",
         [](Workspace& w) {
             Run run = underAddressLimit(
                 2000LL << 20, {render(), u"--size"_s, u"16384x16384"_s, u"--scale"_s, u"2"_s,
                                u"-o"_s, w.old(u"old.png"_s), w.bar()});
             run.oldFile = w.path(u"old.png"_s);
             return run;
         },
         65, "old.png: too large for memory"},
        {"a table that fits and a drawing that does not",
         [](Workspace& w) {
             // A 1 GiB file makes a table of about 400 MiB; the 245 MiB picture then does not fit.
             const std::string data = w.path(u"huge.dat"_s).toStdString();
             QFile huge(QString::fromStdString(data));
             huge.open(QIODevice::WriteOnly);
             huge.resize(1LL << 30);
             Run run = underAddressLimit(
                 700LL << 20, {render(), u"--size"_s, u"8000x8000"_s, u"-o"_s, w.old(u"old.png"_s),
                               QString::fromStdString(data) + u"|A|B|0|0|x|y|1"_s});
             run.oldFile = w.path(u"old.png"_s);
             return run;
         },
         65, "old.png: too large for memory"},
        {"an address space too small to start chartview-render",
         [](Workspace& w) {
             Run run =
                 underAddressLimit(100LL << 20, {render(), u"-o"_s, w.old(u"old.svg"_s), w.bar()});
             run.oldFile = w.path(u"old.svg"_s);
             return run;
         },
         65, "needed to start"},
        {"an address space too small to start chartview",
         [](Workspace& w) {
             return underAddressLimit(100LL << 20, {viewer(), w.bar()});
         },
         65, "needed to start"},
        {"no thread can start for chartview-render",
         [](Workspace& w) {
             Run run = withoutThreads(w, {render(), u"-o"_s, w.old(u"old.png"_s), w.bar()});
             run.oldFile = w.path(u"old.png"_s);
             return run;
         },
         70, "cannot start a thread"},
        {"no thread can start for chartview",
         [](Workspace& w) {
             Run run = withoutThreads(w, {viewer(), w.bar()});
             run.environment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
             return run;
         },
         70, "cannot start a thread"},
    };
}

std::vector<Case> displayCases() {
    static const QString display = unusedDisplay();
    return {
        {"DISPLAY naming no X server",
         [](Workspace& w) {
             return Run{.command = {viewer(), w.bar()},
                        .environment = withDisplay(u"DISPLAY"_s, display, u"xcb"_s)};
         },
         70, "no display: cannot connect to X display"},
        {"DISPLAY naming no X server, no platform named",
         [](Workspace& w) {
             return Run{.command = {viewer(), w.bar()},
                        .environment = withDisplay(u"DISPLAY"_s, display, {})};
         },
         70, "no display: cannot connect to X display"},
        {"WAYLAND_DISPLAY naming a missing socket",
         [](Workspace& w) {
             Run run{.command = {viewer(), w.bar()},
                     .environment =
                         withDisplay(u"WAYLAND_DISPLAY"_s, u"no-such-socket"_s, u"wayland"_s)};
             run.environment.insert(u"XDG_RUNTIME_DIR"_s, w.path(u"."_s));
             return run;
         },
         70, "no display: cannot connect to Wayland display \"no-such-socket\""},
        {"QT_QPA_PLATFORM naming no plugin",
         [](Workspace& w) {
             return Run{
                 .command = {viewer(), w.bar()},
                 .environment = withDisplay(u"QT_QPA_PLATFORM"_s, u"no-such-platform"_s, {})};
         },
         70, "no display: no Qt platform plugin \"no-such-platform\""},
    };
}

ProcessResult runCase(const Run& run) {
    if (run.shell.isEmpty()) {
        return runProcess(run.command.front(), run.command.mid(1), run.environment);
    }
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
        if (entry.isDir() && !entry.isSymLink()) {
            hidden += hiddenEntries(entry.filePath());
        }
    }
    return hidden;
}

void runTable(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Workspace workspace;
        const Run run = c.make(workspace);
        if (!run.skip.empty()) {
            std::cout << "case skipped: " << c.name << ": " << run.skip << "\n";
            continue;
        }
        const ProcessResult result = runCase(run);
        ASSERT_TRUE(result.finished) << "did not end";
        EXPECT_FALSE(result.crashed);
        EXPECT_EQ(result.exitCode, c.status) << result.err.toStdString();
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
        EXPECT_EQ(hiddenEntries(workspace.path(u"."_s)).join(u", "_s).toStdString(), "");
        if (run.check) {
            run.check();
        }
    }
}

TEST(MachineFaultsTest, OutputsThatCannotBeWrittenOrAreNoRegularFile) {
    runTable(outputCases());
}

TEST(MachineFaultsTest, MemoryAndThreadLimits) {
    runTable(limitCases());
}

TEST(MachineFaultsTest, DisplaysThatCannotBeReached) {
    runTable(displayCases());
}

}  // namespace
}  // namespace chartview::testing
