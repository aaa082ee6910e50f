// Check of the X11 backend on a real X display, with or without a window
// manager: places windows, presents colours, drives pointer and keyboard with
// xdotool and reads the screen back with ImageMagick's import. CTest runs it
// through backend_check.sh in a private Xvfb, bare and under openbox; by hand:
//   Xvfb :99 -screen 0 1280x1024x24 -noreset &
//   DISPLAY=:99 ./x11_backend_check            (and again with openbox running)
// Exit status 0 when every check passed, 1 otherwise, 77 without a display.

#include "SelfCheck.h"
#include "vcl/graphics/Bitmap.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

using namespace vcl;
using namespace vcl::backend;

namespace {

// A failed command only prints a note; the check that depends on it then fails, or passes, on what
// the screen and the event log show.
void Run(const std::string& command)
{
    if (std::system(command.c_str()) != 0)
        std::printf("note: '%s' failed\n", command.c_str());
}

// The colour of one screen pixel as 0xRRGGBB, read from a fresh screenshot.
std::uint32_t ScreenPixel(int x, int y)
{
    // Every call takes a new screenshot of the whole root window into this one file, so each pixel
    // read costs a full capture.
    const char* path = "/tmp/x11_backend_check.ppm";
    Run(std::string("import -window root -depth 8 ") + path);
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int width = 0;
    int height = 0;
    int maxValue = 0;
    in >> magic >> width >> height >> maxValue;
    // Skips the single whitespace byte between the header's maximum value and the binary pixels;
    // without it every offset would be one byte short.
    in.get();
    // 0xFFFFFFFF has its top byte set, so it is never equal to any 0xRRGGBB colour compared
    // against below.
    if (magic != "P6" || maxValue != 255 || x < 0 || y < 0 || x >= width || y >= height)
        return 0xFFFFFFFF;
    // Three bytes a pixel, row by row: on a 1280-wide screen, pixel (420, 340) lies (340 * 1280 +
    // 420) * 3 = 1306860 bytes after the header.
    in.seekg(static_cast<std::streamoff>((static_cast<long>(y) * width + x) * 3), std::ios::cur);
    unsigned char rgb[3] = {};
    in.read(reinterpret_cast<char*>(rgb), 3);
    return (std::uint32_t(rgb[0]) << 16) | (std::uint32_t(rgb[1]) << 8) | rgb[2];
}

// Keeps each window's fill colour so that Exposed events can be answered by a repaint, and logs
// every event it takes so that checks can look at the order of what arrived.
class TDriver {
public:
    explicit TDriver(TBackend& backend) : FBackend(backend) {}

    // Creates the window without showing it; the colour is kept under the id the backend gives.
    WindowId Create(TFrameKind frame, bool stayOnTop, TRect client, std::uint32_t colour)
    {
        TWindowSpec spec;
        spec.Frame = frame;
        spec.StayOnTop = stayOnTop;
        spec.Title = "check";
        spec.ClientRect = client;
        WindowId id = FBackend.CreateWindow(spec);
        FColours[id] = colour;
        return id;
    }

    // A window not made by Create has no entry, so operator[] adds one of 0 and it is painted
    // black.
    void Paint(WindowId id)
    {
        TRect r = FBackend.ClientRect(id);
        TBitmap bitmap(r.Width(), r.Height());
        for (int y = 0; y < r.Height(); ++y) {
            for (int x = 0; x < r.Width(); ++x)
                bitmap.ScanLine(y)[x] = FColours[id];
        }
        FBackend.Present(id, bitmap, {TRect{0, 0, r.Width(), r.Height()}});
    }

    // Takes events (repainting exposed windows) until one satisfies found or
    // a generous limit passes; the limit only keeps a broken run from hanging.
    bool WaitFor(const std::function<bool(const TEvent&)>& found)
    {
        // 3000 ms in all; a WaitFor that runs out returns false, and the checks after it then fail
        // on the log.
        const std::int64_t giveUp = FBackend.NowMs() + 3000;
        while (FBackend.NowMs() < giveUp) {
            TEvent event;
            // Drains every pending event before sleeping, so a burst is logged in one pass;
            // WaitEvent then waits up to 50 ms for more.
            while (FBackend.PollEvent(event)) {
                FLog.push_back(event);
                if (event.Type == TEventType::Exposed)
                    Paint(event.Window);
                if (found(event))
                    return true;
            }
            FBackend.WaitEvent(50);
        }
        return false;
    }

    // Takes whatever arrives within a short while.
    void Settle()
    {
        const std::int64_t until = FBackend.NowMs() + 400;
        // found is asked only when an event arrives, so this ends at the first event after 400 ms,
        // or at the 3000 ms limit when none comes.
        WaitFor([&](const TEvent&) { return FBackend.NowMs() >= until; });
    }

    // Hands the log over and leaves it empty, so each step's checks see only the events since the
    // last TakeLog.
    std::vector<TEvent> TakeLog() { return std::exchange(FLog, {}); }

private:
    TBackend& FBackend;
    std::map<WindowId, std::uint32_t> FColours;
    std::vector<TEvent> FLog;
};

bool Has(const std::vector<TEvent>& log, const std::function<bool(const TEvent&)>& match)
{
    for (const TEvent& e : log) {
        if (match(e))
            return true;
    }
    return false;
}

// The position of the first matching event, or -1; the checks compare positions to tell which
// event came first.
int IndexOf(const std::vector<TEvent>& log, const std::function<bool(const TEvent&)>& match)
{
    for (std::size_t i = 0; i < log.size(); ++i) {
        if (match(log[i]))
            return static_cast<int>(i);
    }
    return -1;
}

// Two numbers as xdotool takes them after mousemove.
std::string Point(int x, int y) { return std::to_string(x) + " " + std::to_string(y); }

}

int main()
{
    std::unique_ptr<TBackend> backend = OpenX11Backend();
    TBackend& b = *backend;
    TDriver d(b);
    // Extents of framed kinds are only printed, since they depend on the window manager; only the
    // frameless kinds are checked.
    const TFrameExtents single = b.FrameExtents(TFrameKind::Single);
    const TFrameExtents sizeable = b.FrameExtents(TFrameKind::Sizeable);
    std::printf("frame extents: single %d %d %d %d, sizeable %d %d %d %d\n", single.Left, single.Top, single.Right,
                single.Bottom, sizeable.Left, sizeable.Top, sizeable.Right, sizeable.Bottom);
    Check(b.FrameExtents(TFrameKind::None).Top == 0 && b.FrameExtents(TFrameKind::PopupMenu).Top == 0,
          "frameless kinds have no frame");

    // Bounds takes left, top, width and height: B (480..680, 140..290) overlaps C (400..650,
    // 200..360), so (520, 250) is in both, while (420, 340) is in C alone.
    const TRect rectA = Bounds(100, 100, 320, 200);
    const TRect rectB = Bounds(480, 140, 200, 150);
    const TRect rectC = Bounds(400, 200, 250, 160);
    // The popup is created now but shown only in the popup step.
    WindowId a = d.Create(TFrameKind::Sizeable, false, rectA, 0xFF0000);
    WindowId tool = d.Create(TFrameKind::ToolWindow, true, rectB, 0x00FF00);
    WindowId c = d.Create(TFrameKind::Single, false, rectC, 0x0000FF);
    WindowId popup = d.Create(TFrameKind::PopupMenu, false, Bounds(150, 150, 100, 120), 0xFF00FF);
    // Only A is shown with activation, so A must stay the active window while the other two
    // appear.
    b.Show(a, true);
    b.Show(tool, false);
    b.Show(c, false);
    for (WindowId id : {a, tool, c})
        d.Paint(id);
    d.Settle();
    std::vector<TEvent> log = d.TakeLog();

    Check(b.ClientRect(a) == rectA && b.ClientRect(c) == rectC, "client rectangles are where they were asked to be");
    // (99, 110) is one pixel left of A's client area, in its frame or the background, and must not
    // be red.
    Check(ScreenPixel(rectA.Left, rectA.Top) == 0xFF0000 && ScreenPixel(rectA.Left - 1, rectA.Top + 10) != 0xFF0000,
          "the client area starts exactly at its rectangle");
    Check(ScreenPixel(520, 250) == 0x00FF00, "the stay-on-top window is above a window shown after it");
    Check(b.ActiveWindow() == a && !Has(log, [](const TEvent& e) { return e.Type == TEventType::Activated; }),
          "showing without activation leaves the active window alone");

    // A click into the part of C that nothing covers.
    Run("xdotool mousemove " + Point(420, 340) + " click 1");
    d.WaitFor([&](const TEvent& e) { return e.Type == TEventType::MouseUp && e.Window == c; });
    log = d.TakeLog();
    int activated = IndexOf(log, [&](const TEvent& e) { return e.Type == TEventType::Activated && e.Window == c; });
    int down = IndexOf(log, [&](const TEvent& e) { return e.Type == TEventType::MouseDown && e.Window == c; });
    // down > activated also makes down at least 0, so the MouseDown came and came after the
    // activation.
    Check(activated >= 0 && log[static_cast<std::size_t>(activated)].ByClick && down > activated,
          "a click activates an inactive window, by click, before its MouseDown");
    // (420, 340) on screen minus C's corner (400, 200) gives the window position (20, 140).
    Check(down >= 0 && log[static_cast<std::size_t>(down)].Pos == TPoint{20, 140}
              && log[static_cast<std::size_t>(down)].ScreenPos == TPoint{420, 340},
          "MouseDown carries window and screen positions");
    Check(b.ActiveWindow() == c, "the clicked window is the active one");
    Check(ScreenPixel(520, 250) == 0x00FF00, "the stay-on-top window stays above the clicked window");

    // The popup spans (150..250, 150..270) over A, so the click at (160, 160) lands on it.
    b.Show(popup, false);
    d.Paint(popup);
    d.Settle();
    Run("xdotool mousemove " + Point(160, 160) + " click 1");
    Run("xdotool key x");
    d.WaitFor([&](const TEvent& e) { return e.Type == TEventType::Text; });
    d.Settle();
    log = d.TakeLog();
    Check(Has(log, [&](const TEvent& e) { return e.Type == TEventType::MouseDown && e.Window == popup; }),
          "the popup gets its clicks");
    Check(b.ActiveWindow() == c && !Has(log, [](const TEvent& e) { return e.Type == TEventType::Activated; }),
          "the popup never becomes active");
    Check(Has(log, [&](const TEvent& e) { return e.Type == TEventType::Text && e.Window == c && e.Text == "x"; }),
          "typing while the popup is open goes to the active window");
    b.Hide(popup);

    Run("xdotool key alt+s");
    // The key is the uppercase 'S' whatever the case of the key pressed.
    d.WaitFor([&](const TEvent& e) { return e.Type == TEventType::KeyUp && e.Key == 'S'; });
    d.Settle();
    log = d.TakeLog();
    Check(Has(log, [](const TEvent& e) { return e.Type == TEventType::KeyDown && e.Key == VK_MENU; })
              && Has(log, [](const TEvent& e) {
                     return e.Type == TEventType::KeyDown && e.Key == 'S' && (e.Modifiers & kmAlt);
                 }),
          "Alt+S arrives as VK_MENU then 'S' with Alt");
    Check(!Has(log, [](const TEvent& e) { return e.Type == TEventType::Text; }), "Alt+S types nothing");

    // Pressed in C, released where none of our windows is.
    Run("xdotool mousemove " + Point(420, 340) + " mousedown 1");
    d.WaitFor([&](const TEvent& e) { return e.Type == TEventType::MouseDown; });
    Run("xdotool mousemove " + Point(1000, 900) + " mouseup 1");
    d.WaitFor([&](const TEvent& e) { return e.Type == TEventType::MouseUp; });
    d.Settle();
    log = d.TakeLog();
    int up = IndexOf(log, [](const TEvent& e) { return e.Type == TEventType::MouseUp; });
    Check(up >= 0 && log[static_cast<std::size_t>(up)].Window == c
              && log[static_cast<std::size_t>(up)].ScreenPos == TPoint{1000, 900},
          "a release outside our windows reaches the window that saw the press");
    Check(Has(log, [](const TEvent& e) { return e.Type == TEventType::MouseMove && e.Window == NoWindow; }),
          "leaving all windows is reported as a move to no window");
    // The pointer jumps from (20, 140) out of C, so a move to x 249 or y 159, C's last column or
    // row, would be one made up on the way out.
    Check(!Has(log,
               [&](const TEvent& e) {
                   return e.Type == TEventType::MouseMove && e.Window != NoWindow
                       && (e.Pos.X == rectC.Width() - 1 || e.Pos.Y == rectC.Height() - 1);
               }),
          "no move to the window's edge the pointer never visited");
    Check(b.CursorPos() == TPoint{1000, 900}, "the cursor position is right outside our windows");

    // A drag out of a window, back in and out again: the release still
    // comes, and the next press is not taken for a button still down.
    Run("xdotool mousemove " + Point(300, 150) + " mousedown 1");
    d.WaitFor([&](const TEvent& e) { return e.Type == TEventType::MouseDown; });
    Run("xdotool mousemove " + Point(1000, 900) + " sleep 0.1 mousemove " + Point(310, 160) + " sleep 0.1 mousemove "
        + Point(1100, 950) + " mouseup 1");
    d.WaitFor([&](const TEvent& e) { return e.Type == TEventType::MouseUp; });
    Run("xdotool mousemove " + Point(200, 200) + " click 1");
    // The click at (200, 200) is A's (100, 100); waiting for its MouseUp makes sure both presses
    // and releases are in the log.
    d.WaitFor([&](const TEvent& e) { return e.Type == TEventType::MouseUp && e.Pos == TPoint{100, 100}; });
    log = d.TakeLog();
    // The first MouseUp in the log is the drag's release, not the later click's.
    up = IndexOf(log, [](const TEvent& e) { return e.Type == TEventType::MouseUp; });
    Check(up >= 0 && log[static_cast<std::size_t>(up)].Window == a
              && log[static_cast<std::size_t>(up)].ScreenPos == TPoint{1100, 950},
          "a drag out of a window, back in and out again ends with its release");
    Check(Has(log,
              [&](const TEvent& e) {
                  return e.Type == TEventType::MouseDown && e.Window == a && e.Pos == TPoint{100, 100};
              }),
          "the click after that drag arrives where it was made");

    const TRect moved = Bounds(700, 500, 200, 120);
    // C is moved while hidden, so the rectangle must hold when it is mapped again.
    b.Hide(c);
    b.SetClientRect(c, moved);
    b.Show(c, true);
    d.Paint(c);
    d.Settle();
    log = d.TakeLog();
    Check(ScreenPixel(moved.Left, moved.Top) == 0x0000FF && ScreenPixel(moved.Left - 1, moved.Top) != 0x0000FF,
          "a hidden window moved and shown again lands exactly");
    // The log since the earlier TakeLog covers SetClientRect and Show, so any Moved or Resized
    // would be an echo of the backend's own rectangle.
    Check(!Has(log, [](const TEvent& e) { return e.Type == TEventType::Moved || e.Type == TEventType::Resized; }),
          "the library is not told of rectangles it set itself");
    Check(b.ActiveWindow() == c, "showing with activation activates");

    b.DestroyWindow(popup);
    // C is still the active window from the click, so destroying it must clear the active window.
    b.DestroyWindow(c);
    Check(b.ActiveWindow() == NoWindow, "destroying the active window leaves none active");
    return Summary();
}
