/*
 * Starts the chart viewer. It answers --help and --version first, then splits the joined arguments
 * into the launch fields, starts Qt on a display, loads the window and runs the event loop until
 * the window closes. A failure before the event loop ends the run through reportFailure or an exit
 * status, and the window is never shown.
 */
#include <QApplication>

#include <cstdio>
#include <string>
#include <variant>

#include "app/accessible_application.h"
#include "app/form1.h"
#include "app/window_icon.h"
#include "app/x11_window.h"
#include "input/launch_fields.h"
#include "process/display_connection.h"
#include "process/qt_startup.h"
#include "translation/user_language.h"

namespace {

constexpr const char* kProgram = "chartview";
constexpr const char* kUsage = QT_TRANSLATE_NOOP(
    "chartview",
    "usage: chartview 'DATAFILE|CAPTION_A|CAPTION_B|CAPTION_CHOICE|KIND|SERIES1|SERIES2|SECOND'\n"
    "\n"
    "Shows the 400-byte records of DATAFILE as a bar chart (KIND \"0\") or a pie chart\n"
    "(any other KIND) until the window is closed. The caption is CAPTION_A when\n"
    "CAPTION_CHOICE is \"0\", else CAPTION_B. A bar chart has one series when SECOND is \"0\",\n"
    "two otherwise; SERIES2 names the second only when SECOND is \"1\".\n"
    "\n"
    "Exit status: 0 closed by the user, 64 not exactly eight fields, 65 data file too short\n"
    "or too large for memory, 66 data file not found, 70 internal failure, no display, or\n"
    "the display or window lost, 74 read failure.\n");

}  // namespace

int main(int argc, char** argv) {
    chartview::loadUserLanguage();
    const std::string argumentText = chartview::joinArguments(argc, argv);
    if (argumentText == "--help") {
        std::fputs(qPrintable(chartview::translate("chartview", kUsage)), stdout);
        return chartview::exitCode(chartview::ExitStatus::Success);
    }
    if (argumentText == "--version") {
        std::fputs("chartview " CHARTVIEW_VERSION "\n", stdout);
        return chartview::exitCode(chartview::ExitStatus::Success);
    }
    const auto fields = chartview::LaunchFields::split(argumentText);
    if (!fields) {
        return chartview::exitCode(chartview::ExitStatus::Usage);
    }

    // This comes before startQt because the factory must be installed before Qt starts its
    // accessibility bridge.
    chartview::nameApplicationForScreenReaders(QString::fromLatin1(kProgram));
    auto started = chartview::startQt(kProgram, chartview::QtPlatform::Display);
    if (const auto* failure = std::get_if<chartview::ProcessFailure>(&started)) {
        return chartview::reportFailure(kProgram, *failure);
    }
    // The watch stays alive on the stack for the whole run, until exec returns.
    const chartview::DisplayConnectionWatch connectionWatch;

    chartview::Form1 form;
    // Load yields a failure only when loading went wrong, and the window then stays hidden.
    if (const auto failure = form.Load(*fields)) {
        return chartview::reportFailure(kProgram, *failure);
    }
    QApplication::setWindowIcon(chartview::chartviewIcon());
    // This needs the native window id, so it runs after loading and before the first show.
    chartview::prepareX11Window(form, kProgram);
    form.show();
    return QApplication::exec();
}
