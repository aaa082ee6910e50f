#pragma once

#include <X11/Xlib.h>

#include <string>

namespace vcl::backend {

// Startup notification (freedesktop.org): a launcher that starts the program
// with DESKTOP_STARTUP_ID in its environment shows it as starting (a busy
// cursor, a task-bar entry) until the program says its first window is on the
// screen. The id is taken out of the environment when the display opens, so
// that programs started from this one do not end a launch that is not theirs;
// the first managed window carries it in _NET_STARTUP_ID, which window
// managers match with the launch, and once that window is shown a "remove"
// message on the root ends the launch. Without an id it does nothing.
class TX11StartupNotification {
public:
    TX11StartupNotification();

    // Called for every managed window made; the first one carries the id.
    void Tag(Display* display, Window window);
    // Called when a window has been shown; the first call ends the launch.
    void Complete(Display* display, Window root, Window window);

private:
    std::string FId;
    bool FTagged = false;
};

}
