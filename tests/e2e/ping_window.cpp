// Asks a window whether its program answers, as a window manager does with
// _NET_WM_PING, and waits for the answer on the root. Exits 0 when it came
// within the limit, 1 when not. Usage: ping_window WINDOW LIMIT_MS
#include <X11/Xlib.h>

#include <poll.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fputs("usage: ping_window WINDOW LIMIT_MS\n", stderr);
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fputs("ping_window: cannot open the display\n", stderr);
        return 2;
    }
    const Window window = std::strtoul(argv[1], nullptr, 0);
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    const Atom protocols = XInternAtom(display, "WM_PROTOCOLS", False);
    const Atom ping = XInternAtom(display, "_NET_WM_PING", False);
    // A timestamp of our own tells our ping's answer from any other.
    const long stamp = static_cast<long>(std::chrono::steady_clock::now().time_since_epoch().count() & 0x7fffffff);
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = protocols;
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(ping);
    event.xclient.data.l[1] = stamp;
    event.xclient.data.l[2] = static_cast<long>(window);
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
    const auto giveUpAt = std::chrono::steady_clock::now() + std::chrono::milliseconds(std::atoi(argv[2]));
    bool answered = false;
    while (!answered) {
        while (!answered && XPending(display) > 0) {
            XEvent answer;
            XNextEvent(display, &answer);
            answered = answer.type == ClientMessage && answer.xclient.message_type == protocols
                && static_cast<Atom>(answer.xclient.data.l[0]) == ping && answer.xclient.data.l[1] == stamp
                && static_cast<Window>(answer.xclient.data.l[2]) == window;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(giveUpAt - std::chrono::steady_clock::now());
        if (answered || left.count() <= 0)
            break;
        pollfd fd{ConnectionNumber(display), POLLIN, 0};
        poll(&fd, 1, static_cast<int>(left.count()));
    }
    XCloseDisplay(display);
    if (!answered)
        std::fprintf(stderr, "ping_window: no answer from 0x%lx within %s ms\n", window, argv[2]);
    return answered ? 0 : 1;
}
