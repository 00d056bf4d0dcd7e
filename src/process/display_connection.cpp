/*
 * Ties the display watch's lifetime to the message handler's connection check: building the watch
 * installs a check for the platform in use, and destroying it clears the check. The check is
 * picked once, from whichever X11 or Wayland backend is built in and active.
 */
#include "process/display_connection.h"

#include <qpa/qplatformnativeinterface.h>
#include <QGuiApplication>

#include <functional>

#ifdef CHARTVIEW_X11
#include <xcb/xcb.h>
#endif
#ifdef CHARTVIEW_WAYLAND
#include <wayland-client-core.h>
#endif

#include "process/qt_messages.h"

namespace chartview {

namespace {

// The connection's own word on whether it has failed; empty on a platform with no connection
// to watch (offscreen).
std::function<bool()> connectionFailedCheck() {
#ifdef CHARTVIEW_X11
    // Null when the application is not running on xcb, and the code then falls through to the next
    // platform.
    if (const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()) {
        xcb_connection_t* connection = x11->connection();
        return [connection] { return xcb_connection_has_error(connection) != 0; };
    }
#endif
#ifdef CHARTVIEW_WAYLAND
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        auto* display = static_cast<wl_display*>(
            QGuiApplication::platformNativeInterface()->nativeResourceForIntegration(
                QByteArrayLiteral("wl_display")));
        if (display != nullptr) {
            return [display] { return wl_display_get_error(display) != 0; };
        }
    }
#endif
    // An empty function leaves the handler with no check at all, as on offscreen.
    return {};
}

}  // namespace

DisplayConnectionWatch::DisplayConnectionWatch() {
    watchDisplayConnection(connectionFailedCheck());
}

DisplayConnectionWatch::~DisplayConnectionWatch() {
    // Clears the check so that no later message asks a connection that is going away.
    watchDisplayConnection({});
}

}  // namespace chartview
