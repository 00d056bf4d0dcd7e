/*
 * Checks how the chartview viewer ends by running it as a child process. It looks at the exit
 * status and at what the viewer writes to stdout and stderr, for refused arguments, a missing
 * display, help and version, data files it cannot use, and files it may not read. Most runs get an
 * environment with no display. File cases use Qt's offscreen platform, so a run that gets past the
 * file does not stop for lack of a display.
 */
#include <QFile>

#include <gtest/gtest.h>

#include <unistd.h>

#include <optional>
#include <string>

#include "support/host_files.h"
#include "support/process.h"
#include "support/record_files.h"

namespace chartview::testing {
namespace {

using namespace Qt::StringLiterals;

// Starts from the caller's full environment and asks Qt for its offscreen platform plugin, which
// needs no display server.
QProcessEnvironment offscreenEnvironment() {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    return environment;
}

ProcessResult runViewer(const QStringList& arguments,
                        const QProcessEnvironment& environment = environmentWithoutDisplay()) {
    return runProcess(builtProgram(u"chartview"_s), arguments, environment);
}

// Refused argument texts end before any display is opened: no display is set here, so
// opening one would abort instead of giving 64.
TEST(ChartviewCliTest, RefusesAnythingButEightFieldsSilently) {
    // No argument, seven fields, a trailing `|` that makes a ninth empty field, nine fields, the
    // fields split over two arguments, and one empty argument. Each must give 64 and print
    // nothing.
    const QStringList cases[] = {
        {},
        {u"a|b|c|d|e|f|g"_s},
        {u"a|b|c|d|e|f|g|h|"_s},
        {u"a|cap|tion|b|0|0|x|y|1"_s},
        {u"a|b|c|d"_s, u"e|f|g|h|i|j"_s},
        {u""_s},
    };
    for (const QStringList& arguments : cases) {
        SCOPED_TRACE(arguments.join(u' ').toStdString());
        const ProcessResult result = runViewer(arguments);
        ASSERT_TRUE(result.finished);
        EXPECT_EQ(result.exitCode, 64);
        EXPECT_TRUE(result.err.isEmpty()) << result.err.toStdString();
        EXPECT_TRUE(result.out.isEmpty());
    }
}

// A well-formed argument for a real 2-record file gets as far as opening a display. Without one it
// must end with 70 and one line that names the cause.
TEST(ChartviewCliTest, SaysSoWhenNoDisplayCanBeReached) {
    TempFiles files;
    const std::string path = files.write(u"d.dat"_s, encodeFile(numberedRecords(2)));
    const ProcessResult result = runViewer({QString::fromStdString(path) + u"|A|B|0|0|x|y|1"_s});
    EXPECT_EQ(result.exitCode, 70);
    EXPECT_TRUE(result.err.startsWith("chartview: no display")) << result.err.toStdString();
    EXPECT_EQ(result.err.count('\n'), 1);
}

// Both options must end with 0 and write to stdout. Help starts with its usage line; version
// starts with the program name and a space.
TEST(ChartviewCliTest, HelpAndVersionPrintToStdout) {
    for (const QString& option : {u"--help"_s, u"--version"_s}) {
        const ProcessResult result = runViewer({option});
        EXPECT_EQ(result.exitCode, 0);
        EXPECT_TRUE(
            result.out.startsWith(option == u"--help"_s ? "usage: chartview" : "chartview "));
    }
}

// A missing file, an empty path and a directory each give 66. A 199-byte file is opened and read
// but refused with 65. Every case writes one line that starts with the path it was given.
TEST(ChartviewCliTest, DataFileFailuresEndBeforeAnyWindow) {
    TempFiles files;
    files.write(u"short.dat"_s, QByteArray(199, 'x'));
    struct Case {
        const char* name;
        std::string path;
        int status;
    };
    const Case cases[] = {
        {"missing", files.path(u"none.dat"_s), 66},
        {"empty path", "", 66},
        {"directory", files.path(u"."_s), 66},
        {"199 bytes", files.path(u"short.dat"_s), 65},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString text = QString::fromStdString(c.path) + u"|A|B|0|0|x|y|1"_s;
        const ProcessResult result = runViewer({text}, offscreenEnvironment());
        ASSERT_TRUE(result.finished);
        EXPECT_EQ(result.exitCode, c.status);
        EXPECT_TRUE(result.err.startsWith("chartview: " + QByteArray::fromStdString(c.path)))
            << result.err.toStdString();
        EXPECT_EQ(result.err.count('\n'), 1);
    }
}

// A read that ends early is an I/O failure, reported by the exit status alone.
TEST(ChartviewCliTest, AFileHoldingLessThanItsLengthEndsSilentlyWith74) {
    // Only some hosts have such a file, so the test is skipped where none is found.
    const std::optional<std::string> path = fileHoldingLessThanItsLength();
    if (!path) {
        GTEST_SKIP() << "this host has no sysfs file that holds less than its length";
    }
    const QString text = QString::fromStdString(*path) + u"|A|B|0|0|x|y|1"_s;
    const ProcessResult result = runViewer({text}, offscreenEnvironment());
    ASSERT_TRUE(result.finished);
    EXPECT_EQ(result.exitCode, 74);
    EXPECT_TRUE(result.err.isEmpty()) << result.err.toStdString();
}

// Permission cases need an unprivileged user: as root they run the viewer as "nobody".
TEST(ChartviewCliTest, PermissionFailures) {
    // setpriv runs the viewer as another user, so the file permissions below actually bind it.
    if (geteuid() != 0 || !QFile::exists(u"/usr/bin/setpriv"_s)) {
        GTEST_SKIP() << "needs root to run the viewer as another user";
    }
    TempFiles files;
    const std::string unreadable = files.write(u"unreadable.dat"_s, encodeFile(numberedRecords(2)));
    // Only the owner may write the file and nobody may read it. The folder stays searchable for
    // others, so the viewer finds the file but cannot open it, and must end with 74 and print
    // nothing.
    QFile::setPermissions(QString::fromStdString(unreadable), QFileDevice::WriteOwner);
    QFile::setPermissions(QString::fromStdString(files.path(u"."_s)),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                              QFileDevice::ExeOther | QFileDevice::ExeGroup);
    const QProcessEnvironment offscreen = offscreenEnvironment();
    // setpriv changes the user and group IDs and drops the extra groups before it starts the
    // viewer.
    const QStringList asNobody = {u"--reuid=65534"_s, u"--regid=65534"_s, u"--clear-groups"_s,
                                  builtProgram(u"chartview"_s)};
    const ProcessResult noRead =
        runProcess(u"/usr/bin/setpriv"_s,
                   asNobody + QStringList{QString::fromStdString(unreadable) + u"|A|B|0|0|x|y|1"_s},
                   offscreen);
    EXPECT_EQ(noRead.exitCode, 74);
    EXPECT_TRUE(noRead.err.isEmpty()) << noRead.err.toStdString();

    // Taking search permission away from others makes the path itself unreachable. That counts as
    // a missing input: 66, with the system's message.
    QFile::setPermissions(QString::fromStdString(files.path(u"."_s)),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const ProcessResult noSearch =
        runProcess(u"/usr/bin/setpriv"_s,
                   asNobody + QStringList{QString::fromStdString(unreadable) + u"|A|B|0|0|x|y|1"_s},
                   offscreen);
    EXPECT_EQ(noSearch.exitCode, 66);
    EXPECT_TRUE(noSearch.err.contains("Permission denied")) << noSearch.err.toStdString();
}

}  // namespace
}  // namespace chartview::testing
