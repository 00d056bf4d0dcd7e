#include "app/x11_window.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QGuiApplication>

#ifdef CHARTVIEW_X11
#include <xcb/xcb.h>
#endif

#include "setup/load_outcome.h"

namespace chartview {

#ifdef CHARTVIEW_X11

namespace {

// Ends the event loop when the X server reports the window gone: Qt itself would go on
// running with no window at all.
class DestroyWatch : public QAbstractNativeEventFilter {
public:
    DestroyWatch(xcb_window_t window, const char* program) : window_(window), program_(program) {}

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
        if (eventType != "xcb_generic_event_t") {
            return false;
        }
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7f) == XCB_DESTROY_NOTIFY &&
            reinterpret_cast<const xcb_destroy_notify_event_t*>(event)->window == window_) {
            QCoreApplication::exit(
                reportFailure(program_, {ExitStatus::Software, "window destroyed"}));
        }
        return false;
    }

private:
    xcb_window_t window_;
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
    static DestroyWatch watch(id, program);
    QCoreApplication::instance()->installNativeEventFilter(&watch);
}

#else

void prepareX11Window(QWidget&, const char*) {}

#endif

}  // namespace chartview
