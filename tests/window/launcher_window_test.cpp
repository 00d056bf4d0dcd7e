#include <QFile>

#include <gtest/gtest.h>

#include <vector>

#include "support/record_files.h"
#include "window/viewer_platform.h"
#include "window/viewer_process.h"
#include "window/window_fixture.h"
#include "window/x_display.h"

namespace chartview::testing {
namespace {

using namespace Qt::StringLiterals;

// The processes `pid` has started (the kernel lists them per thread; the launcher's main
// thread is the one that starts the viewer).
std::vector<qint64> childrenOf(qint64 pid) {
    QFile list(u"/proc/%1/task/%1/children"_s.arg(pid));
    std::vector<qint64> children;
    if (list.open(QIODevice::ReadOnly)) {
        for (const QByteArray& child : list.readAll().split(' ')) {
            if (!child.trimmed().isEmpty()) {
                children.push_back(child.trimmed().toLongLong());
            }
        }
    }
    return children;
}

// The desktop's way in: chartview-open, given a record file as a file manager gives it,
// shows it in the viewer captioned with the file's name, with the program's own icon, and
// ends as the viewer does when the window is closed.
TEST_F(ChartviewWindowTest, LauncherOpensAFileInAWindowNamedAfterIt) {
    TempFiles files;
    const QString data = QString::fromStdString(
        files.write(u"Q1 sales.chartview"_s, encodeFile(numberedRecords(4))));
    ViewerProcess launcher(data, xcbPlatform(display()), {}, builtProgram(u"chartview-open"_s));
    ASSERT_TRUE(launcher.started());

    std::vector<xcb_window_t> windows;
    ASSERT_TRUE(pollUntil(
        [&] {
            for (const qint64 child : childrenOf(launcher.pid())) {
                windows = x_->viewableTopLevelsOf(child);
            }
            return windows.size() == 1;
        },
        std::chrono::milliseconds(kWindowLimitMs)))
        << "the viewer showed no window: " << describeEnd(launcher);
    const xcb_window_t window = windows.front();
    EXPECT_EQ(propertyText(window, "_NET_WM_NAME", "UTF8_STRING"), "Q1 sales.chartview");
    // Width, height, then one ARGB value a pixel, for each size; the smallest first.
    const std::vector<uint32_t> icon = x_->cardinalProperty(window, "_NET_WM_ICON");
    ASSERT_GE(icon.size(), 2u + 16 * 16) << "no _NET_WM_ICON";
    EXPECT_EQ(icon[0], 16u);
    EXPECT_EQ(icon[1], 16u);
    ASSERT_NO_FATAL_FAILURE(expectClosesCleanly(launcher, window));
}

// A failure is shown where a user started from the menu sees it: the launcher maps a message
// box, and writes the same line on its own stderr.
TEST_F(ChartviewWindowTest, LauncherShowsFailuresInAMessageBox) {
    TempFiles files;
    struct Case {
        const char* name;
        QString file;
        QByteArray lineStart;
        int status;
    };
    const QString missing = QString::fromStdString(files.path(u"gone.chartview"_s));
    const QString barred =
        QString::fromStdString(files.write(u"a|b.chartview"_s, QByteArray(800, 0)));
    const Case cases[] = {
        {"the viewer's own line for a missing file", missing, "chartview: " + missing.toUtf8(), 66},
        {"a name holding the separator, refused before the viewer", barred,
         "chartview-open: " + barred.toUtf8() + ": ", 64},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ViewerProcess launcher(c.file, xcbPlatform(display()), {},
                               builtProgram(u"chartview-open"_s));
        ASSERT_TRUE(launcher.started());
        const xcb_window_t box = shownWindowOf(launcher);
        ASSERT_NE(box, XCB_WINDOW_NONE);
        EXPECT_TRUE(launcher.waitForStderr(
            [&](const QByteArray& err) { return err.startsWith(c.lineStart); }, kWindowLimitMs))
            << "expected a line starting " << c.lineStart.toStdString();
        x_->requestClose(box);
        ASSERT_TRUE(launcher.waitForEnd(kExitLimitMs)) << "still running after the box closed";
        EXPECT_EQ(launcher.result().exitCode, c.status);
    }
}

}  // namespace
}  // namespace chartview::testing
