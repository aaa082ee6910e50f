#pragma once

#include "vcl/core/InputEvent.h"
#include "vcl/core/Keys.h"
#include "vcl/core/Types.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vcl {

class TBitmap;
class TIcon;

namespace backend {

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

// What the library needs of an operating system: top-level windows, input,
// a clock and the screen. Positions and sizes of windows are those of their
// client areas (the surface we draw); frames belong to the system.
// Positions and sizes are logical pixels, each Scale() × Scale() pixels of the
// screen; back buffers given to Present hold Scale() pixels a logical one.
class TBackend {
public:
    virtual ~TBackend() = default;

    // Asked by whoever allocates a back buffer or sets up a canvas on one.
    virtual int Scale() const { return 1; }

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
    // Copies the given rectangles (logical) of the back buffer (Scale() × the client size) to the screen.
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

// A descriptor another source of work (the accessibility bridge's GLib main
// context) asks WaitEvent to watch beside the backend's own; poll's flags.
struct TWaitFd {
    int Fd = -1;
    short Events = 0;
    short Revents = 0;
};

// Another source of work served inside the backend's wait, so the program
// needs no thread and no periodic wake-up for it.
class TWaitSource {
public:
    // Called by WaitEvent before it blocks: adds the descriptors to watch and
    // may shorten timeoutMs (negative: no limit).
    virtual void Prepare(std::vector<TWaitFd>& fds, int& timeoutMs) = 0;
    // Called by WaitEvent after the wait with the descriptors Prepare added,
    // their results filled in; handles what became ready.
    virtual void Dispatch(const std::vector<TWaitFd>& fds) = 0;

protected:
    ~TWaitSource() = default;
};

// The one wait source, null for none; a backend whose wait blocks (X11) serves it.
void SetWaitSource(TWaitSource* source);
TWaitSource* WaitSource();

// The backend in use; set once by the program (X11) or a test (headless).
TBackend& Backend();
bool HasBackend();
// The scale of the backend in use; 1 when there is none.
int CurrentScale();
void SetBackend(std::unique_ptr<TBackend> backend);

}
}
