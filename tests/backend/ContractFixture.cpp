/*
 * Sets up the backend contract tests: picks the X11 or headless backend from MDQ_BACKEND and pairs
 * it with a user that drives input and reads pixels on that backend. Each window made through
 * Create keeps a back buffer in FBuffers, keyed by its id, and Paint and PaintRect present from
 * it. WaitFor drains events into FLog and repaints exposed windows from those buffers, so anything
 * that needs events for the rest of a case goes through it. SetUp ends by emptying the log, so
 * every case starts with no events.
 */
#include "ContractFixture.h"

#include "vcl/backend/ScaledBackend.h"
#include "vcl/backend/headless/HeadlessBackend.h"
#include "vcl/backend/x11/X11Backend.h"
#include "vcl/core/Keys.h"
#include "vcl/graphics/Bitmap.h"

#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>
#include <unistd.h>
#include <utility>

using namespace vcl;
using namespace vcl::backend;

namespace {

constexpr int kScreenWidth = 1280;
constexpr int kScreenHeight = 1024;

class THeadlessUser final : public TUser {
public:
    // Holds a reference, so the headless backend must outlive this user.
    explicit THeadlessUser(THeadlessBackend& screen) : FScreen(screen) {}

    void MoveTo(TPoint screen) override { FScreen.MoveMouse(screen.X, screen.Y); }
    void Press(int button) override { FScreen.PressMouse(button); }
    void Release(int button) override { FScreen.ReleaseMouse(button); }
    // As a desktop delivers a typing key: down, the text, up.
    void Type(char letter) override
    {
        const unsigned key = static_cast<unsigned>(std::toupper(static_cast<unsigned char>(letter)));
        FScreen.PressKey(key);
        FScreen.TypeText(std::string(1, letter));
        FScreen.ReleaseKey(key);
    }
    void AltChord(char letter) override
    {
        FScreen.TapKey(static_cast<unsigned>(std::toupper(static_cast<unsigned char>(letter))), kmAlt);
    }
    // Time on the headless backend moves only here, so nothing waits in real time.
    void Pause(int ms) override { FScreen.AdvanceClock(ms); }
    std::uint32_t Pixel(TPoint screen) override
    {
        TBitmap shot;
        FScreen.Composite(shot);
        // 0xFFFFFFFF is returned for points off the screen; real pixels are masked to 24 bits and
        // can never equal it.
        if (!TRect{0, 0, shot.Width(), shot.Height()}.Contains(screen))
            return 0xFFFFFFFF;
        return shot.ScanLine(screen.Y)[screen.X] & 0xFFFFFF;
    }

private:
    THeadlessBackend& FScreen;
};

// Input through xdotool (XTEST), pixels through ImageMagick's import of the root window.
class TX11User final : public TUser {
public:
    void MoveTo(TPoint screen) override { Run("mousemove " + std::to_string(screen.X) + " " + std::to_string(screen.Y)); }
    void Press(int button) override { Run("mousedown " + XButton(button)); }
    void Release(int button) override { Run("mouseup " + XButton(button)); }
    // One command, so that the clicks of a double click come as quickly as a person's.
    void Click(TPoint screen, int button) override
    {
        Run("mousemove " + std::to_string(screen.X) + " " + std::to_string(screen.Y) + " click " + XButton(button));
    }
    void Type(char letter) override { Run(std::string("key ") + letter); }
    void AltChord(char letter) override { Run(std::string("key alt+") + letter); }
    void Pause(int ms) override { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }
    std::uint32_t Pixel(TPoint screen) override
    {
        // The process id keeps concurrent test runs from sharing a file.
        const std::string path = "/tmp/backend_contract_" + std::to_string(getpid()) + ".ppm";
        if (std::system(("import -window root -depth 8 " + path).c_str()) != 0)
            return 0xFFFFFFFF;
        std::ifstream in(path, std::ios::binary);
        std::string magic;
        int width = 0;
        int height = 0;
        int maxValue = 0;
        in >> magic >> width >> height >> maxValue;
        // Skips the single whitespace byte after the header's maximum value, so the stream sits on
        // the first pixel.
        in.get();
        if (magic != "P6" || maxValue != 255 || !TRect{0, 0, width, height}.Contains(screen))
            return 0xFFFFFFFF;
        // Seeks from the first pixel, three bytes per pixel, with the product computed in long:
        // (10,2) on a 1280-wide screen is (2*1280+10)*3 = 7710 bytes.
        in.seekg(static_cast<std::streamoff>((static_cast<long>(screen.Y) * width + screen.X) * 3), std::ios::cur);
        unsigned char rgb[3] = {};
        in.read(reinterpret_cast<char*>(rgb), 3);
        std::remove(path.c_str());
        return (std::uint32_t(rgb[0]) << 16) | (std::uint32_t(rgb[1]) << 8) | rgb[2];
    }

private:
    // Maps button 1 to X button 3 and 2 to 2; every other value, 0 included, becomes X button 1.
    static std::string XButton(int button) { return button == 1 ? "3" : button == 2 ? "2" : "1"; }
    static void Run(const std::string& arguments)
    {
        // A failing command records a test failure but lets the case go on.
        if (std::system(("xdotool " + arguments).c_str()) != 0)
            ADD_FAILURE() << "xdotool " << arguments << " failed";
    }
};

void Fill(TBitmap& bitmap, int width, int height, std::uint32_t colour)
{
    // Resizes first, then writes every pixel, so the whole bitmap holds the one colour.
    bitmap.SetSize(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            bitmap.ScanLine(y)[x] = colour;
    }
}

}

// The default is three separate steps; TX11User overrides it to send one command.
void TUser::Click(TPoint screen, int button)
{
    MoveTo(screen);
    Press(button);
    Release(button);
}

void BackendContract::SetUp()
{
    const char* which = std::getenv("MDQ_BACKEND");
    if (which && std::string(which) == "x11") {
        std::string error;
        FBackend = CreateX11Backend(error);
        if (!FBackend)
            GTEST_SKIP() << "no X display: " << error;
        FUser = std::make_unique<TX11User>();
        // A sizeable frame with a top edge means a window manager draws frames on this display.
        FHasFrames = FBackend->FrameExtents(TFrameKind::Sizeable).Top > 0;
    } else {
        auto screen = std::make_unique<THeadlessBackend>(kScreenWidth, kScreenHeight);
        FUser = std::make_unique<THeadlessUser>(*screen);
        FBackend = std::move(screen);
        FHasFrames = true;
        FVirtualClock = true;
    }
    // The pointer starts away from every window a case makes.
    User().MoveTo({1250, 1000});
    // Drains whatever the initial pointer move produced, and TakeLog then discards it.
    Settle();
    TakeLog();
}

TBackend& BackendContract::WrapInScale(int scale)
{
    // B() returns the wrapper from here on; later calls go through the scale.
    FBackend = WithScale(std::move(FBackend), TScale::Whole(scale));
    return *FBackend;
}

WindowId BackendContract::Create(TFrameKind frame, bool stayOnTop, TRect client, std::uint32_t colour, WindowId owner)
{
    TWindowSpec spec;
    spec.Frame = frame;
    spec.StayOnTop = stayOnTop;
    spec.Title = "contract";
    spec.ClientRect = client;
    spec.Owner = owner;
    const WindowId id = B().CreateWindow(spec);
    const TScale scale = B().Scale();
    // The buffer is sized through the backend's scale, not taken straight from the client size.
    Fill(FBuffers[id], scale.Edge(client.Width()), scale.Edge(client.Height()), colour);
    return id;
}

void BackendContract::Paint(WindowId id)
{
    // Only the client size is used, and the rectangle is client-relative at 0,0.
    const TRect r = B().ClientRect(id);
    B().Present(id, FBuffers[id], {TRect{0, 0, r.Width(), r.Height()}});
}

void BackendContract::PaintRect(WindowId id, const TRect& rect, std::uint32_t colour)
{
    TBitmap& buffer = FBuffers[id];
    TBitmap source;
    // The source is the colour everywhere, so any pixel the backend copies outside rect would show
    // up as a change.
    Fill(source, buffer.Width(), buffer.Height(), colour);
    // The back buffer gets the same fill, so a later full Paint shows the same picture.
    for (int y = rect.Top; y < rect.Bottom; ++y) {
        for (int x = rect.Left; x < rect.Right; ++x)
            buffer.ScanLine(y)[x] = colour;
    }
    B().Present(id, source, {rect});
}

void BackendContract::ShowAll(const std::vector<WindowId>& ids, bool activateFirst)
{
    for (std::size_t i = 0; i < ids.size(); ++i)
        B().Show(ids[i], activateFirst && i == 0);
    for (WindowId id : ids)
        Paint(id);
    Settle();
}

bool BackendContract::WaitFor(const std::function<bool(const TEvent&)>& found, int limitMs)
{
    // The deadline is on the backend's clock, which is virtual for headless.
    const std::int64_t giveUp = B().NowMs() + limitMs;
    while (B().NowMs() < giveUp) {
        TEvent event;
        while (B().PollEvent(event)) {
            FLog.push_back(event);
            if (event.Type == TEventType::Exposed)
                Paint(event.Window);
            if (found(event))
                return true;
        }
        // Waits up to 50 ms for more events before checking the deadline again.
        B().WaitEvent(50);
    }
    return false;
}

void BackendContract::Settle()
{
    // The predicate never matches, so the full 400 ms pass and everything that arrives goes into
    // the log.
    WaitFor([](const TEvent&) { return false; }, 400);
}

// Hands over the log and leaves FLog empty.
std::vector<TEvent> BackendContract::TakeLog() { return std::exchange(FLog, {}); }

bool Has(const std::vector<TEvent>& log, const std::function<bool(const TEvent&)>& match)
{
    return IndexOf(log, match) >= 0;
}

int IndexOf(const std::vector<TEvent>& log, const std::function<bool(const TEvent&)>& match)
{
    // Returns the first match, or -1 when no event matches or the log is empty.
    for (std::size_t i = 0; i < log.size(); ++i) {
        if (match(log[i]))
            return static_cast<int>(i);
    }
    return -1;
}

std::string Describe(const std::vector<TEvent>& log)
{
    // Indexed by the numeric value of the event type, so the order must follow TEventType.
    static const char* const names[] = {"None", "MouseMove", "MouseDown", "MouseUp", "MouseWheel", "KeyDown", "KeyUp",
        "Text", "CloseRequest", "Activated", "Deactivated", "Moved", "Resized", "Exposed", "Quit"};
    std::ostringstream out;
    for (const TEvent& e : log) {
        out << names[static_cast<int>(e.Type)] << " window " << e.Window << " pos " << e.Pos.X << "," << e.Pos.Y
            << " screen " << e.ScreenPos.X << "," << e.ScreenPos.Y << " clicks " << e.Clicks << " key " << e.Key
            << " text '" << e.Text << "'\n";
    }
    return out.str();
}
