/*
 * Loads chart data as the viewer does, then on Qt's offscreen platform writes the laid-out chart
 * as a picture file, a JSON description, or both. main parses the options and splits the argument
 * text before Qt starts, so usage errors need no Qt at all. render first refuses a PNG too large
 * for memory, then starts Qt and loads the data. It sizes the chart to the requested client area,
 * applies an optional category range, and hands everything to writeOutputs. A failure from render
 * comes back as a ProcessFailure, and main passes it to reportFailure for the exit status.
 */
#include <QApplication>

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <variant>

#include "chartlib/widget/chart.h"
#include "chartlib/widget/twips.h"
#include "input/launch_fields.h"
#include "load/load_sequence.h"
#include "process/qt_startup.h"
#include "render/describe_json.h"
#include "render/export_file.h"
#include "render/render_options.h"
#include "shared_io/output_file.h"
#include "translation/user_language.h"

namespace {

constexpr const char* kProgram = "chartview-render";
constexpr const char* kUsage = QT_TRANSLATE_NOOP(
    "chartview-render",
    "usage: chartview-render [-o FILE.png|.svg|.pdf|-] [--format png|svg|pdf] [--size WxH]\n"
    "                        [--scale F] [--describe] [--range FIRST:LAST] [--] ARGUMENT-TEXT\n"
    "\n"
    "Loads ARGUMENT-TEXT as chartview does and, without a display, writes the chart the\n"
    "window shows at a client area of WxH logical pixels (default 779x530) to FILE, and/or\n"
    "prints it as JSON (--describe). The format follows FILE's extension or --format;\n"
    "-o - writes standard output, a PNG unless --format says svg or pdf (a file named - is\n"
    "./-). --scale sets a PNG's device pixel ratio (default 1).\n"
    "--range draws only categories FIRST..LAST of a bar chart (numbered from 1 in file\n"
    "order), as the window shows them zoomed in. In the JSON, texts are the chart's code units:\n"
    "\\\" and \\\\ stand for a quote and a backslash, \\uxxxx for every other unit outside\n"
    "printable ASCII (U+0020 to U+007E).\n"
    "Exit statuses as chartview's; 64 also for unusable options (a PNG beyond 32768 device\n"
    "pixels on a side), 70 when FILE or stdout cannot be written. When the reader of a pipe\n"
    "(stdout or a FIFO) goes away, the run ends quietly with 141, as a tool ended by SIGPIPE.\n");

// Prefixes the message with the program's name and returns the usage status for main to return.
int usageError(const std::string& message) {
    std::fprintf(stderr, "%s: %s\n", kProgram, message.c_str());
    return chartview::exitCode(chartview::ExitStatus::Usage);
}

// Writes all of `text` to stdout, unbuffered, so that the reason of a failure is the one seen.
chartview::LoadOutcome writeToStdout(const std::string& text) {
    // write(2) may take fewer bytes than asked, so the loop advances past what was written and
    // tries again, and EINTR simply repeats the call. For example, 10000 bytes written as 4096 and
    // then 5904 take two passes.
    const char* data = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        const ssize_t written = ::write(STDOUT_FILENO, data, left);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written < 0) {
            // errno is saved at once, before strerror or any other call can change it.
            const int error = errno;
            // The reader stopped reading (`| head`): nothing is wrong to report.
            if (error == EPIPE) {
                return chartview::ProcessFailure{chartview::ExitStatus::OutputClosed, {}};
            }
            return chartview::ProcessFailure{
                chartview::ExitStatus::Software,
                chartview::translate("chartview-render", "cannot write to standard output: %1")
                    .arg(QString::fromLocal8Bit(std::strerror(error)))
                    .toStdString()};
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    return std::nullopt;
}

// Writes what the options ask for; the chart is already loaded and placed.
chartview::LoadOutcome writeOutputs(const chartview::RenderOptions& options,
                                    const chartview::LaunchFields& fields,
                                    const ChartLib::Chart& chart, const QString& caption) {
    try {
        // The picture comes first and the JSON second. When both are asked for, a failed export
        // returns before anything is printed.
        if (!options.outputPath.isEmpty()) {
            if (auto failure = chartview::exportChart(chart, chart.size(), options.scale,
                                                      options.outputPath, options.format)) {
                return failure;
            }
        }
        if (options.describe) {
            // The description comes last, so its outcome is this function's outcome.
            return writeToStdout(chartview::describeChart(chart.model(), chart.chartGeometry(),
                                                          caption, chart.view()));
        }
    } catch (const std::bad_alloc&) {
        return chartview::ProcessFailure{
            chartview::ExitStatus::DataError,
            fields[chartview::LaunchField::DataFile] + ": " +
                chartview::translate(
                    "chartview-render",
                    "too large for memory (ran out while drawing or describing the chart)")
                    .toStdString()};
    }
    return std::nullopt;
}

// A PNG too large for this process's memory is refused before the data file is read.
chartview::LoadOutcome checkPngMemory(const chartview::RenderOptions& options) {
    // Only a PNG output is checked: SVG, PDF and --describe on its own pass straight through.
    if (options.outputPath.isEmpty() || options.format != chartview::ExportFormat::Png) {
        return std::nullopt;
    }
    // Uses the requested size, since nothing is loaded yet. For example, 779x530 at scale 2 is
    // checked as 1558x1060 pixels, about 6.3 MiB.
    return chartview::pngMemoryFailure(options.outputPath,
                                       chartview::pngPixels(options.size, options.scale));
}

chartview::LoadOutcome render(const chartview::RenderOptions& options,
                              const chartview::LaunchFields& fields) {
    // Runs before Qt starts and before the data is read, so an oversized request fails without
    // doing that work.
    if (auto failure = checkPngMemory(options)) {
        return failure;
    }
    // The offscreen platform needs no display.
    auto started = chartview::startQt(kProgram, chartview::QtPlatform::Offscreen);
    if (auto* failure = std::get_if<chartview::ProcessFailure>(&started)) {
        return std::move(*failure);
    }
    ChartLib::Chart chart;
    QString caption;
    // The callback records the caption the load sequence settles on, and that caption later goes
    // into the JSON.
    auto outcome = chartview::runLoadSequence(
        fields, chart, [&caption](const QString& chosen) { caption = chosen; });
    if (outcome) {
        return outcome;
    }
    // What the window's resize handling does at this client size.
    chart.Move(0, 0, static_cast<float>(ChartLib::pixelsToTwips(options.size.width())),
               static_cast<float>(ChartLib::pixelsToTwips(options.size.height())));
    if (options.range) {
        // Checked again against the categories read: the file may have changed since its length
        // was taken.
        const std::int64_t categories = chart.model().rowCount();
        // Only `last` is compared with the rows read. For example, --range 2:9 against 7
        // categories is refused with the usage status.
        if (options.range->last > categories) {
            return chartview::ProcessFailure{
                chartview::ExitStatus::Usage,
                chartview::rangeOutsideMessage(*options.range, categories)};
        }
        // Options count from 1 and the view from 0, so 2:5 becomes ViewRange{1, 4}.
        chart.setView(ChartLib::ViewRange{options.range->first - 1, options.range->last - 1});
    }
    return writeOutputs(options, fields, chart, caption);
}

}  // namespace

int main(int argc, char** argv) {
    chartview::loadUserLanguage();
    // A pipe whose reader went away shows as EPIPE on the write, ended quietly there.
    chartview::io::reportClosedPipesAsErrors();
    // The result is one of three things: an option error, a help or version request, or the render
    // options.
    const auto parsed = chartview::parseRenderOptions(argc, argv);
    if (const auto* error = std::get_if<chartview::OptionError>(&parsed)) {
        return usageError(error->message);
    }
    if (const auto* request = std::get_if<chartview::RenderRequest>(&parsed)) {
        std::fputs(*request == chartview::RenderRequest::Help
                       ? qPrintable(chartview::translate("chartview-render", kUsage))
                       : "chartview-render " CHARTVIEW_VERSION "\n",
                   stdout);
        return chartview::exitCode(chartview::ExitStatus::Success);
    }
    const auto& options = std::get<chartview::RenderOptions>(parsed);
    // An argument text that cannot be split ends with the usage status, without a message from
    // here.
    const auto fields = chartview::LaunchFields::split(options.argumentText);
    if (!fields) {
        return chartview::exitCode(chartview::ExitStatus::Usage);
    }
    if (options.range) {
        // The range is checked against the fields before anything is loaded. render checks it
        // again against the categories actually read.
        if (const auto misfit = chartview::rangeMisfit(*options.range, *fields)) {
            return usageError(*misfit);
        }
    }
    const auto failure = render(options, *fields);
    // Success gives 0, and any failure is turned into its exit status by reportFailure.
    return failure ? chartview::reportFailure(kProgram, *failure)
                   : chartview::exitCode(chartview::ExitStatus::Success);
}
