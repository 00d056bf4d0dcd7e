/*
 * Starts the chart viewer on one record file as a child process and passes on how that process
 * ended. The arguments are read before Qt starts, so --help, --version and bad options answer on
 * the console without needing a display. After that, Qt is started for the file chooser and the
 * message boxes. The file name and the chart choice become the viewer's single argument text, and
 * the viewer's exit status becomes this program's own.
 */
#include <QApplication>
#include <QCoreApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QProcessEnvironment>
#include <QStringList>

#include <cstdio>
#include <optional>
#include <variant>

#include "open/launch_text.h"
#include "open/viewer_run.h"
#include "process/process_failure.h"
#include "process/qt_startup.h"
#include "translation/user_language.h"

namespace {

using namespace Qt::StringLiterals;
using chartview::ExitStatus;
using chartview::open::ChartChoice;

// The name handed to startQt and reportFailure as this program's own.
constexpr const char* kProgram = "chartview-open";
// QT_TRANSLATE_NOOP leaves the English text in the constant and only marks it for lupdate under
// the chartview-open context. The lookup happens when translate is called at print time.
constexpr const char* kUsage = QT_TRANSLATE_NOOP(
    "chartview-open",
    "usage: chartview-open [--pie] [FILE]\n"
    "\n"
    "Shows the record file FILE in chartview as a bar chart, or a pie chart with --pie,\n"
    "captioned with FILE's name; without FILE a file chooser asks for one. Waits for the\n"
    "window to close. Failures are shown in a message box and written on stderr.\n"
    "\n"
    "Exit status: chartview's (0 closed by the user, 65, 66, 70, 74 as chartview ends);\n"
    "0 also when the chooser is cancelled, 64 bad options or a FILE holding \"|\".\n");

// The launcher's words, translated where a translation is installed (lupdate finds them as
// Launcher::tr calls).
struct Launcher {
    // Gives Launcher a static tr() in the "Launcher" context. viewer_run.cpp passes that same
    // context to QCoreApplication::translate, so both files share one translation context.
    Q_DECLARE_TR_FUNCTIONS(Launcher)
};

// The result of parsing: a bar chart unless --pie was seen. No file means the chooser asks for one
// later.
struct Request {
    ChartChoice chart = ChartChoice::Bar;
    std::optional<QString> file;
};

// The request, or nothing for unusable options.
std::optional<Request> parseArguments(const QStringList& arguments) {
    // Walks the arguments once. --pie may repeat and still means pie. After "--" every argument is
    // a file name, and a lone "-" is always a file name. Example: ["--", "--pie"] gives a bar
    // chart of a file named --pie.
    Request request;
    bool optionsEnded = false;
    for (const QString& argument : arguments) {
        if (!optionsEnded && argument == u"--pie"_s) {
            request.chart = ChartChoice::Pie;
        } else if (!optionsEnded && argument == u"--"_s) {
            optionsEnded = true;
        } else if (!optionsEnded && argument.startsWith(u'-') && argument != u"-"_s) {
            // Any other dash word before "--" is refused, including --help when it is not alone.
            return std::nullopt;
        } else if (request.file) {
            // A second file name, as in `a b`, is refused rather than ignored.
            return std::nullopt;
        } else {
            request.file = argument;
        }
    }
    return request;
}

// Says `line` where a user sees it: on stderr, and in a message box, as from the menu no one
// sees stderr.
void tell(const QString& line) {
    // Written in the locale's 8-bit encoding, the same one the arguments were decoded from.
    std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
    // There is no parent window, so the box stands alone. The static critical() blocks until the
    // user dismisses it.
    QMessageBox::critical(nullptr, Launcher::tr("Chart viewer"), line);
}

}  // namespace

int main(int argc, char** argv) {
    // Loaded first so that even the --help text comes out translated.
    chartview::loadUserLanguage();
    QStringList arguments;
    // Starts at 1, which skips the program's own name.
    for (int i = 1; i < argc; ++i) {
        arguments << QString::fromLocal8Bit(argv[i]);
    }
    // --help and --version count only as the sole argument. Next to anything else they reach
    // parsing and are refused there.
    if (arguments == QStringList{u"--help"_s}) {
        std::fputs(qPrintable(chartview::translate("chartview-open", kUsage)), stdout);
        return chartview::exitCode(ExitStatus::Success);
    }
    if (arguments == QStringList{u"--version"_s}) {
        // CHARTVIEW_VERSION must expand to a string literal, because it is joined to the text at
        // compile time.
        std::fputs("chartview-open " CHARTVIEW_VERSION "\n", stdout);
        return chartview::exitCode(ExitStatus::Success);
    }
    auto request = parseArguments(arguments);
    if (!request) {
        // Unlike --help, the usage text goes to stderr here, and the status is the usage one.
        std::fputs(qPrintable(chartview::translate("chartview-open", kUsage)), stderr);
        return chartview::exitCode(ExitStatus::Usage);
    }

    // Qt takes the start-up notice for itself; the viewer's window is the one that ends it.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The display platform is used because the chooser and the message boxes need a real screen.
    auto started = chartview::startQt(kProgram, chartview::QtPlatform::Display);
    if (const auto* failure = std::get_if<chartview::ProcessFailure>(&started)) {
        return chartview::reportFailure(kProgram, *failure);
    }

    if (!request->file) {
        const QString chosen = QFileDialog::getOpenFileName(
            nullptr, Launcher::tr("Open chart records"), QString(),
            Launcher::tr("Chart records (*.chartview *.dat);;All files (*)"));
        // An empty name means the chooser was cancelled. The usage text promises 0 for that, so it
        // is not an error.
        if (chosen.isEmpty()) {
            return chartview::exitCode(ExitStatus::Success);
        }
        request->file = chosen;
    }
    // Joins the file, the chart choice and the two translated series labels into the viewer's one
    // argument. An empty result is reported as a name holding "|".
    const auto text = chartview::open::launchText(
        *request->file, request->chart, {Launcher::tr("Value 1"), Launcher::tr("Value 2")});
    if (!text) {
        tell(Launcher::tr("chartview-open: %1: the name holds \"|\", which chartview cannot take")
                 .arg(*request->file));
        return chartview::exitCode(ExitStatus::Usage);
    }
    // Blocks until the viewer exits. This program never runs its own event loop; only the chooser
    // and the message boxes run theirs.
    const auto end =
        chartview::open::runViewer(chartview::open::viewerProgram(), *text, environment);
    // The user sees the viewer's own stderr text when it wrote any. Otherwise the line is generic,
    // e.g. "chartview: x.dat: cannot be read (exit status 66)".
    if (end.status != 0) {
        tell(end.errorLine.isEmpty()
                 ? Launcher::tr("chartview: %1: cannot be read (exit status %2)")
                       .arg(*request->file)
                       .arg(end.status)
                 : end.errorLine);
    }
    // Passed through unchanged, including 70 for a viewer that crashed or could not start.
    return end.status;
}
