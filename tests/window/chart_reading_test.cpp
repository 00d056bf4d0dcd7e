#include <QImage>
#include <QProcessEnvironment>

#include <optional>

#include <gtest/gtest.h>

#include "support/process.h"
#include "support/record_files.h"
#include "window/viewer_platform.h"
#include "window/viewer_process.h"
#include "window/window_fixture.h"

namespace chartview::testing {
namespace {

using namespace Qt::StringLiterals;

// Qt shows a tooltip after the pointer rests about 700 ms; this leaves room on a loaded machine.
constexpr std::chrono::milliseconds kToolTipLimit = std::chrono::seconds(8);

// The middle of the first run of pure red pixels on the middle row of the bars' height: a
// point on a bar of the first series.
QPoint pointOnARedBar(const QImage& image) {
    for (int y = image.height() / 2; y < image.height() * 3 / 4; ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if ((image.pixel(x, y) & RGB_MASK) == (qRgb(255, 0, 0) & RGB_MASK)) {
                int end = x;
                while (end < image.width() && image.pixel(end, y) == image.pixel(x, y)) {
                    ++end;
                }
                return QPoint((x + end) / 2, y);
            }
        }
    }
    return {};
}

class ChartReadingTest : public ChartviewWindowTest {
protected:
    // Starts the viewer on a bar chart of `records` numbered records, two series, and waits
    // for its first picture and a point on a bar of the first series.
    void showBars(int records) {
        const std::string data = files_.write(u"bars.dat"_s, encodeFile(numberedRecords(records)));
        viewer_.emplace(QString::fromStdString(data) + u"|Sales 2025|Other|0|0|Units|Cost|1"_s,
                        xcbPlatform(display()));
        ASSERT_TRUE(viewer_->started());
        window_ = shownWindowOf(*viewer_);
        ASSERT_NE(window_, XCB_WINDOW_NONE);
        expectChartCoversWindow(window_);
        first_ = x_->grab(window_);
        bar_ = pointOnARedBar(first_);
        ASSERT_FALSE(bar_.isNull()) << "no red bar found";
    }

    // Moves the server's pointer to `point` of `window`, as a user's mouse does.
    void movePointer(xcb_window_t window, QPoint point) {
        ASSERT_NO_FATAL_FAILURE(
            runPointer({u"mousemove"_s, u"--window"_s, QString::number(window),
                        QString::number(point.x()), QString::number(point.y())}));
    }
    // Presses and releases pointer button `button` (4: the wheel turned up a notch) `times`
    // times in quick succession, where the pointer is.
    void clickButton(int button, int times = 1) {
        ASSERT_NO_FATAL_FAILURE(runPointer({u"click"_s, u"--repeat"_s, QString::number(times),
                                            u"--delay"_s, u"60"_s, QString::number(button)}));
    }

    TempFiles files_;
    std::optional<ViewerProcess> viewer_;
    xcb_window_t window_ = XCB_WINDOW_NONE;
    QImage first_;  // the picture before any input
    QPoint bar_;

private:
    void runPointer(const QStringList& arguments) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(u"DISPLAY"_s, display());
        const ProcessResult done = runProcess(u"xdotool"_s, arguments, environment, kExitLimitMs);
        ASSERT_TRUE(done.finished && done.exitCode == 0) << done.err.toStdString();
    }
};

TEST_F(ChartReadingTest, APointerOnABarShowsATooltipAndKeysMoveTheFocus) {
    ASSERT_NO_FATAL_FAILURE(showBars(6));
    const xcb_window_t window = window_;
    const QImage first = first_;
    ASSERT_TRUE(x_->focus(window));
    EXPECT_TRUE(x_->viewableOverrideRedirects().empty());

    ASSERT_NO_FATAL_FAILURE(movePointer(window, QPoint(2, 2)));
    ASSERT_NO_FATAL_FAILURE(movePointer(window, bar_));
    EXPECT_TRUE(pollUntil([&] { return !x_->viewableOverrideRedirects().empty(); }, kToolTipLimit))
        << "no tooltip window appeared over the bar";
    // Beside the bar, inside the window, over none of the first picture's red bars.
    if (!x_->viewableOverrideRedirects().empty()) {
        const QRect shown = x_->rootGeometry(window);
        const QRect tip =
            x_->rootGeometry(x_->viewableOverrideRedirects().front()).translated(-shown.topLeft());
        EXPECT_TRUE(QRect(QPoint(0, 0), shown.size()).contains(tip));
        EXPECT_FALSE(tip.contains(bar_));
        for (int y = tip.top(); y <= tip.bottom(); ++y) {
            for (int x = tip.left(); x <= tip.right(); ++x) {
                ASSERT_NE(first.pixel(x, y) & RGB_MASK, qRgb(255, 0, 0) & RGB_MASK)
                    << "the tooltip covers a bar at " << x << "," << y;
            }
        }
    }
    ASSERT_NO_FATAL_FAILURE(movePointer(window, QPoint(2, 2)));
    EXPECT_TRUE(pollUntil([&] { return x_->viewableOverrideRedirects().empty(); }, kSettleLimit))
        << "the tooltip stayed after the pointer left the bar";

    // Pointer moves alone leave the picture as it was; a key outlines the first group, the
    // next key the second.
    EXPECT_TRUE(pollUntil([&] { return x_->grab(window) == first; }, kSettleLimit));
    ASSERT_NO_FATAL_FAILURE(pressKeys(window, u"Right"_s));
    QImage focused;
    EXPECT_TRUE(pollUntil([&] { return (focused = x_->grab(window)) != first; }, kSettleLimit));
    ASSERT_NO_FATAL_FAILURE(pressKeys(window, u"Right"_s));
    EXPECT_TRUE(pollUntil([&] { return x_->grab(window) != focused; }, kSettleLimit));
    ASSERT_NO_FATAL_FAILURE(pressKeys(window, u"Escape"_s));
    EXPECT_TRUE(pollUntil([&] { return x_->grab(window) == first; }, kSettleLimit));
    ASSERT_NO_FATAL_FAILURE(expectClosesCleanly(*viewer_, window));
}

// Qt tears down the window of its own when it closes, while a tooltip keeps its event loop
// going: none of that is another client destroying the window.
TEST_F(ChartReadingTest, EveryCloseWithATooltipOrAReadoutShowingEndsWithZero) {
    for (const bool toolTip : {true, false}) {
        for (const QString& close : {u"ctrl+w"_s, u"ctrl+q"_s, u"window manager"_s}) {
            SCOPED_TRACE((toolTip ? "tooltip, " : "focus readout, ") + close.toStdString());
            ASSERT_NO_FATAL_FAILURE(showBars(6));
            ASSERT_TRUE(x_->focus(window_));
            if (toolTip) {
                ASSERT_NO_FATAL_FAILURE(movePointer(window_, QPoint(2, 2)));
                ASSERT_NO_FATAL_FAILURE(movePointer(window_, bar_));
                ASSERT_TRUE(pollUntil([&] { return !x_->viewableOverrideRedirects().empty(); },
                                      kToolTipLimit))
                    << "no tooltip showed";
            } else {
                ASSERT_NO_FATAL_FAILURE(pressKeys(window_, u"Right"_s));
                ASSERT_TRUE(pollUntil([&] { return x_->grab(window_) != first_; }, kSettleLimit))
                    << "no focus readout showed";
            }
            if (close == u"window manager"_s) {
                ASSERT_NO_FATAL_FAILURE(expectClosesCleanly(*viewer_, window_));
            } else {
                ASSERT_NO_FATAL_FAILURE(pressKeys(window_, close));
                ASSERT_NO_FATAL_FAILURE(expectEndsQuietly(*viewer_));
            }
            viewer_.reset();
        }
    }
}

TEST_F(ChartReadingTest, AWheelTurnOverThePlotZoomsAndADoubleClickRestoresThePicture) {
    ASSERT_NO_FATAL_FAILURE(showBars(400));
    const xcb_window_t window = window_;
    const QImage first = first_;
    ASSERT_NO_FATAL_FAILURE(movePointer(window, bar_));
    ASSERT_NO_FATAL_FAILURE(clickButton(4));
    EXPECT_TRUE(pollUntil([&] { return x_->grab(window) != first; }, kSettleLimit))
        << "the wheel left the picture as it was";
    ASSERT_NO_FATAL_FAILURE(clickButton(1, 2));
    EXPECT_TRUE(pollUntil([&] { return x_->grab(window) == first; }, kSettleLimit))
        << "a double-click did not restore the first picture";
    ASSERT_NO_FATAL_FAILURE(expectClosesCleanly(*viewer_, window));
}

}  // namespace
}  // namespace chartview::testing
