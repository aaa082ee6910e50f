// A clipboard manager that never answers: owns CLIPBOARD_MANAGER, says
// "ready" on standard output, and passes over every request it is sent
// until it is ended. Usage: silent_clipboard_manager
#include <X11/Xlib.h>

#include <csignal>
#include <cstdio>

int main()
{
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fputs("silent_clipboard_manager: cannot open the display\n", stderr);
        return 1;
    }
    const Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    const Atom manager = XInternAtom(display, "CLIPBOARD_MANAGER", False);
    XSetSelectionOwner(display, manager, window, CurrentTime);
    if (XGetSelectionOwner(display, manager) != window) {
        std::fputs("silent_clipboard_manager: another manager owns the selection\n", stderr);
        return 1;
    }
    std::puts("ready");
    std::fflush(stdout);
    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
    }
}
