/*
 * Installs a Qt message handler that shares one MessageState, under one mutex, with
 * watchDisplayConnection. takeQtMessages must run first, to record the program name and keep the
 * previous handler. Each message then checks the display connection, ends the run on a fatal
 * message, records platform-plugin failures, and is passed to the previous handler only when the
 * user asked for Qt's diagnostics. Plugin failures noted in earlier messages turn a later fatal
 * message into one "no display" line listing them.
 */
#include "process/qt_messages.h"

#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <mutex>
#include <utility>

#include "process/process_failure.h"
#include "translation/user_language.h"

namespace chartview {

using namespace Qt::StringLiterals;

namespace {

struct MessageState {
    const char* program = "chartview";
    QtMessageHandler previous = nullptr;
    bool forwardDiagnostics = false;
    QStringList unreachable;  // each platform plugin that was tried and failed, described
    std::function<bool()> connectionFailed;
    std::mutex lock;
};

MessageState& state() {
    // A function-local static, built on first use, so the handler and the watch always share the
    // same instance.
    static MessageState instance;
    return instance;
}

// Ends the process here: Qt would abort (a fatal message) or exit(1) right after the message,
// and nothing is left to clean up that the system does not.
[[noreturn]] void endWithLine(const QString& line) {
    endProcessNow(state().program, ExitStatus::Software, line.toLocal8Bit().toStdString());
}

QString quoted(const QString& text) {
    return u'"' + text + u'"';
}

// What the platform plugin `name` needed and could not reach.
QString describeUnreachable(const QString& name) {
    if (name == u"xcb"_s) {
        // An unset or empty DISPLAY is told apart from one that is set but cannot be reached.
        const QString display = qEnvironmentVariable("DISPLAY");
        return display.isEmpty()
                   ? translate("QtMessages", "no X display set (DISPLAY)")
                   : translate("QtMessages", "cannot connect to X display %1").arg(quoted(display));
    }
    if (name.startsWith(u"wayland"_s)) {
        // Falls back to wayland-0 when WAYLAND_DISPLAY is not set.
        const QString socket = qEnvironmentVariable("WAYLAND_DISPLAY", u"wayland-0"_s);
        return translate("QtMessages", "cannot connect to Wayland display %1").arg(quoted(socket));
    }
    return translate("QtMessages", "the %1 platform plugin could not start").arg(quoted(name));
}

// Notes what Qt's platform plugin loader says it could not use.
void notePlatformFailure(const QString& message) {
    // Compiled once. Group 1 tells a plugin that was not found from one that was found but failed
    // to load, and group 2 is its name.
    static const QRegularExpression pluginPattern(
        uR"re(^Could not (find|load) the Qt platform plugin "([^"]*)")re"_s);
    const QRegularExpressionMatch match = pluginPattern.match(message);
    if (!match.hasMatch()) {
        return;
    }
    const QString name = match.captured(2);
    state().unreachable.append(
        match.captured(1) == u"find"_s
            ? translate("QtMessages", "no Qt platform plugin %1 (QT_QPA_PLATFORM)")
                  .arg(quoted(name))
            : describeUnreachable(name));
}

void handleMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    MessageState& s = state();
    const std::lock_guard guard(s.lock);
    // Checked before anything else, so a lost connection is reported as such whatever the message
    // says.
    if (s.connectionFailed && s.connectionFailed()) {
        endWithLine(translate("QtMessages", "display connection lost"));
    }
    if (type == QtFatalMsg) {
        // endWithLine never returns, so at most one of these lines is printed.
        if (!s.unreachable.isEmpty()) {
            endWithLine(translate("QtMessages", "no display: %1").arg(s.unreachable.join(u"; "_s)));
        }
        // Keeps only the first line of a multi-line fatal message.
        endWithLine(u"Qt: "_s + message.section(u'\n', 0, 0));
    }
    // Kept for a later fatal message, which will list every plugin failure noted here.
    notePlatformFailure(message);
    if (s.forwardDiagnostics && s.previous != nullptr) {
        s.previous(type, context, message);
    }
}

}  // namespace

void takeQtMessages(const char* program) {
    MessageState& s = state();
    s.program = program;
    s.forwardDiagnostics = !qEnvironmentVariableIsEmpty("QT_LOGGING_RULES") ||
                           !qEnvironmentVariableIsEmpty("QT_MESSAGE_PATTERN");
    // The handler it replaces is kept so diagnostics can be passed on to it.
    s.previous = qInstallMessageHandler(handleMessage);
}

void watchDisplayConnection(std::function<bool()> connectionFailed) {
    MessageState& s = state();
    const std::lock_guard guard(s.lock);
    s.connectionFailed = std::move(connectionFailed);
}

}  // namespace chartview
