#include "vcl/backend/x11/X11BackendImpl.h"

#include "vcl/backend/WorkArea.h"

#include "vcl/core/Exceptions.h"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>

#include <algorithm>
#include <cstring>
#include <ctime>
#include <unistd.h>

namespace vcl::backend {

namespace {

bool IsFramed(TFrameKind kind) { return kind != TFrameKind::None && kind != TFrameKind::PopupMenu; }

// What a typical window manager puts around a window, for the time before the
// running one has told us.
TFrameExtents GuessedFrameExtents(TFrameKind kind)
{
    switch (kind) {
    case TFrameKind::Sizeable:
    case TFrameKind::SizeToolWindow:
        return {1, 20, 1, 5};
    case TFrameKind::None:
    case TFrameKind::PopupMenu:
        return {};
    default:
        return {1, 20, 1, 1};
    }
}

// How long a window we asked the window manager to activate may take to get the keyboard.
constexpr int kFocusGraceMs = 300;

constexpr long kEventMask = ExposureMask | StructureNotifyMask | PropertyChangeMask | PointerMotionMask
    | ButtonPressMask | ButtonReleaseMask | EnterWindowMask | LeaveWindowMask | KeyPressMask | KeyReleaseMask
    | FocusChangeMask;

}

TX11Backend::TX11Backend(Display* display, int signalFd)
    : FDisplay(display), FScreen(DefaultScreen(display)), FRoot(DefaultRootWindow(display)), FSignalFd(signalFd)
{
    InternAtoms(FDisplay, FAtoms);
    // Our pixels are 0x00RRGGBB; a 24-bit true-colour visual with those masks
    // takes them as they are. The default visual nearly always is one.
    XVisualInfo info{};
    if (XMatchVisualInfo(FDisplay, FScreen, 24, TrueColor, &info) && info.red_mask == 0xFF0000
        && info.green_mask == 0xFF00 && info.blue_mask == 0xFF) {
        FVisual = info.visual;
        FDepth = 24;
        FDirectPixels = true;
    } else {
        FVisual = DefaultVisual(FDisplay, FScreen);
        FDepth = DefaultDepth(FDisplay, FScreen);
    }
    FColormap = FVisual == DefaultVisual(FDisplay, FScreen)
        ? DefaultColormap(FDisplay, FScreen)
        : XCreateColormap(FDisplay, FRoot, FVisual, AllocNone);
    // Held keys repeat as presses without releases in between, as on the classic desktop.
    XkbSetDetectableAutoRepeat(FDisplay, True, nullptr);
    // The work area and the window manager's arrival are announced on the
    // root; its ConfigureNotify tells of a new screen size.
    FScreenSize = {DisplayWidth(FDisplay, FScreen), DisplayHeight(FDisplay, FScreen)};
    XSelectInput(FDisplay, FRoot, PropertyChangeMask | StructureNotifyMask);
    FollowWindowManager();
    FDesktop.Read();
    FClicks.SetLimits(FDesktop.Current().DoubleClickMs, FDesktop.Current().DoubleClickDistance);
    Window root = 0;
    Window child = 0;
    int x = 0;
    int y = 0;
    unsigned mask = 0;
    if (XQueryPointer(FDisplay, FRoot, &root, &child, &FCursor.X, &FCursor.Y, &x, &y, &mask))
        FCheckOutside = true;
}

TX11Backend::~TX11Backend()
{
    FSelections.HandOver();
    for (auto& [id, window] : FWindows) {
        if (window.Context)
            XFreeGC(FDisplay, window.Context);
        XDestroyWindow(FDisplay, window.Handle);
    }
    if (FColormap != DefaultColormap(FDisplay, FScreen))
        XFreeColormap(FDisplay, FColormap);
    XCloseDisplay(FDisplay);
    close(FSignalFd);
    // Without a display nothing can hold the end any more: a signal's time limit is over.
    alarm(0);
}

TX11Backend::TWindow* TX11Backend::Find(WindowId id)
{
    auto it = FWindows.find(id);
    return it == FWindows.end() ? nullptr : &it->second;
}

const TX11Backend::TWindow* TX11Backend::Find(WindowId id) const
{
    auto it = FWindows.find(id);
    return it == FWindows.end() ? nullptr : &it->second;
}

WindowId TX11Backend::IdOf(Window handle) const
{
    auto it = FByHandle.find(handle);
    return it == FByHandle.end() ? NoWindow : it->second;
}

WindowId TX11Backend::IdOfFrame(Window frame) const
{
    for (const auto& [id, window] : FWindows) {
        if (window.Visible && window.Frame == frame)
            return id;
    }
    return NoWindow;
}

bool TX11Backend::IsManaged(const TWindow& window) const
{
    return window.Kind != TFrameKind::PopupMenu;
}

bool TX11Backend::IsPopup(WindowId id) const
{
    const TWindow* window = Find(id);
    return window && window->Kind == TFrameKind::PopupMenu;
}

WindowId TX11Backend::CreateWindow(const TWindowSpec& spec)
{
    TWindow window;
    window.Kind = spec.Frame;
    window.StayOnTop = spec.StayOnTop;
    window.Owner = spec.Owner;
    window.SystemPlaced = spec.SystemPlaced;
    window.Client = spec.ClientRect;
    window.Resizable = spec.Frame == TFrameKind::Sizeable || spec.Frame == TFrameKind::SizeToolWindow;

    XSetWindowAttributes attributes{};
    // No background: every pixel comes from our buffer, so nothing flashes
    // between the server clearing the window and our present.
    attributes.background_pixmap = 0;
    attributes.border_pixel = 0;
    attributes.colormap = FColormap;
    attributes.event_mask = kEventMask;
    attributes.bit_gravity = NorthWestGravity;
    attributes.override_redirect = spec.Frame == TFrameKind::PopupMenu;
    attributes.save_under = spec.Frame == TFrameKind::PopupMenu;
    const TRect& r = spec.ClientRect;
    window.Handle = XCreateWindow(FDisplay, FRoot, r.Left, r.Top, static_cast<unsigned>(std::max(1, r.Width())),
        static_cast<unsigned>(std::max(1, r.Height())), 0, FDepth, InputOutput, FVisual,
        CWBackPixmap | CWBorderPixel | CWColormap | CWEventMask | CWBitGravity | CWOverrideRedirect | CWSaveUnder,
        &attributes);
    if (!window.Handle)
        throw EOutOfResources("Cannot create a window");
    window.Frame = window.Handle;

    // What every desktop reads to name, group and place the program's windows.
    XClassHint classHint{};
    std::string programName = program_invocation_short_name;
    classHint.res_name = programName.data();
    classHint.res_class = programName.data();
    XSetClassHint(FDisplay, window.Handle, &classHint);
    // The main window leads the program's group of windows; desktops hide
    // and show the group's windows with it.
    const TWindow* owner = Find(spec.Owner);
    XWMHints hints{};
    hints.flags = InputHint | StateHint | WindowGroupHint;
    hints.input = IsManaged(window) ? True : False;
    hints.initial_state = NormalState;
    hints.window_group = owner ? owner->Handle : window.Handle;
    XSetWMHints(FDisplay, window.Handle, &hints);
    if (IsManaged(window)) {
        long pid = getpid();
        XChangeProperty(FDisplay, window.Handle, FAtoms[a_NET_WM_PID], XA_CARDINAL, 32, PropModeReplace,
            reinterpret_cast<unsigned char*>(&pid), 1);
        char host[256] = {};
        if (gethostname(host, sizeof host - 1) == 0) {
            XTextProperty machine{reinterpret_cast<unsigned char*>(host), XA_STRING, 8, std::strlen(host)};
            XSetWMClientMachine(FDisplay, window.Handle, &machine);
        }
        Atom protocols[] = {FAtoms[aWM_DELETE_WINDOW], FAtoms[a_NET_WM_PING]};
        XSetWMProtocols(FDisplay, window.Handle, protocols, 2);
        if (owner)
            XSetTransientForHint(FDisplay, window.Handle, owner->Handle);
        SetMotifHints(window);
        FStartup.Tag(FDisplay, window.Handle);
    }
    SetWindowType(window);
    SetSizeHints(window);

    WindowId id = FNextId++;
    FByHandle[window.Handle] = id;
    FWindows[id] = window;
    SetTitle(id, spec.Title);
    return id;
}

void TX11Backend::DestroyWindow(WindowId id)
{
    TWindow* window = Find(id);
    if (!window)
        return;
    if (window->Context)
        XFreeGC(FDisplay, window->Context);
    XDestroyWindow(FDisplay, window->Handle);
    XFlush(FDisplay);
    FByHandle.erase(window->Handle);
    FWindows.erase(id);
    FPending.Forget(id);
    if (FButtonWindow == id) {
        FButtonWindow = NoWindow;
        FButtonsDown = 0;
    }
    LeaveScreen(id);
}

void TX11Backend::LeaveScreen(WindowId id)
{
    // The window no longer stacks, has the keyboard, the pointer or a grab.
    std::erase(FStacking, id);
    if (FActive == id)
        FActive = NoWindow;
    if (FMouseWindow == id || FOverFrame == id) {
        FMouseWindow = NoWindow;
        FOverFrame = NoWindow;
        FCheckOutside = true;
    }
    UpdateGrab();
}

void TX11Backend::PlaceWindow(TWindow& window)
{
    // A window manager puts the frame's corner where the unframed window
    // asks to be (north-west gravity), so the client's place is asked for
    // less the frame.
    const TFrameExtents frame = IsManaged(window) ? FrameExtents(window.Kind) : TFrameExtents{};
    window.PlacedWith = frame;
    const TRect& r = window.Client;
    window.PlacedSize = {r.Width(), r.Height()};
    XMoveResizeWindow(FDisplay, window.Handle, r.Left - frame.Left, r.Top - frame.Top,
        static_cast<unsigned>(std::max(1, r.Width())), static_cast<unsigned>(std::max(1, r.Height())));
}

TRect TX11Backend::WorkAreaClient(const TWindow& window) const
{
    const TFrameExtents frame = IsManaged(window) ? FrameExtents(window.Kind) : TFrameExtents{};
    const TRect area = WorkArea();
    return {area.Left + frame.Left, area.Top + frame.Top, area.Right - frame.Right, area.Bottom - frame.Bottom};
}

void TX11Backend::FitToWorkArea(TWindow& window)
{
    window.Client = WorkAreaClient(window);
    SetSizeHints(window);
    PlaceWindow(window);
}

void TX11Backend::SetClientRect(WindowId id, const TRect& clientRect)
{
    TWindow* window = Find(id);
    if (!window || (window->Client == clientRect && window->Visible))
        return;
    const bool resized = window->Client.Width() != clientRect.Width() || window->Client.Height() != clientRect.Height();
    window->Client = clientRect;
    if (resized && !window->Resizable)
        SetSizeHints(*window);
    PlaceWindow(*window);
    XFlush(FDisplay);
}

TRect TX11Backend::ClientRect(WindowId id) const
{
    const TWindow* window = Find(id);
    return window ? window->Client : TRect{};
}

void TX11Backend::SetMinClientSize(WindowId id, int width, int height)
{
    TWindow* window = Find(id);
    if (!window || (window->MinSize.X == width && window->MinSize.Y == height))
        return;
    window->MinSize = {width, height};
    SetSizeHints(*window);
}

void TX11Backend::SetResizable(WindowId id, bool resizable)
{
    TWindow* window = Find(id);
    if (!window || window->Resizable == resizable)
        return;
    window->Resizable = resizable;
    SetSizeHints(*window);
    SetMotifHints(*window);
}

void TX11Backend::Maximize(WindowId id)
{
    TWindow* window = Find(id);
    if (!window)
        return;
    // The client fills the work area inside the frame at once; with a window
    // manager the window is also maximized in its sense, so that it keeps
    // the work area when that changes and shows as maximized.
    const bool wasMaximized = window->Maximized;
    window->Maximized = true;
    window->Maximizable = true;
    SetSizeHints(*window);
    SetMotifHints(*window);
    const bool managed = FHasWindowManager && IsManaged(*window);
    // A window the window manager maximized is its to size: a request for
    // another size would restore it.
    if (managed && wasMaximized && window->Frame != window->Handle)
        return;
    SetClientRect(id, WorkAreaClient(*window));
    if (!managed || wasMaximized)
        return;
    // A window the window manager has not taken on yet reads the state when
    // it does; one it manages is asked through the window manager.
    if (window->Frame == window->Handle)
        SetInitialState(*window);
    if (window->Visible)
        SendNetWmState(*window, true, FAtoms[a_NET_WM_STATE_MAXIMIZED_VERT], FAtoms[a_NET_WM_STATE_MAXIMIZED_HORZ]);
    XFlush(FDisplay);
}

void TX11Backend::Show(WindowId id, bool activate)
{
    TWindow* window = Find(id);
    if (!window)
        return;
    if (window->Visible) {
        if (activate)
            Activate(id);
        return;
    }
    FollowWindowManager();
    window->Visible = true;
    window->Exposed = false;
    window->ShownMaximized = false;
    window->HiddenWithOwner = false;
    window->ShownSerial = NextRequest(FDisplay);
    if (IsManaged(*window)) {
        SetInitialState(*window);
        SetUserTime(*window, activate);
    }
    PlaceWindow(*window);
    XMapRaised(FDisplay, window->Handle);
    std::erase(FStacking, id);
    FStacking.push_back(id);
    if (activate && IsManaged(*window))
        FocusWindow(id);
    RestackOwnWindows();
    UpdateGrab();
    XFlush(FDisplay);
}

void TX11Backend::Hide(WindowId id)
{
    TWindow* window = Find(id);
    if (!window || !window->Visible)
        return;
    window->Visible = false;
    window->Exposed = false;
    // Shown again, it returns where it was, wherever the window manager first put it.
    if (window->SystemPlaced) {
        window->SystemPlaced = false;
        SetSizeHints(*window);
    }
    // A managed window is withdrawn, so that the window manager forgets it
    // until it is shown again (a plain unmap would only iconify it).
    if (IsManaged(*window))
        XWithdrawWindow(FDisplay, window->Handle, FScreen);
    else
        XUnmapWindow(FDisplay, window->Handle);
    window->Frame = window->Handle;
    LeaveScreen(id);
    XFlush(FDisplay);
}

void TX11Backend::Raise(WindowId id)
{
    TWindow* window = Find(id);
    if (!window || !window->Visible)
        return;
    XRaiseWindow(FDisplay, window->Handle);
    std::erase(FStacking, id);
    FStacking.push_back(id);
    RestackOwnWindows();
    XFlush(FDisplay);
}

void TX11Backend::Activate(WindowId id)
{
    TWindow* window = Find(id);
    if (!window || !window->Visible || !IsManaged(*window))
        return;
    FocusWindow(id);
    std::erase(FStacking, id);
    FStacking.push_back(id);
    RestackOwnWindows();
    XFlush(FDisplay);
}

void TX11Backend::FocusWindow(WindowId id)
{
    const TWindow& window = *Find(id);
    if (FHasWindowManager) {
        // The window manager decides, and may take a moment; asking through
        // it also raises the window and keeps its idea of the active window right.
        SendActiveWindow(window);
        FExpectedFocus = id;
        FExpectedUntil = NowMs() + kFocusGraceMs;
    } else {
        XRaiseWindow(FDisplay, window.Handle);
        XSetInputFocus(FDisplay, window.Handle, RevertToParent, CurrentTime);
    }
    FActive = id;
}

void TX11Backend::RestackOwnWindows()
{
    // Stay-on-top windows stay above the program's other windows only: they
    // carry no _NET_WM_STATE_ABOVE, which would keep them above every other
    // program's windows too. A window manager keeps an owned window above
    // its owner, but knows nothing of the others nor of drop-downs; without
    // one, X stacks in the order of raising. So whenever one of ours comes
    // up, stay-on-top windows that nothing else keeps up, then drop-downs,
    // are raised again above it. (Raising an owned one would also give it
    // the focus under xfwm4.)
    auto rank = [this](WindowId id) {
        const TWindow* window = Find(id);
        if (window->Kind == TFrameKind::PopupMenu)
            return 2;
        return window->StayOnTop ? 1 : 0;
    };
    std::stable_sort(FStacking.begin(), FStacking.end(), [&](WindowId a, WindowId b) { return rank(a) < rank(b); });
    for (WindowId id : FStacking) {
        const int r = rank(id);
        if (r == 2 || (r == 1 && (!FHasWindowManager || Find(id)->Owner == NoWindow)))
            XRaiseWindow(FDisplay, Find(id)->Handle);
    }
}

void TX11Backend::UpdateGrab()
{
    // While a drop-down is open the pointer belongs to the program: a press
    // anywhere closes the drop-down rather than reaching another window.
    WindowId top = NoWindow;
    for (WindowId id : FStacking) {
        if (IsPopup(id))
            top = id;
    }
    if (top == NoWindow) {
        if (FGrabbed)
            XUngrabPointer(FDisplay, CurrentTime);
        FGrabbed = false;
        return;
    }
    const unsigned mask = ButtonPressMask | ButtonReleaseMask | PointerMotionMask | EnterWindowMask | LeaveWindowMask;
    FGrabbed = XGrabPointer(FDisplay, Find(top)->Handle, True, mask, GrabModeAsync, GrabModeAsync, 0, 0,
                   CurrentTime)
        == GrabSuccess;
}

TFrameExtents TX11Backend::FrameExtents(TFrameKind kind) const
{
    if (!FHasWindowManager || !IsFramed(kind))
        return {};
    auto& known = FFrameExtents[static_cast<std::size_t>(kind)];
    // Asked once per kind, before any such window is shown. A window manager
    // that does not answer (KWin) gets, until a real window of the kind is
    // framed, the frame it put around another of our windows, else the guess.
    if (!known)
        known = AskFrameExtents(kind).value_or(SeenFrameExtents().value_or(GuessedFrameExtents(kind)));
    return *known;
}

std::optional<TFrameExtents> TX11Backend::SeenFrameExtents() const
{
    for (const auto& [id, window] : FWindows) {
        if (window.Visible && IsManaged(window) && IsFramed(window.Kind)) {
            if (std::optional<TFrameExtents> frame = ReadFrameExtents(window.Handle))
                return frame;
        }
    }
    return std::nullopt;
}

TRect TX11Backend::ScreenRect() const { return {0, 0, FScreenSize.X, FScreenSize.Y}; }

TRect TX11Backend::WorkArea() const
{
    if (!FHasWindowManager)
        return ScreenRect();
    if (!FWorkArea) {
        FWorkArea = DesktopWorkArea(ReadCardinals(FRoot, FAtoms[a_NET_WORKAREA], XA_CARDINAL),
            ReadCardinals(FRoot, FAtoms[a_NET_CURRENT_DESKTOP], XA_CARDINAL), ScreenRect())
                        .value_or(ScreenRect());
    }
    return *FWorkArea;
}

std::int64_t TX11Backend::NowMs() const
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

}
