#include "app/x11_window.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QWindow>

#ifdef CHARTVIEW_X11
#include <xcb/xcb.h>
#endif

#include "process/process_failure.h"
#include "translation/user_language.h"

namespace chartview {

#ifdef CHARTVIEW_X11

namespace {

// Whether Qt still holds `id` as the live native window of `window`. Qt destroys the native
// window itself when the window is closed, and the server's notice of that may arrive while
// the event loop still runs (a tooltip keeps it going); only a window Qt still holds was
// destroyed by someone else.
bool holdsNativeWindow(const QPointer<QWidget>& window, xcb_window_t id) {
    const QWindow* handle = window ? window->windowHandle() : nullptr;
    return handle != nullptr && handle->handle() != nullptr &&
           static_cast<xcb_window_t>(window->internalWinId()) == id;
}

// Ends the event loop when another client destroys the window: Qt itself would go on running
// with no window at all.
class DestroyWatch : public QAbstractNativeEventFilter {
public:
    DestroyWatch(QWidget& window, xcb_window_t id, const char* program)
        : window_(&window), id_(id), program_(program) {}

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
        if (eventType != "xcb_generic_event_t") {
            return false;
        }
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7f) == XCB_DESTROY_NOTIFY &&
            reinterpret_cast<const xcb_destroy_notify_event_t*>(event)->window == id_ &&
            holdsNativeWindow(window_, id_)) {
            QCoreApplication::exit(reportFailure(
                program_,
                {ExitStatus::Software, translate("X11Window", "window destroyed").toStdString()}));
        }
        return false;
    }

private:
    QPointer<QWidget> window_;
    xcb_window_t id_;
    const char* program_;
};

}  // namespace

void prepareX11Window(QWidget& window, const char* program) {
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr) {
        return;
    }
    // Qt names the class after the program name, which is kept empty for the caption's sake.
    static constexpr char kInstanceAndClass[] = "chartview\0chartview";
    const auto id = static_cast<xcb_window_t>(window.winId());
    xcb_change_property(x11->connection(), XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_CLASS,
                        XCB_ATOM_STRING, 8, sizeof kInstanceAndClass, kInstanceAndClass);
    static DestroyWatch watch(window, id, program);
    QCoreApplication::instance()->installNativeEventFilter(&watch);
}

#else

void prepareX11Window(QWidget&, const char*) {}

#endif

}  // namespace chartview
