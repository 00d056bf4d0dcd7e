// The display taken away under a shown window: the viewer ends at once with 70 and one line,
// never idling on without a window.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "support/record_files.h"
#include "window/viewer_platform.h"
#include "window/viewer_process.h"
#include "window/wayland_trace.h"
#include "window/weston_server.h"
#include "window/window_fixture.h"
#include "window/x_display.h"
#include "window/xvfb_server.h"

namespace chartview::testing {
namespace {

using namespace Qt::StringLiterals;

// Each call writes the six records to `d.dat` in `files` and appends the same chart fields, so
// every case draws one two-series bar chart.
QString barChartOf(TempFiles& files) {
    return QString::fromStdString(files.write(u"d.dat"_s, encodeFile(numberedRecords(6)))) +
           u"|Sales|Other|0|0|Units|Cost|1"_s;
}

// Expects the viewer to end within the exit limit with 70 and exactly `line` on stderr
// (besides any protocol trace).
void expectEndsWith(ViewerProcess& viewer, const std::string& line) {
    // result() is read only once the end is confirmed; a fatal failure here leaves only this
    // helper, not the calling test.
    ASSERT_TRUE(viewer.waitForEnd(kExitLimitMs)) << "still running without its display";
    const ProcessResult result = viewer.result();
    EXPECT_FALSE(result.crashed);
    EXPECT_EQ(result.exitCode, 70);
    // Joining the remaining lines with '\n' makes any second line show up as a mismatch against
    // the single expected `line`.
    EXPECT_EQ(linesBesidesTrace(result.err).join('\n').toStdString(), line);
    EXPECT_EQ(result.out.toStdString(), "");
}

TEST_F(ChartviewWindowTest, WindowHasTheDesktopEntrysClass) {
    TempFiles files;
    ViewerProcess viewer(barChartOf(files), xcbPlatform(display()));
    ASSERT_TRUE(viewer.started());
    const xcb_window_t window = shownWindowOf(viewer);
    ASSERT_NE(window, XCB_WINDOW_NONE);
    // Instance and class, each ended by a zero byte.
    EXPECT_EQ(propertyText(window, "WM_CLASS", "STRING"),
              std::string("chartview\0chartview\0", 20));
    ASSERT_NO_FATAL_FAILURE(expectClosesCleanly(viewer, window));
}

// Both acts go through the suite's own connection `x_`, which to the viewer is another client.
TEST_F(ChartviewWindowTest, AnotherClientEndingTheConnectionOrTheWindowEndsTheRun) {
    struct Case {
        const char* name;
        std::function<void(XDisplay&, xcb_window_t)> act;
        std::string line;
    };
    const Case cases[] = {
        {"connection killed, as xkill does",
         [](XDisplay& x, xcb_window_t window) { x.killClient(window); },
         "chartview: display connection lost"},
        {"window destroyed", [](XDisplay& x, xcb_window_t window) { x.destroy(window); },
         "chartview: window destroyed"},
    };
    TempFiles files;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ViewerProcess viewer(barChartOf(files), xcbPlatform(display()));
        ASSERT_TRUE(viewer.started());
        const xcb_window_t window = shownWindowOf(viewer);
        ASSERT_NE(window, XCB_WINDOW_NONE);
        // The act comes only after the window is shown, so the viewer has a mapped window to lose
        // rather than failing at start-up.
        c.act(*x_, window);
        expectEndsWith(viewer, c.line);
    }
}

// A server of its own, so that the suite's server stays up.
TEST(LostDisplayTest, XServerThatDiesEndsTheRun) {
    // Held in a unique_ptr so that reset() below can stop the server while the viewer still runs.
    auto server = std::make_unique<XvfbServer>();
    ASSERT_FALSE(server->display().isEmpty()) << server->failure().toStdString();
    TempFiles files;
    ViewerProcess viewer(barChartOf(files), xcbPlatform(server->display()));
    ASSERT_TRUE(viewer.started());
    {
        XDisplay x(server->display());
        ASSERT_TRUE(x.isOpen());
        ASSERT_TRUE(pollUntil([&] { return !x.viewableTopLevelsOf(viewer.pid()).empty(); },
                              std::chrono::milliseconds(kWindowLimitMs)))
            << "no window shown";
    }
    server.reset();
    expectEndsWith(viewer, "chartview: display connection lost");
}

TEST(LostDisplayTest, WaylandCompositorThatDiesEndsTheRun) {
    auto compositor = std::make_unique<WestonServer>();
    ASSERT_FALSE(compositor->socketName().isEmpty()) << compositor->failure().toStdString();
    TempFiles files;
    ViewerProcess viewer(barChartOf(files), waylandPlatform(*compositor));
    ASSERT_TRUE(viewer.started());
    // A Wayland compositor cannot be asked for windows the way X can, so a shown toplevel is read
    // from the protocol trace the viewer writes on stderr.
    ASSERT_TRUE(viewer.waitForStderr(
        [](const QByteArray& trace) {
            for (const TracedToplevel& toplevel : toplevelsIn(trace)) {
                if (toplevel.shown) {
                    return true;
                }
            }
            return false;
        },
        kWindowLimitMs))
        << "no window shown";
    // Stopping the compositor here takes the connection away from under the viewer's shown window.
    compositor.reset();
    expectEndsWith(viewer, "chartview: display connection lost");
}

}  // namespace
}  // namespace chartview::testing
