// The floor for the start-up benchmark: the least a program does on X to show
// one frame in a window of the main window's size, with no toolkit, given
// every trick the program itself uses. It opens the display, creates and maps
// one window on the 24-bit true-colour visual (the default colormap when that
// visual is the default one), fills an image of the window's size with one
// colour, and sends it once when the window is first exposed. The image lives
// in huge pages (2 MB-aligned memory advised MADV_HUGEPAGE), its pages taken
// in one call (MADV_POPULATE_WRITE), as the program's back buffer does; with
// --shm it lives in a MIT-SHM segment and goes with one XShmPutImage, to show
// what the shared-memory put costs. The map request is sent before the image is
// made, as the program sends its own. The floor then waits to be closed, so
// that the frame stays on the screen for the timer to see.
//
// Built as startup_photo_floor (MDQ_FLOOR_PHOTO), with --photo it also decodes a
// JPEG file with libjpeg straight into the image at X,Y, each pixel repeated
// SCALE times each way: the least any program showing that photograph does.
// Only that build links libjpeg, so that the plain floor loads no more than it
// uses.
//
//   startup_floor WIDTH HEIGHT [--shm]
//   startup_photo_floor WIDTH HEIGHT --photo FILE X Y SCALE

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#ifdef MDQ_FLOOR_PHOTO
#include <jpeglib.h>
#endif
#include <sys/ipc.h>
#include <sys/mman.h>
#include <sys/shm.h>
#include <vector>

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

#ifdef MDQ_FLOOR_PHOTO
// Decodes the JPEG file straight into the image at left,top, each pixel
// repeated scale times each way (at scale 1 libjpeg writes the image's own
// rows; otherwise one row is decoded and repeated). False when the file
// cannot be read or the photograph does not fit.
bool DecodePhoto(const char* path, std::uint32_t* image, int imageWidth, int imageHeight, int left, int top, int scale)
{
    FILE* file = std::fopen(path, "rb");
    if (!file)
        return false;
    jpeg_decompress_struct info{};
    jpeg_error_mgr error{};
    info.err = jpeg_std_error(&error);
    jpeg_create_decompress(&info);
    jpeg_stdio_src(&info, file);
    jpeg_read_header(&info, TRUE);
    info.out_color_space = JCS_EXT_BGRX;
    jpeg_start_decompress(&info);
    const int width = static_cast<int>(info.output_width);
    const int height = static_cast<int>(info.output_height);
    const bool fits = left >= 0 && top >= 0 && left + width * scale <= imageWidth && top + height * scale <= imageHeight;
    std::vector<std::uint32_t> row(scale == 1 ? 0 : static_cast<std::size_t>(width));
    while (fits && info.output_scanline < info.output_height) {
        const int y = static_cast<int>(info.output_scanline);
        std::uint32_t* target = image + static_cast<std::size_t>(top + y * scale) * imageWidth + left;
        auto* decoded = scale == 1 ? target : row.data();
        auto rowPointer = reinterpret_cast<JSAMPROW>(decoded);
        jpeg_read_scanlines(&info, &rowPointer, 1);
        for (int x = 0; x < width * scale; ++x)
            target[x] = decoded[x / scale] & 0x00FFFFFF;
        for (int copy = 1; copy < scale; ++copy)
            std::memcpy(target + static_cast<std::size_t>(copy) * imageWidth, target, sizeof(std::uint32_t) * width * scale);
    }
    if (fits)
        jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    std::fclose(file);
    return fits;
}
#endif

}

int main(int argc, char** argv)
{
    const int width = argc > 1 ? std::atoi(argv[1]) : 1920;
    const int height = argc > 2 ? std::atoi(argv[2]) : 1080;
    const bool wantShm = argc > 3 && std::strcmp(argv[3], "--shm") == 0;
#ifdef MDQ_FLOOR_PHOTO
    const bool wantPhoto = argc > 7 && std::strcmp(argv[3], "--photo") == 0;
#endif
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
    // Sent now, as the program does, so that the server maps the window while the image is made.
    XFlush(display);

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
#ifdef MDQ_FLOOR_PHOTO
    if (wantPhoto
        && !DecodePhoto(argv[4], pixels, width, height, std::atoi(argv[5]), std::atoi(argv[6]), std::max(1, std::atoi(argv[7])))) {
        std::fprintf(stderr, "floor: cannot show %s\n", argv[4]);
        return 1;
    }
#endif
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
