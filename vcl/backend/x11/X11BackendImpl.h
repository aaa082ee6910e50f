#pragma once

#include "vcl/backend/Backend.h"
#include "vcl/backend/ClickCounter.h"
#include "vcl/backend/EventQueue.h"
#include "vcl/backend/x11/X11Atoms.h"
#include "vcl/backend/x11/X11DesktopSettings.h"
#include "vcl/backend/x11/X11Selections.h"
#include "vcl/backend/x11/X11StartupNotification.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <array>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace vcl::backend {

// Top-level windows on an X server, with or without a window manager.
//
// Forms are managed windows: the window manager frames them (their outer
// size is the client plus _NET_FRAME_EXTENTS), and every property it reads
// is set before the first map and again whenever it changes. Drop-downs are
// override-redirect windows that we stack above all of ours; while one is
// open the pointer is grabbed, so a press anywhere reaches the program.
//
// Activation follows one rule: ActiveWindow() changes at once when the
// library asks (Show with activation, Activate), and Activated/Deactivated
// report only the changes it did not ask for. Moved/Resized likewise report
// only rectangles that differ from the last one the library set or was told.
// Further conventions of the events:
// - the pointer over a window's frame or title bar is over that window: its
//   MouseMove events carry positions outside the client area;
// - a MouseMove with Window NoWindow (Pos = ScreenPos) says the pointer left
//   all our windows and their frames;
// - while a button is down, moves and the release go to the window that saw
//   the press, as X's implicit grab has it, wherever the pointer is;
// - while a drop-down is open, a press outside all our windows goes to the
//   drop-down, its position outside the drop-down;
// - Clicks is 2 for the second press of a double click, 3 for the third of a
//   triple click, 1 otherwise, within the desktop's limits;
// - a change of the desktop's settings is a SettingsChanged event.
class TX11Backend final : public TBackend {
public:
    TX11Backend(Display* display, int signalFd);
    ~TX11Backend() override;


    WindowId CreateWindow(const TWindowSpec& spec) override;
    void DestroyWindow(WindowId id) override;
    void SetClientRect(WindowId id, const TRect& clientRect) override;
    TRect ClientRect(WindowId id) const override;
    void SetTitle(WindowId id, const std::string& title) override;
    void SetIcon(WindowId id, const TIcon& icon) override;
    void SetMinClientSize(WindowId id, int width, int height) override;
    void SetResizable(WindowId id, bool resizable) override;
    void Maximize(WindowId id) override;
    void Show(WindowId id, bool activate) override;
    void Hide(WindowId id) override;
    void Raise(WindowId id) override;
    void Activate(WindowId id) override;
    WindowId ActiveWindow() const override { return FActive; }
    TDesktopSettings DesktopSettings() const override { return FDesktop.Current(); }
    void Present(WindowId id, const TBitmap& buffer, const std::vector<TRect>& rects) override;

    TFrameExtents FrameExtents(TFrameKind kind) const override;
    TRect ScreenRect() const override;
    TRect WorkArea() const override;
    TPoint CursorPos() const override;
    std::string AccessibilityBusAddress() const override;

    bool PollEvent(TEvent& event) override;
    bool WaitEvent(int timeoutMs) override;
    std::int64_t NowMs() const override;
    void OwnSelection(TSelection selection, const std::string& text) override
    {
        FSelections.Own(selection, text, FUserTime);
    }

private:
    struct TWindow {
        Window Handle = 0;
        // The window manager's frame around Handle (the child of the root
        // that holds it); Handle itself when nobody reparented it.
        Window Frame = 0;
        TFrameKind Kind = TFrameKind::Sizeable;
        bool StayOnTop = false;
        WindowId Owner = NoWindow;
        bool Visible = false;
        // The server has shown the window since it was last mapped: until
        // then pixels sent to it are lost, and its first expose asks for all.
        bool Exposed = false;
        bool Resizable = true;
        // The window manager places it when it is first shown.
        bool SystemPlaced = false;
        // A fixed frame the user may maximize: it covers the work area restored too.
        bool Maximizable = false;
        bool Maximized = false;
        // The window manager's _NET_WM_STATE has said so.
        bool ShownMaximized = false;
        // Iconified by us because its owner was.
        bool HiddenWithOwner = false;
        TPoint MinSize;
        // The client rectangle the library last set or was told of.
        TRect Client;
        // The frame extents the window was last placed with.
        TFrameExtents PlacedWith;
        // The client size it was last placed with.
        TPoint PlacedSize;
        // The serial number of the first request after it was last shown.
        unsigned long ShownSerial = 0;
        GC Context = nullptr;
    };

    // Windows (X11Windows.cpp).
    TWindow* Find(WindowId id);
    const TWindow* Find(WindowId id) const;
    WindowId IdOf(Window handle) const;
    WindowId IdOfFrame(Window frame) const;
    bool IsManaged(const TWindow& window) const;
    bool IsPopup(WindowId id) const;
    void PlaceWindow(TWindow& window);
    TRect WorkAreaClient(const TWindow& window) const;
    void FitToWorkArea(TWindow& window);
    void RestackOwnWindows();
    void FocusWindow(WindowId id);
    void UpdateGrab();
    void LeaveScreen(WindowId id);

    // Properties the window manager reads (X11Properties.cpp).
    void SetWindowType(const TWindow& window);
    void SetSizeHints(const TWindow& window);
    void SetInitialState(const TWindow& window);
    void SetMotifHints(const TWindow& window);
    void SendNetWmState(const TWindow& window, bool add, Atom first, Atom second);
    void SendActiveWindow(const TWindow& window);
    void SetUserTime(const TWindow& window, bool focusOnMap);
    std::vector<long> ReadCardinals(Window window, Atom property, Atom type) const;
    // Reads whether a window manager runs, and its name, into the fields below.
    void FollowWindowManager();
    std::optional<TFrameExtents> AskFrameExtents(TFrameKind kind) const;
    // The frame the window manager has put around one of our shown windows, if any.
    std::optional<TFrameExtents> SeenFrameExtents() const;
    std::optional<TFrameExtents> ReadFrameExtents(Window window) const;
    Window FindFrame(Window handle) const;

    // Events (X11Events.cpp).
    void TranslateNext();
    void Translate(XEvent& event);
    void TranslateButton(const XButtonEvent& event);
    void TranslateMotion(const XMotionEvent& event);
    void TranslateCrossing(const XCrossingEvent& event);
    void TranslateKey(XKeyEvent& event);
    void TranslateConfigure(const XConfigureEvent& event);
    void TranslateRootConfigure(const XConfigureEvent& event);
    void PushScreenChanged();
    // Takes the desktop's settings as last read: the click limits, and a SettingsChanged event.
    void FollowDesktopSettings();
    void TranslateProperty(const XPropertyEvent& event);
    void TranslateClientMessage(const XClientMessageEvent& event);
    void FollowOwnerState(WindowId owner, const std::vector<long>& state);
    // The window manager's _NET_WM_STATE has the window maximized.
    bool ShowsMaximized(const TWindow& window) const;
    TEvent MouseEvent(TEventType type, WindowId id, TPoint screen, unsigned state);
    void ReportActive(WindowId id, bool byClick);
    void ReconcileFocus();
    void TrackPointerOutside();
    void Push(TEvent event) { FPending.Push(std::move(event)); }
    WindowId MouseTarget(Window handle) const;

    Display* FDisplay = nullptr;
    int FScreen = 0;
    Window FRoot = 0;
    // The root's size as its last ConfigureNotify gave it (RandR changes it).
    TPoint FScreenSize;
    Visual* FVisual = nullptr;
    int FDepth = 0;
    Colormap FColormap = 0;
    int FSignalFd = -1;
    TAtoms FAtoms{};
    bool FHasWindowManager = false;
    // The running window manager's _NET_WM_NAME, for its known quirks; empty without one.
    std::string FWindowManagerName;
    // The pixel layout of FVisual matches ours (0x00RRGGBB in a 32-bit unit).
    bool FDirectPixels = false;

    std::unordered_map<WindowId, TWindow> FWindows;
    std::unordered_map<Window, WindowId> FByHandle;
    // Visible windows, bottom to top, as we raised them.
    std::vector<WindowId> FStacking;
    TEventQueue FPending;
    WindowId FNextId = 1;
    WindowId FActive = NoWindow;
    bool FGrabbed = false;
    // A focus event arrived; the keyboard's owner is asked once the queue is
    // drained, not before FFocusCheckAt. A window we asked the window manager
    // to activate is believed active until FExpectedUntil.
    bool FFocusChanged = false;
    std::int64_t FFocusCheckAt = 0;
    WindowId FExpectedFocus = NoWindow;
    std::int64_t FExpectedUntil = 0;

    // The pointer: the window whose client area it is in (NoWindow outside
    // them all), whether it may be over one of our frames (asked of the
    // server when idle), and its last known screen position.
    WindowId FMouseWindow = NoWindow;
    bool FCheckOutside = false;
    std::int64_t FOutsideCheckAt = 0;
    WindowId FOverFrame = NoWindow;
    TPoint FCursor;
    // Buttons held (bit 0 left, 1 right, 2 middle) and the window that saw the first press.
    unsigned FButtonsDown = 0;
    WindowId FButtonWindow = NoWindow;
    TClickCounter FClicks;
    // The server time of the last user input, for focus requests.
    Time FUserTime = 0;

    mutable std::array<std::optional<TFrameExtents>, 7> FFrameExtents;
    mutable std::optional<TRect> FWorkArea;

    TX11Selections FSelections{FDisplay, FRoot};
    TX11DesktopSettings FDesktop{FDisplay, FRoot};
    TX11StartupNotification FStartup;
};

}
