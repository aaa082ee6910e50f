// Listens on the root window of the display for startup-notification messages
// (_NET_STARTUP_INFO_BEGIN and its _NET_STARTUP_INFO continuations, as a
// launcher does) and prints each whole message on a line of its own. It
// prints "listening" once it listens, and ends after the first message or
// after the seconds given (10 by default). Exit status 1 when no message came.

#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <map>
#include <poll.h>
#include <string>

int main(int argc, char** argv)
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return 1;
    const Atom begin = XInternAtom(display, "_NET_STARTUP_INFO_BEGIN", False);
    const Atom more = XInternAtom(display, "_NET_STARTUP_INFO", False);
    XSelectInput(display, DefaultRootWindow(display), PropertyChangeMask);
    XSync(display, False);
    std::printf("listening\n");
    std::fflush(stdout);
    const time_t end = std::time(nullptr) + (argc > 1 ? std::atoi(argv[1]) : 10);
    // Messages under way, by the window that sends them.
    std::map<Window, std::string> partial;
    while (std::time(nullptr) < end) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            const XClientMessageEvent& message = event.xclient;
            if (event.type != ClientMessage || message.format != 8
                || (message.message_type != begin && message.message_type != more))
                continue;
            std::string& text = partial[message.window];
            if (message.message_type == begin)
                text.clear();
            const std::string piece(message.data.b, 20);
            const std::size_t zero = piece.find('\0');
            text += piece.substr(0, zero);
            if (zero != std::string::npos) {
                std::printf("%s\n", text.c_str());
                std::fflush(stdout);
                XCloseDisplay(display);
                return 0;
            }
        }
        pollfd fd{ConnectionNumber(display), POLLIN, 0};
        poll(&fd, 1, 100);
    }
    XCloseDisplay(display);
    return 1;
}
