#pragma once

#include "vcl/backend/DesktopSettings.h"
#include "vcl/core/InputEvent.h"
#include "vcl/core/Keys.h"
#include "vcl/core/Scale.h"
#include "vcl/core/Types.h"

#include <cstdint>
#include <functional>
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

// What CreateWindow makes. The window starts hidden.
struct TWindowSpec {
    TFrameKind Frame = TFrameKind::Sizeable;
    // Above every window that is not, below drop-downs.
    bool StayOnTop = false;
    std::string Title;
    // Client area (the window's own surface) in screen coordinates.
    TRect ClientRect;
    // The window this one belongs to: it hides and returns with its owner
    // and stays above it. NoWindow for the main window and drop-downs.
    WindowId Owner = NoWindow;
    // The desktop picks where the window first appears; ClientRect's corner is only a fallback.
    bool SystemPlaced = false;
};

// The selections a desktop shares between programs: the clipboard (copy and
// paste) and the primary selection (the text last selected, which a middle
// click pastes).
enum class TSelection { Clipboard, Primary };

// Distances from the client area to the outer edges of the frame, in the
// backend's pixels; all 0 for a window without a frame.
struct TFrameExtents {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
};

// What the library needs of an operating system: top-level windows, input,
// a clock and the screen. One thread calls it: the message loop's.
//
// Coordinates. Every position is on the screen, in pixels, x to the right and
// y down from the screen's top left corner, unless an event field says it is
// relative to a window. A rectangle's right and bottom edges lie outside it.
// A window's position and size are those of its client area (the surface the
// library draws); the frame, caption and border around it belong to the
// system and lie outside that rectangle. Positions and sizes are logical
// pixels, mapped onto the screen's by Scale(): a logical edge x lies on the
// screen's pixel round(S·x). Back buffers given to Present are at the
// screen's resolution (TScaledBackend does this for a backend that works in
// the screen's pixels).
//
// Windows. A window keeps the client rectangle the library gave it, also
// while a window manager frames it: a backend places the frame so that the
// client area lands exactly there. The library is told of rectangles it did
// not set (Moved, Resized), never of its own. Stacking, bottom to top: normal
// windows, stay-on-top windows, drop-downs (TFrameKind::PopupMenu); Show and
// Raise put a window at the top of its band. An owned window stays above its
// owner. A drop-down is never active and never takes the keyboard.
//
// Activation. ActiveWindow() is the window that gets the keys. It changes at
// once when the library asks (Show with activation, Activate); Activated and
// Deactivated report only the changes it did not ask for: a click on an
// inactive window (ByClick true, before that click's MouseDown), the window
// manager or the user switching windows. Hiding or destroying the active
// window leaves none active until one is activated.
//
// Input events (TEvent) name the window they are for:
// - MouseMove, MouseDown, MouseUp, MouseWheel carry ScreenPos, and Pos, the
//   same point relative to the window's client area's top left corner.
// - The pointer over a window's frame or caption is over that window: its
//   events carry the window, with Pos outside the client area. A backend
//   without frames (no window manager) has no such positions; one that
//   cannot see frames directly may learn of them only once the pointer
//   leaves a client area for one (X11 then asks the server while idle).
// - A MouseMove with Window NoWindow says the pointer left all the program's
//   windows and their frames; its Pos equals ScreenPos. Entering a window is
//   simply the first MouseMove for it; there are no separate crossing events.
// - Implicit grab: from a press until the last button is released, moves and
//   the release go to the window that saw the first press, wherever the
//   pointer is (outside all windows too), Pos relative to that window.
//   A release away from that window is followed by a MouseMove for the
//   window now under the pointer, or NoWindow.
// - While a drop-down is shown, a press outside all the program's windows
//   goes to the topmost drop-down, Pos outside it, so that it can close.
// - Clicks counts presses as TClickCounter does: 2 for the second press of a
//   double click and 3 for the third of a triple click (same button, each
//   within the desktop's double-click time and distance of the one before),
//   else 1.
// - Moves coalesce as TEventQueue does: a move still queued behind another
//   for the same window is dropped, so the library sees the latest position.
// - Keys go to the active window (also while a drop-down is open): KeyDown
//   with Key a TKey or an upper-case letter or digit; for a key that types a
//   character without Ctrl or Alt, then a Text event with it in UTF-8; then
//   KeyUp.
// TClickCounter and TEventQueue hold these rules once; every backend uses them.
class TBackend {
public:
    virtual ~TBackend() = default;

    // Asked by whoever allocates a back buffer or sets up a canvas on one.
    virtual TScale Scale() const { return {}; }
    // The desktop's settings as last read; a SettingsChanged event follows
    // each change. The library lays its windows out again when Scale() has
    // changed with them (TScaledBackend applies the new scale as that event
    // passes through it) and reads the rest from here.
    virtual TDesktopSettings DesktopSettings() const { return {}; }

    // A new hidden window; ids are never NoWindow and never reused while the backend lives.
    virtual WindowId CreateWindow(const TWindowSpec& spec) = 0;
    // The window goes, and the events still queued for it.
    virtual void DestroyWindow(WindowId id) = 0;
    // Moves and sizes the client area; ClientRect reads it back at once,
    // with no Moved or Resized event for it.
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
    // Shows the window at the top of its band; with activate it becomes the
    // active window (a drop-down never does). Until the window reports
    // Exposed, pixels presented to it may be lost.
    virtual void Show(WindowId id, bool activate) = 0;
    virtual void Hide(WindowId id) = 0;
    virtual void Raise(WindowId id) = 0;
    virtual void Activate(WindowId id) = 0;
    virtual WindowId ActiveWindow() const = 0;
    // Copies the given rectangles (logical, client coordinates) of the back
    // buffer (the client size mapped by Scale()) to the screen; the rest of the
    // window keeps what it showed. Exposed asks for the whole buffer again.
    virtual void Present(WindowId id, const TBitmap& buffer, const std::vector<TRect>& rects) = 0;

    // The frame a window of this kind gets, for outer size = client + frame.
    // None and PopupMenu have none; without a window manager no kind has one.
    virtual TFrameExtents FrameExtents(TFrameKind kind) const = 0;
    virtual TRect ScreenRect() const = 0;
    // The screen less the desktop's panels: where Maximize puts the outer rectangle.
    virtual TRect WorkArea() const = 0;
    // Where the pointer is on the screen, inside the program's windows or not.
    virtual TPoint CursorPos() const = 0;

    // Takes the next input event without waiting; false when there is none.
    virtual bool PollEvent(TEvent& event) = 0;
    // Waits until an event may be available or timeoutMs passed (negative:
    // no limit), then returns true: at once when an event is already waiting,
    // and never before timeoutMs when none arrives; the events stay for
    // PollEvent. Returns false only when nothing can ever arrive (a headless
    // screen with no scheduled input and no deadline).
    virtual bool WaitEvent(int timeoutMs) = 0;
    // Monotonic milliseconds; WaitEvent's timeout is measured on this clock.
    virtual std::int64_t NowMs() const = 0;

    // Offers text (UTF-8, lines ending in LF) to other programs as the given
    // selection until one of them takes it over. Called by the clipboard when
    // the user copies text or selects it. When the backend ends, the text of
    // the clipboard goes to the desktop's clipboard manager if one runs.
    virtual void OwnSelection(TSelection selection, const std::string& text) = 0;

    // The address of the accessibility bus that the desktop published on the
    // display, for programs with no way to the user's session bus (run as
    // another user); empty when none is. Asked by the accessibility switch
    // when it wants the bus; another client may have put anything there.
    virtual std::string AccessibilityBusAddress() const { return {}; }
};

// A descriptor another source of work (the accessibility switch's bus
// connection, the bridge's GLib main context) asks WaitEvent to watch beside the backend's own; poll's flags.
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

// The wait sources, in the order added; a backend whose wait blocks (X11) serves them.
void AddWaitSource(TWaitSource* source);
void RemoveWaitSource(TWaitSource* source);
const std::vector<TWaitSource*>& WaitSources();

// Offered every key press and release before the program sees it; a
// snooper that returns true consumes the key, and the program never sees it.
// Set by the accessibility bridge while assistive technology listens; null
// for none, and then offering costs a test.
using TKeySnooper = std::function<bool(const TKeyStroke&)>;
void SetKeySnooper(TKeySnooper snooper);
// Called by a backend for each key before it queues the key's events: true when consumed.
bool OfferKey(const TKeyStroke& stroke);
bool KeysSnooped();

// The backend in use; set once by the program (X11) or a test (headless).
TBackend& Backend();
bool HasBackend();
// The scale of the backend in use; 1 when there is none.
TScale CurrentScale();
void SetBackend(std::unique_ptr<TBackend> backend);

}
}
