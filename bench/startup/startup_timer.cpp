// Times programs from exec to their first complete frame, from outside: each
// run forks, execs the program and polls the X server until a rectangle of the
// program's window shows the expected picture, then kills the program and
// reads its peak memory and CPU time from wait4. All programs are watched by
// the same loop with the same matching rule, taking turns, so that their
// ratios to their floor are fair: a subject whose label starts with "floor"
// is the floor of the others on its display.
//
//   startup_timer RUNS SUBJECT...
//
// Each subject is five words: LABEL TITLE X,Y,W,H REFERENCE COMMAND. A
// reference is jpeg:FILE@OX,OY or jpeg:FILE@OX,OYxF (the rectangle shows that
// photograph from OX,OY on, each of its pixels as F × F; where F is a fraction
// such as 1.5, each pixel of the rectangle the average of those under it) or rgb:RRGGBB (the
// rectangle is filled with one colour). A command is a program path followed
// by its arguments, separated by spaces, after any NAME=VALUE words, which go
// into the program's environment; DISPLAY=... also names the X display on
// which its window is watched.

#include "vcl/graphics/JpegImage.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <cmath>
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
    std::string Label;
    std::string Title;
    TRegion Region;
    TExpected Expected;
    std::vector<std::string> Environment;
    std::vector<std::string> Command;
    Display* Screen = nullptr;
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
    double factor = 1;
    if (text.rfind("jpeg:", 0) != 0 || at == std::string::npos
        || std::sscanf(text.c_str() + at + 1, "%d,%dx%lf", &ox, &oy, &factor) < 2 || !(factor >= 1 && factor <= 4))
        throw std::runtime_error("bad reference: " + text);
    std::ifstream file(text.substr(5, at - 5), std::ios::binary);
    if (!file)
        throw std::runtime_error("cannot read " + text.substr(5, at - 5));
    auto data = std::make_shared<std::vector<std::uint8_t>>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    vcl::TJPEGImage photo(data);
    const vcl::TBitmap& bitmap = photo.Bitmap();
    if (ox < 0 || oy < 0 || ox + std::ceil(region.W / factor) > bitmap.Width() || oy + std::ceil(region.H / factor) > bitmap.Height())
        throw std::runtime_error("the rectangle leaves the photograph");
    // The share of photograph pixel i in rectangle pixel u, along one axis.
    auto share = [factor](int i, int u) {
        return std::max(0.0, std::min(i + 1.0, (u + 1) / factor) - std::max(static_cast<double>(i), u / factor)) * factor;
    };
    for (int y = 0; y < region.H; ++y) {
        for (int x = 0; x < region.W; ++x) {
            double sum[3] = {0, 0, 0};
            const int sx = static_cast<int>(x / factor), sy = static_cast<int>(y / factor);
            for (int ty = sy; ty <= sy + 1 && oy + ty < bitmap.Height(); ++ty) {
                for (int tx = sx; tx <= sx + 1 && ox + tx < bitmap.Width(); ++tx) {
                    const double weight = share(tx, x) * share(ty, y);
                    const std::uint32_t p = bitmap.ScanLine(oy + ty)[ox + tx];
                    for (int c = 0; c < 3; ++c)
                        sum[c] += weight * ((p >> (8 * c)) & 0xFF);
                }
            }
            std::uint32_t pixel = 0;
            for (int c = 0; c < 3; ++c)
                pixel |= static_cast<std::uint32_t>(std::lround(sum[c])) << (8 * c);
            expected[static_cast<std::size_t>(y) * region.W + x] = pixel;
        }
    }
    return expected;
}

// Splits a command's words into the leading NAME=VALUE words and the rest.
void SplitCommand(const std::string& text, std::vector<std::string>& environment, std::vector<std::string>& command)
{
    std::istringstream in(text);
    for (std::istream_iterator<std::string> word(in), end; word != end; ++word) {
        if (command.empty() && word->find('=') != std::string::npos)
            environment.push_back(*word);
        else
            command.push_back(*word);
    }
    if (command.empty())
        throw std::runtime_error("no program in: " + text);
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

pid_t Launch(const TSubject& subject)
{
    std::vector<char*> argv;
    for (const std::string& s : subject.Command)
        argv.push_back(const_cast<char*>(s.c_str()));
    argv.push_back(nullptr);
    pid_t pid = fork();
    if (pid == 0) {
        for (const std::string& variable : subject.Environment)
            putenv(const_cast<char*>(variable.c_str()));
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
bool Measure(TSubject& subject, bool keep)
{
    Display* display = subject.Screen;
    const TRegion& region = subject.Region;
    TClock::time_point start = TClock::now();
    pid_t pid = Launch(subject);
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

void Summarise(const TSubject& s)
{
    std::printf("%-8s start-up median %6.1f ms  min %6.1f ms  max %6.1f ms   CPU median %6.1f ms   peak RSS median %5.1f MB\n",
                s.Label.c_str(), Median(s.Milliseconds), *std::min_element(s.Milliseconds.begin(), s.Milliseconds.end()),
                *std::max_element(s.Milliseconds.begin(), s.Milliseconds.end()), Median(s.CpuMilliseconds),
                Median(s.MaxRssKb) / 1024.0);
}

// The display a subject's window shows on: its DISPLAY word, or the timer's own.
Display* ScreenOf(const TSubject& subject, std::vector<std::pair<std::string, Display*>>& open)
{
    std::string name = std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "";
    for (const std::string& variable : subject.Environment) {
        if (variable.rfind("DISPLAY=", 0) == 0)
            name = variable.substr(8);
    }
    for (const auto& [known, display] : open) {
        if (known == name)
            return display;
    }
    Display* display = XOpenDisplay(name.empty() ? nullptr : name.c_str());
    if (!display)
        throw std::runtime_error("cannot open the X display " + name);
    open.emplace_back(name, display);
    return display;
}

bool IsFloor(const TSubject& s) { return s.Label.rfind("floor", 0) == 0; }

// The floor on the subject's display; none for a floor itself.
const TSubject* FloorOf(const TSubject& subject, const std::vector<TSubject>& subjects)
{
    if (IsFloor(subject))
        return nullptr;
    for (const TSubject& s : subjects) {
        if (IsFloor(s) && s.Screen == subject.Screen)
            return &s;
    }
    return nullptr;
}

}

int main(int argc, char** argv)
{
    constexpr int kWords = 5;
    if (argc < 2 + 2 * kWords || (argc - 2) % kWords != 0) {
        std::fprintf(stderr, "usage: %s RUNS SUBJECT..., each LABEL TITLE X,Y,W,H REFERENCE COMMAND\n", argv[0]);
        return 2;
    }
    std::vector<std::pair<std::string, Display*>> displays;
    try {
        int runs = std::max(1, std::atoi(argv[1]));
        std::vector<TSubject> subjects;
        for (int i = 2; i < argc; i += kWords) {
            TSubject s;
            s.Label = argv[i];
            s.Title = argv[i + 1];
            s.Region = ParseRegion(argv[i + 2]);
            s.Expected = ParseReference(argv[i + 3], s.Region);
            SplitCommand(argv[i + 4], s.Environment, s.Command);
            subjects.push_back(std::move(s));
        }
        XSetErrorHandler(OnXError);
        for (TSubject& s : subjects)
            s.Screen = ScreenOf(s, displays);
        // The first run of each warms the file cache and the font caches and is not counted.
        for (int i = 0; i <= runs; ++i)
            for (TSubject& s : subjects)
                if (!Measure(s, i > 0))
                    throw std::runtime_error("no frame from " + s.Label);
        std::printf("%d runs each, taking turns\n", runs);
        for (const TSubject& s : subjects)
            Summarise(s);
        for (const TSubject& s : subjects) {
            const TSubject* floor = FloorOf(s, subjects);
            if (floor)
                std::printf("%s to %s: start-up ratio (medians) %.2f, peak memory ratio (medians) %.2f\n", s.Label.c_str(),
                            floor->Label.c_str(), Median(s.Milliseconds) / Median(floor->Milliseconds),
                            Median(s.MaxRssKb) / Median(floor->MaxRssKb));
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "startup_timer: %s\n", e.what());
        return 1;
    }
    for (const auto& entry : displays)
        XCloseDisplay(entry.second);
    return 0;
}
