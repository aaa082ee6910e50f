// The floor for the start-up benchmark: the least a program does on X to show
// one frame in a window of the main window's size, with no toolkit. It opens
// the display, creates and maps one window, fills a client-side image of the
// window's size with one colour, sends it with one XPutImage when the window
// is exposed, and then waits to be closed, so that the frame stays on the
// screen for the timer to see.

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int argc, char** argv)
{
    const int width = argc > 1 ? std::atoi(argv[1]) : 1920;
    const int height = argc > 2 ? std::atoi(argv[2]) : 1080;
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "floor: cannot open the X display\n");
        return 1;
    }
    const int screen = DefaultScreen(display);
    XVisualInfo info{};
    if (!XMatchVisualInfo(display, screen, 24, TrueColor, &info)) {
        std::fprintf(stderr, "floor: no 24-bit true-colour visual\n");
        return 1;
    }
    XSetWindowAttributes attributes{};
    attributes.background_pixmap = None;
    attributes.border_pixel = 0;
    attributes.colormap = XCreateColormap(display, DefaultRootWindow(display), info.visual, AllocNone);
    attributes.event_mask = ExposureMask;
    Window window = XCreateWindow(display, DefaultRootWindow(display), 0, 0, static_cast<unsigned>(width),
        static_cast<unsigned>(height), 0, 24, InputOutput, info.visual, CWBackPixmap | CWBorderPixel | CWColormap | CWEventMask,
        &attributes);
    XStoreName(display, window, "Floor");
    XMapWindow(display, window);

    // The colour the timer waits for; it must differ from an unpainted window.
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height, 0x336699);
    XImage* image = XCreateImage(display, info.visual, 24, ZPixmap, 0, reinterpret_cast<char*>(pixels.data()),
        static_cast<unsigned>(width), static_cast<unsigned>(height), 32, width * 4);
    GC context = XCreateGC(display, window, 0, nullptr);
    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == Expose && event.xexpose.count == 0) {
            XPutImage(display, window, context, image, 0, 0, 0, 0, static_cast<unsigned>(width), static_cast<unsigned>(height));
            XFlush(display);
        }
    }
}
