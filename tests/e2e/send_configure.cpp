// Sends a window the configure event any client may send it (XSendEvent), of
// the position and size given, COUNT times (once when not given). Usage:
// send_configure WINDOW X Y WIDTH HEIGHT [COUNT]
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc != 6 && argc != 7) {
        std::fputs("usage: send_configure WINDOW X Y WIDTH HEIGHT [COUNT]\n", stderr);
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fputs("send_configure: cannot open the display\n", stderr);
        return 1;
    }
    const Window window = std::strtoul(argv[1], nullptr, 0);
    XEvent event{};
    event.xconfigure.type = ConfigureNotify;
    event.xconfigure.event = window;
    event.xconfigure.window = window;
    event.xconfigure.x = std::atoi(argv[2]);
    event.xconfigure.y = std::atoi(argv[3]);
    event.xconfigure.width = std::atoi(argv[4]);
    event.xconfigure.height = std::atoi(argv[5]);
    const int count = argc == 7 ? std::atoi(argv[6]) : 1;
    Status sent = 1;
    for (int i = 0; i < count && sent; ++i)
        sent = XSendEvent(display, window, False, StructureNotifyMask, &event);
    XSync(display, False);
    XCloseDisplay(display);
    return sent ? 0 : 1;
}
