// The floor for the start-up benchmark: the least a program does on X to show
// one frame in a window of the main window's size, with no toolkit, given
// every trick the program itself uses. It opens the display, creates and maps
// one window on the 24-bit true-colour visual (the default colormap when that
// visual is the default one), fills an image of the window's size with one
// colour, and sends it once when the window is first exposed. The image lives
// in huge pages (2 MB-aligned memory advised MADV_HUGEPAGE), its pages taken
// in one call (MADV_POPULATE_WRITE), as the program's back buffer does; with
// --shm it lives in a MIT-SHM segment and goes with one XShmPutImage, to show
// what the shared-memory put costs. The floor then waits to be closed, so that the frame stays
// on the screen for the timer to see.
//
//   startup_floor WIDTH HEIGHT [--shm]

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/ipc.h>
#include <sys/mman.h>
#include <sys/shm.h>

namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;
// The colour the timer waits for; it must differ from an unpainted window.
constexpr std::uint32_t kFill = 0x336699;

std::uint32_t* HugePageImage(std::size_t bytes)
{
    const std::size_t rounded = (bytes + kHugePage - 1) / kHugePage * kHugePage;
    void* memory = std::aligned_alloc(kHugePage, rounded);
    if (memory) {
        madvise(memory, rounded, MADV_HUGEPAGE);
        madvise(memory, bytes / 4096 * 4096, MADV_POPULATE_WRITE);
    }
    return static_cast<std::uint32_t*>(memory);
}

}

int main(int argc, char** argv)
{
    const int width = argc > 1 ? std::atoi(argv[1]) : 1920;
    const int height = argc > 2 ? std::atoi(argv[2]) : 1080;
    const bool wantShm = argc > 3 && std::strcmp(argv[3], "--shm") == 0;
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
    attributes.colormap = info.visual == DefaultVisual(display, screen)
        ? DefaultColormap(display, screen)
        : XCreateColormap(display, DefaultRootWindow(display), info.visual, AllocNone);
    attributes.event_mask = ExposureMask;
    Window window = XCreateWindow(display, DefaultRootWindow(display), 0, 0, static_cast<unsigned>(width),
        static_cast<unsigned>(height), 0, 24, InputOutput, info.visual, CWBackPixmap | CWBorderPixel | CWColormap | CWEventMask,
        &attributes);
    XStoreName(display, window, "Floor");
    XMapWindow(display, window);

    const std::size_t count = static_cast<std::size_t>(width) * height;
    XShmSegmentInfo segment{};
    XImage* image = nullptr;
    if (wantShm && XShmQueryExtension(display)) {
        image = XShmCreateImage(display, info.visual, 24, ZPixmap, nullptr, &segment, static_cast<unsigned>(width),
            static_cast<unsigned>(height));
        segment.shmid = shmget(IPC_PRIVATE, count * 4, IPC_CREAT | 0600);
        segment.shmaddr = image->data = static_cast<char*>(shmat(segment.shmid, nullptr, 0));
        segment.readOnly = True;
        XShmAttach(display, &segment);
        // Removed now, freed when both sides have detached.
        shmctl(segment.shmid, IPC_RMID, nullptr);
    } else {
        image = XCreateImage(display, info.visual, 24, ZPixmap, 0, reinterpret_cast<char*>(HugePageImage(count * 4)),
            static_cast<unsigned>(width), static_cast<unsigned>(height), 32, width * 4);
    }
    auto* pixels = reinterpret_cast<std::uint32_t*>(image->data);
    for (std::size_t i = 0; i < count; ++i)
        pixels[i] = kFill;
    GC context = XCreateGC(display, window, 0, nullptr);
    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == Expose && event.xexpose.count == 0) {
            if (segment.shmaddr)
                XShmPutImage(display, window, context, image, 0, 0, 0, 0, static_cast<unsigned>(width),
                    static_cast<unsigned>(height), False);
            else
                XPutImage(display, window, context, image, 0, 0, 0, 0, static_cast<unsigned>(width),
                    static_cast<unsigned>(height));
            XFlush(display);
        }
    }
}
