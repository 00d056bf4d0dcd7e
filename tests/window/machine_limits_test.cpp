// Limits of the machine under a real window: every start shows a working window, which then
// closes with 0, or ends before any window with its status and one line; none aborts, and
// none waits for ever on a thread that could not start.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <unistd.h>

#include <string>

#include "support/limit_sweep.h"
#include "support/process.h"
#include "support/record_files.h"
#include "window/viewer_platform.h"
#include "window/viewer_process.h"
#include "window/window_fixture.h"

namespace chartview::testing {
namespace {

using namespace Qt::StringLiterals;

// A user no other test runs as, so that its count of processes stays as this test sets it.
constexpr int kLimitedUser = 64999;

// Tasks (processes and their threads) that user `uid` runs now: what its process limit counts.
int tasksOfUser(int uid) {
    int tasks = 0;
    QDirIterator processes(u"/proc"_s, QDir::Dirs | QDir::NoDotAndDotDot);
    while (processes.hasNext()) {
        const QString dir = processes.next();
        QFile status(dir + u"/status"_s);
        if (!status.open(QIODevice::ReadOnly)) {
            continue;
        }
        bool ours = false;
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith("Uid:")) {
                ours = line.simplified().split(' ').value(1).toInt() == uid;
            } else if (ours && line.startsWith("Threads:")) {
                tasks += line.simplified().split(' ').value(1).toInt();
            }
        }
    }
    return tasks;
}

class MachineLimitsTest : public ChartviewWindowTest {
protected:
    // Expects the viewer to show its window and close cleanly (true), or to end first with
    // `status` and one line that holds `says` (false).
    bool expectWindowOrRefusal(ViewerProcess& viewer, int status, const char* says) {
        std::vector<xcb_window_t> windows;
        const QDeadlineTimer deadline(kWindowLimitMs);
        bool ended = false;
        while (windows.empty() && !(ended = viewer.waitForEnd(10))) {
            if (deadline.hasExpired()) {
                ADD_FAILURE() << "neither a window nor an end";
                return false;
            }
            windows = x_->viewableTopLevelsOf(viewer.pid());
        }
        if (!ended) {
            EXPECT_EQ(windows.size(), 1u);
            expectClosesCleanly(viewer, windows.front());
            return true;
        }
        const ProcessResult result = viewer.result();
        EXPECT_FALSE(result.crashed) << result.err.toStdString();
        EXPECT_EQ(result.exitCode, status) << result.err.toStdString();
        EXPECT_EQ(result.err.count('\n'), 1) << result.err.toStdString();
        EXPECT_TRUE(result.err.startsWith("chartview: ")) << result.err.toStdString();
        EXPECT_TRUE(result.err.contains(says)) << result.err.toStdString();
        return false;
    }
};

TEST_F(MachineLimitsTest, AMillionRecordsUnderEveryAddressLimitShowOrEndWith65) {
#ifdef CHARTVIEW_SANITIZED
    GTEST_SKIP() << "AddressSanitizer cannot run under an address-space limit";
#endif
    TempFiles files;
    const QString data =
        QString::fromStdString(files.write(u"m.dat"_s, encodeFile(numberedRecords(1000000))));
    for (const char* kind : {"0", "1"}) {
        SCOPED_TRACE(std::string("kind ") + kind);
        const SweepCounts counts = sweepAcrossTheEdge([&](long long mebibytes) {
            SCOPED_TRACE("limit " + std::to_string(mebibytes) + " MiB");
            ViewerProcess viewer(data + u"|A|B|0|%1|one|two|1"_s.arg(QLatin1String(kind)),
                                 xcbPlatform(display()),
                                 {u"/usr/bin/prlimit"_s, u"--as=%1"_s.arg(mebibytes << 20)});
            EXPECT_TRUE(viewer.started());
            return expectWindowOrRefusal(viewer, 65, "memory");
        });
        EXPECT_GT(counts.started, 0);
        EXPECT_GT(counts.refused, 0);
    }
}

// Root ignores process limits; the viewer runs as another user, from a copy it may read.
TEST_F(MachineLimitsTest, EveryProcessLimitShowsAWindowOrEndsWith70) {
    if (geteuid() != 0 || !QFile::exists(u"/usr/bin/setpriv"_s)) {
        GTEST_SKIP() << "needs root to run the viewer as another user under a process limit";
    }
    TempFiles files;
    const QString folder = QString::fromStdString(files.path(u"."_s));
    constexpr auto kOthersRead = QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                 QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                 QFileDevice::ExeOther;
    QFile::setPermissions(folder, kOthersRead);
    const QString program = QDir(folder).filePath(u"chartview"_s);
    ASSERT_TRUE(QFile::copy(builtProgram(u"chartview"_s), program));
    QFile::setPermissions(program, kOthersRead);
    const std::string data = files.write(u"d.dat"_s, encodeFile(numberedRecords(6)));
    QFile::setPermissions(QString::fromStdString(data), kOthersRead);

    // From no thread beside the viewer's own up to more than it ever runs.
    int shown = 0;
    int refused = 0;
    for (int threads = 0; threads <= 8; ++threads) {
        SCOPED_TRACE("room for " + std::to_string(threads) + " more threads");
        const int limit = tasksOfUser(kLimitedUser) + 1 + threads;
        const QString user = QString::number(kLimitedUser);
        ViewerProcess viewer(
            QString::fromStdString(data) + u"|A|B|0|0|one|two|1"_s, xcbPlatform(display()),
            {u"/usr/bin/setpriv"_s, u"--reuid="_s + user, u"--regid="_s + user, u"--clear-groups"_s,
             u"/usr/bin/prlimit"_s, u"--nproc=%1"_s.arg(limit)},
            program);
        ASSERT_TRUE(viewer.started());
        ++(expectWindowOrRefusal(viewer, 70, "cannot start a thread") ? shown : refused);
    }
    EXPECT_GT(shown, 0);
    EXPECT_GT(refused, 0);
}

}  // namespace
}  // namespace chartview::testing
