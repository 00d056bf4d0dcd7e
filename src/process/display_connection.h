#pragma once

namespace chartview {

// While it lives, a failed connection to the display server (X11 or Wayland) ends the run
// with status 70 and one line "`program`: display connection lost". Qt reports such a
// failure in a message and then ends the process itself with status 1; the watch asks the
// connection's own error state at each message, whatever its wording. Make it once Qt has
// connected; it must go before the application does, as the connection goes with it.
class DisplayConnectionWatch {
public:
    DisplayConnectionWatch();
    ~DisplayConnectionWatch();

    DisplayConnectionWatch(const DisplayConnectionWatch&) = delete;
    DisplayConnectionWatch& operator=(const DisplayConnectionWatch&) = delete;
};

}  // namespace chartview
