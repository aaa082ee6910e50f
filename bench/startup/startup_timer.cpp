// Times two programs from exec to their first complete frame, from outside:
// each run forks, execs the program and polls the X server until a rectangle
// of the program's window shows the expected picture, then kills the program
// and reads its peak memory and CPU time from wait4. Both programs are watched
// by the same loop with the same rectangle and the same matching rule, taking
// turns, so that their ratio is fair.
//
//   startup_timer RUNS X,Y,W,H  OURS_TITLE OURS_REFERENCE OURS_COMMAND
//                               FLOOR_TITLE FLOOR_REFERENCE FLOOR_COMMAND
//
// A reference is jpeg:FILE@OX,OY (the rectangle shows that photograph from
// OX,OY on) or rgb:RRGGBB (the rectangle is filled with one colour). A command
// is a program path followed by its arguments, separated by spaces.

#include "vcl/graphics/JpegImage.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using TClock = std::chrono::steady_clock;

struct TRegion {
    int X = 0, Y = 0, W = 0, H = 0;
};

// What the rectangle must show, as 0xRRGGBB per pixel, row by row.
using TExpected = std::vector<std::uint32_t>;

struct TSubject {
    std::string Title;
    TExpected Expected;
    std::vector<std::string> Command;
    std::vector<double> Milliseconds;
    std::vector<long> MaxRssKb;
    std::vector<double> CpuMilliseconds;
};

// A pixel counts as shown when each channel is within this of the reference,
// and the frame as complete when this share of the pixels is shown: the main
// window draws its circles over the photograph, and JPEG decoders may round
// differently.
constexpr int kChannelTolerance = 8;
constexpr double kShownShare = 0.95;
constexpr auto kPollInterval = std::chrono::milliseconds(1);
constexpr auto kGiveUp = std::chrono::seconds(30);

bool GXError = false;

int OnXError(Display*, XErrorEvent*)
{
    // XGetImage fails while a window is being mapped or torn down; the next poll retries.
    GXError = true;
    return 0;
}

TRegion ParseRegion(const std::string& text)
{
    TRegion r;
    if (std::sscanf(text.c_str(), "%d,%d,%d,%d", &r.X, &r.Y, &r.W, &r.H) != 4 || r.W <= 0 || r.H <= 0)
        throw std::runtime_error("bad rectangle: " + text);
    return r;
}

TExpected ParseReference(const std::string& text, const TRegion& region)
{
    TExpected expected(static_cast<std::size_t>(region.W) * region.H);
    if (text.rfind("rgb:", 0) == 0) {
        std::fill(expected.begin(), expected.end(), static_cast<std::uint32_t>(std::stoul(text.substr(4), nullptr, 16)));
        return expected;
    }
    std::size_t at = text.rfind('@');
    int ox = 0, oy = 0;
    if (text.rfind("jpeg:", 0) != 0 || at == std::string::npos || std::sscanf(text.c_str() + at + 1, "%d,%d", &ox, &oy) != 2)
        throw std::runtime_error("bad reference: " + text);
    std::ifstream file(text.substr(5, at - 5), std::ios::binary);
    if (!file)
        throw std::runtime_error("cannot read " + text.substr(5, at - 5));
    auto data = std::make_shared<std::vector<std::uint8_t>>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    vcl::TJPEGImage photo(data);
    const vcl::TBitmap& bitmap = photo.Bitmap();
    if (ox < 0 || oy < 0 || ox + region.W > bitmap.Width() || oy + region.H > bitmap.Height())
        throw std::runtime_error("the rectangle leaves the photograph");
    for (int y = 0; y < region.H; ++y)
        for (int x = 0; x < region.W; ++x)
            expected[static_cast<std::size_t>(y) * region.W + x] = bitmap.ScanLine(oy + y)[ox + x] & 0xFFFFFF;
    return expected;
}

std::vector<std::string> SplitCommand(const std::string& text)
{
    std::istringstream in(text);
    return {std::istream_iterator<std::string>(in), std::istream_iterator<std::string>()};
}

// Top-level windows are children of the root without a window manager and
// grandchildren with a reparenting one.
Window FindWindow(Display* display, Window parent, const std::string& title, int depth)
{
    Window root, parentOut, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, parent, &root, &parentOut, &children, &count))
        return 0;
    Window found = 0;
    for (unsigned i = count; i-- > 0 && !found;) {
        char* name = nullptr;
        if (XFetchName(display, children[i], &name) && name) {
            if (title == name)
                found = children[i];
            XFree(name);
        }
        if (!found && depth > 1)
            found = FindWindow(display, children[i], title, depth - 1);
    }
    if (children)
        XFree(children);
    return found;
}

bool Near(std::uint32_t a, std::uint32_t b)
{
    for (int shift = 0; shift < 24; shift += 8) {
        int d = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
        if (d > kChannelTolerance || d < -kChannelTolerance)
            return false;
    }
    return true;
}

bool ShowsExpected(Display* display, Window window, const TRegion& region, const TExpected& expected)
{
    XWindowAttributes attributes;
    GXError = false;
    if (!XGetWindowAttributes(display, window, &attributes) || GXError || attributes.map_state != IsViewable)
        return false;
    XImage* image = XGetImage(display, window, region.X, region.Y, region.W, region.H, AllPlanes, ZPixmap);
    XSync(display, False);
    if (!image || GXError) {
        if (image)
            XDestroyImage(image);
        return false;
    }
    std::size_t shown = 0;
    for (int y = 0; y < region.H; ++y)
        for (int x = 0; x < region.W; ++x)
            shown += Near(XGetPixel(image, x, y) & 0xFFFFFF, expected[static_cast<std::size_t>(y) * region.W + x]);
    XDestroyImage(image);
    return static_cast<double>(shown) >= kShownShare * static_cast<double>(expected.size());
}

pid_t Launch(const std::vector<std::string>& command)
{
    std::vector<char*> argv;
    for (const std::string& s : command)
        argv.push_back(const_cast<char*>(s.c_str()));
    argv.push_back(nullptr);
    pid_t pid = fork();
    if (pid == 0) {
        int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        execv(argv[0], argv.data());
        _exit(127);
    }
    if (pid < 0)
        throw std::runtime_error("fork failed");
    return pid;
}

// One run: returns false when the program died or never showed its frame.
bool Measure(Display* display, TSubject& subject, const TRegion& region, bool keep)
{
    TClock::time_point start = TClock::now();
    pid_t pid = Launch(subject.Command);
    Window window = 0;
    bool shown = false;
    while (TClock::now() - start < kGiveUp) {
        if (waitpid(pid, nullptr, WNOHANG) == pid)
            return false;
        if (!window)
            window = FindWindow(display, DefaultRootWindow(display), subject.Title, 2);
        if (window && ShowsExpected(display, window, region, subject.Expected)) {
            shown = true;
            break;
        }
        std::this_thread::sleep_for(kPollInterval);
    }
    double ms = std::chrono::duration<double, std::milli>(TClock::now() - start).count();
    kill(pid, SIGKILL);
    rusage usage{};
    wait4(pid, nullptr, 0, &usage);
    // The server destroys the windows of a killed client a little later; the
    // next run must not find this one.
    for (int i = 0; i < 2000 && FindWindow(display, DefaultRootWindow(display), subject.Title, 2); ++i)
        std::this_thread::sleep_for(kPollInterval);
    if (shown && keep) {
        subject.Milliseconds.push_back(ms);
        subject.MaxRssKb.push_back(usage.ru_maxrss);
        subject.CpuMilliseconds.push_back((usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
                                          (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3);
    }
    return shown;
}

template <typename T>
double Median(std::vector<T> values)
{
    std::sort(values.begin(), values.end());
    std::size_t n = values.size();
    return n % 2 ? static_cast<double>(values[n / 2]) : (static_cast<double>(values[n / 2 - 1]) + values[n / 2]) / 2.0;
}

void Summarise(const char* label, const TSubject& s)
{
    std::printf("%-6s start-up median %6.1f ms  min %6.1f ms  max %6.1f ms   CPU median %6.1f ms   peak RSS median %5.1f MB\n",
                label, Median(s.Milliseconds), *std::min_element(s.Milliseconds.begin(), s.Milliseconds.end()),
                *std::max_element(s.Milliseconds.begin(), s.Milliseconds.end()), Median(s.CpuMilliseconds),
                Median(s.MaxRssKb) / 1024.0);
}

}

int main(int argc, char** argv)
{
    if (argc != 9) {
        std::fprintf(stderr, "usage: %s RUNS X,Y,W,H OURS_TITLE OURS_REFERENCE OURS_COMMAND FLOOR_TITLE "
                             "FLOOR_REFERENCE FLOOR_COMMAND\n", argv[0]);
        return 2;
    }
    try {
        int runs = std::max(1, std::atoi(argv[1]));
        TRegion region = ParseRegion(argv[2]);
        TSubject ours{argv[3], ParseReference(argv[4], region), SplitCommand(argv[5]), {}, {}, {}};
        TSubject floor{argv[6], ParseReference(argv[7], region), SplitCommand(argv[8]), {}, {}, {}};
        Display* display = XOpenDisplay(nullptr);
        if (!display)
            throw std::runtime_error("cannot open the X display");
        XSetErrorHandler(OnXError);
        // The first run of each warms the file cache and the font caches and is not counted.
        for (int i = 0; i <= runs; ++i)
            for (TSubject* s : {&ours, &floor})
                if (!Measure(display, *s, region, i > 0))
                    throw std::runtime_error("no frame from " + s->Command[0]);
        XCloseDisplay(display);
        std::printf("%d runs each, taking turns\n", runs);
        Summarise("ours", ours);
        Summarise("floor", floor);
        std::printf("start-up ratio (medians)   %.2f\n", Median(ours.Milliseconds) / Median(floor.Milliseconds));
        std::printf("peak memory ratio (medians) %.2f\n", Median(ours.MaxRssKb) / Median(floor.MaxRssKb));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "startup_timer: %s\n", e.what());
        return 1;
    }
    return 0;
}
