#pragma once

#include "vcl/core/Types.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vcl {

class TBitmap;
class TIcon;

namespace backend {

using WindowId = int;
constexpr WindowId NoWindow = 0;

enum class TFrameKind {
    None, // no frame, no caption
    Single, // fixed frame with caption
    Sizeable, // resizable frame with caption
    Dialog, // fixed dialog frame with caption
    ToolWindow, // fixed frame with a small caption
    SizeToolWindow, // resizable frame with a small caption
    PopupMenu, // drop-down menu or list: no frame, never takes the focus
};

struct TWindowSpec {
    TFrameKind Frame = TFrameKind::Sizeable;
    bool StayOnTop = false;
    std::string Title;
    // Client area (the window's own surface) in screen coordinates.
    TRect ClientRect;
    // The window this one belongs to: it hides and returns with its owner
    // and stays above it. NoWindow for the main window and drop-downs.
    WindowId Owner = NoWindow;
};

// Distances from the client area to the outer edges of the frame.
struct TFrameExtents {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
};

enum class TEventType {
    None,
    MouseMove,
    MouseDown,
    MouseUp,
    MouseWheel,
    KeyDown,
    KeyUp,
    Text, // text typed, UTF-8
    CloseRequest, // the frame's close box or the window manager asked to close
    Activated, // the window became the active one (by click: ByClick true)
    Deactivated,
    Moved, // the window manager moved the window: ClientRect holds the new client rectangle
    Resized, // the window manager resized the window: ClientRect holds the new client rectangle
    Exposed, // the window must be presented again whole
    Quit, // the display is going away
};

// Key codes: the classic virtual-key numbers, so that VK_ constants match.
enum TKey : unsigned {
    VK_BACK = 0x08,
    VK_TAB = 0x09,
    VK_RETURN = 0x0D,
    VK_SHIFT = 0x10,
    VK_CONTROL = 0x11,
    VK_MENU = 0x12, // Alt
    VK_ESCAPE = 0x1B,
    VK_SPACE = 0x20,
    VK_PRIOR = 0x21,
    VK_NEXT = 0x22,
    VK_END = 0x23,
    VK_HOME = 0x24,
    VK_LEFT = 0x25,
    VK_UP = 0x26,
    VK_RIGHT = 0x27,
    VK_DOWN = 0x28,
    VK_DELETE = 0x2E,
    VK_F1 = 0x70,
    VK_F4 = 0x73,
    VK_F10 = 0x79,
    // Letters and digits are their upper-case ASCII codes ('A' .. 'Z', '0' .. '9').
};

enum TKeyModifier : unsigned { kmShift = 1, kmAlt = 2, kmCtrl = 4 };

struct TEvent {
    TEventType Type = TEventType::None;
    WindowId Window = NoWindow;
    // Mouse events: position relative to the window's client area, and on the screen.
    TPoint Pos;
    TPoint ScreenPos;
    int Button = 0; // 0 left, 1 right, 2 middle
    int Clicks = 1;
    int WheelDelta = 0; // positive away from the user, in notches
    unsigned Key = 0;
    unsigned Modifiers = 0;
    std::string Text;
    bool ByClick = false;
    TRect ClientRect;
};

// What the library needs of an operating system: top-level windows, input,
// a clock and the screen. Positions and sizes of windows are those of their
// client areas (the surface we draw); frames belong to the system.
class TBackend {
public:
    virtual ~TBackend() = default;

    virtual WindowId CreateWindow(const TWindowSpec& spec) = 0;
    virtual void DestroyWindow(WindowId id) = 0;
    virtual void SetClientRect(WindowId id, const TRect& clientRect) = 0;
    virtual TRect ClientRect(WindowId id) const = 0;
    virtual void SetTitle(WindowId id, const std::string& title) = 0;
    // The picture the desktop shows for the window (task bar, window switcher, frame).
    virtual void SetIcon(WindowId id, const TIcon& icon) = 0;
    // Smallest client size the user may drag the frame to; 0 means no limit.
    virtual void SetMinClientSize(WindowId id, int width, int height) = 0;
    virtual void SetResizable(WindowId id, bool resizable) = 0;
    // Asks the system to maximize the window over the work area; the new
    // client rectangle arrives as a Resized/Moved event or is readable at once.
    virtual void Maximize(WindowId id) = 0;
    virtual void Show(WindowId id, bool activate) = 0;
    virtual void Hide(WindowId id) = 0;
    virtual void Raise(WindowId id) = 0;
    virtual void Activate(WindowId id) = 0;
    virtual WindowId ActiveWindow() const = 0;
    // Copies the given rectangles of the back buffer (the window's client size) to the screen.
    virtual void Present(WindowId id, const TBitmap& buffer, const std::vector<TRect>& rects) = 0;

    virtual TFrameExtents FrameExtents(TFrameKind kind) const = 0;
    virtual TRect ScreenRect() const = 0;
    virtual TRect WorkArea() const = 0;
    virtual TPoint CursorPos() const = 0;

    // Takes the next input event without waiting; false when there is none.
    virtual bool PollEvent(TEvent& event) = 0;
    // Waits until an event may be available or timeoutMs passed (negative:
    // no limit). Returns false when nothing can ever arrive (a headless
    // screen with no scheduled input and no deadline).
    virtual bool WaitEvent(int timeoutMs) = 0;
    // Monotonic milliseconds.
    virtual std::int64_t NowMs() const = 0;
};

// The backend in use; set once by the program (X11) or a test (headless).
TBackend& Backend();
bool HasBackend();
void SetBackend(std::unique_ptr<TBackend> backend);

}
}
