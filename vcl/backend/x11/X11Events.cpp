#include "vcl/backend/x11/X11BackendImpl.h"
#include "vcl/backend/x11/X11Keys.h"
#include "vcl/core/StartupTrace.h"
#include "vcl/core/Types.h"

#include <X11/Xatom.h>

#include <algorithm>
#include <poll.h>
#include <unistd.h>

namespace vcl::backend {

namespace {

// How often the pointer is asked for while it is over a frame, and how long
// a window may go without the focus we asked for before we believe it.
constexpr int kTrackIntervalMs = 40;

int ButtonOf(unsigned xButton)
{
    switch (xButton) {
    case Button1: return 0;
    case Button3: return 1;
    case Button2: return 2;
    default: return -1;
    }
}

}

bool TX11Backend::PollEvent(TEvent& event)
{
    for (;;) {
        // A move waits while more of the server's events are already read:
        // the next one may be a move that replaces it.
        if (FPending.EndsWithMove() && XEventsQueued(FDisplay, QueuedAlready) > 0) {
            TranslateNext();
            continue;
        }
        if (FPending.Pop(event))
            return true;
        char signalled = 0;
        if (read(FSignalFd, &signalled, 1) == 1) {
            TEvent quit;
            quit.Type = TEventType::Quit;
            Push(std::move(quit));
            continue;
        }
        if (XPending(FDisplay) > 0) {
            TranslateNext();
            continue;
        }
        const std::int64_t now = NowMs();
        if (FFocusChanged && now >= FFocusCheckAt) {
            FFocusChanged = false;
            ReconcileFocus();
            if (!FPending.Empty())
                continue;
        }
        if (FCheckOutside && now >= FOutsideCheckAt) {
            FOutsideCheckAt = now + kTrackIntervalMs;
            TrackPointerOutside();
            if (!FPending.Empty())
                continue;
        }
        return false;
    }
}

void TX11Backend::TranslateNext()
{
    XEvent xevent;
    XNextEvent(FDisplay, &xevent);
    Translate(xevent);
}

bool TX11Backend::WaitEvent(int timeoutMs)
{
    if (!FPending.Empty() || XPending(FDisplay) > 0)
        return true;
    const std::int64_t now = NowMs();
    auto limitTo = [&timeoutMs, now](std::int64_t deadline) {
        const int ms = static_cast<int>(std::max<std::int64_t>(0, deadline - now));
        if (timeoutMs < 0 || ms < timeoutMs)
            timeoutMs = ms;
    };
    if (FCheckOutside)
        limitTo(FOutsideCheckAt);
    if (FFocusChanged)
        limitTo(FFocusCheckAt);
    XFlush(FDisplay);
    // Sources are added and removed by posted messages only, never inside a
    // Dispatch, so the list stays as it is through one wait.
    const std::vector<TWaitSource*>& sources = WaitSources();
    std::vector<std::vector<TWaitFd>> extra(sources.size());
    for (size_t s = 0; s < sources.size(); ++s)
        sources[s]->Prepare(extra[s], timeoutMs);
    std::vector<pollfd> fds = {{ConnectionNumber(FDisplay), POLLIN, 0}, {FSignalFd, POLLIN, 0}};
    for (const std::vector<TWaitFd>& source : extra)
        for (const TWaitFd& fd : source)
            fds.push_back({fd.Fd, fd.Events, 0});
    poll(fds.data(), fds.size(), timeoutMs);
    size_t next = 2;
    for (size_t s = 0; s < sources.size(); ++s) {
        for (TWaitFd& fd : extra[s])
            fd.Revents = fds[next++].revents;
        sources[s]->Dispatch(extra[s]);
    }
    return true;
}

TPoint TX11Backend::CursorPos() const
{
    // Inside our windows the motion events are exact; elsewhere the server knows.
    if (FMouseWindow != NoWindow)
        return FCursor;
    Window root = 0;
    Window child = 0;
    int x = 0;
    int y = 0;
    int rootX = 0;
    int rootY = 0;
    unsigned mask = 0;
    if (XQueryPointer(FDisplay, FRoot, &root, &child, &rootX, &rootY, &x, &y, &mask))
        return {rootX, rootY};
    return FCursor;
}

void TX11Backend::Translate(XEvent& event)
{
    if (FSelections.Handle(event))
        return;
    if (FDesktop.Handle(event)) {
        FollowDesktopSettings();
        return;
    }
    switch (event.type) {
    case MotionNotify:
        TranslateMotion(event.xmotion);
        break;
    case ButtonPress:
    case ButtonRelease:
        TranslateButton(event.xbutton);
        break;
    case EnterNotify:
    case LeaveNotify:
        TranslateCrossing(event.xcrossing);
        break;
    case KeyPress:
    case KeyRelease:
        TranslateKey(event.xkey);
        break;
    case FocusIn:
    case FocusOut:
        if (event.xfocus.detail != NotifyPointer)
            FFocusChanged = true;
        break;
    case Expose: {
        WindowId id = IdOf(event.xexpose.window);
        TWindow* window = Find(id);
        if (!window || event.xexpose.count != 0)
            break;
        window->Exposed = window->Visible;
        if (window->Visible && IsManaged(*window))
            FStartup.Complete(FDisplay, FRoot, window->Handle);
        TraceStartup("first expose");
        TEvent exposed;
        exposed.Type = TEventType::Exposed;
        exposed.Window = id;
        Push(std::move(exposed));
        break;
    }
    case ConfigureNotify:
        TranslateConfigure(event.xconfigure);
        break;
    case ReparentNotify:
        if (TWindow* window = Find(IdOf(event.xreparent.window)))
            window->Frame = event.xreparent.parent == FRoot ? window->Handle : FindFrame(window->Handle);
        break;
    case PropertyNotify:
        TranslateProperty(event.xproperty);
        break;
    case ClientMessage:
        TranslateClientMessage(event.xclient);
        break;
    case MappingNotify:
        XRefreshKeyboardMapping(&event.xmapping);
        break;
    default:
        break;
    }
}

WindowId TX11Backend::MouseTarget(Window handle) const
{
    // While a button is down the window that saw the press keeps the mouse.
    if (FButtonsDown != 0 && Find(FButtonWindow))
        return FButtonWindow;
    return IdOf(handle);
}

TEvent TX11Backend::MouseEvent(TEventType type, WindowId id, TPoint screen, unsigned state)
{
    const TWindow* window = Find(id);
    TEvent event;
    event.Type = type;
    event.Window = id;
    event.ScreenPos = screen;
    event.Pos = window ? TPoint{screen.X - window->Client.Left, screen.Y - window->Client.Top} : screen;
    event.Modifiers = ModifiersOf(state);
    FCursor = screen;
    return event;
}

void TX11Backend::TranslateMotion(const XMotionEvent& motion)
{
    const WindowId id = MouseTarget(motion.window);
    const TWindow* window = Find(id);
    if (!window)
        return;
    const TPoint screen{motion.x_root, motion.y_root};
    // A drop-down's grab brings moves from outside all our windows too; they
    // go to the drop-down, but the pointer is not in it.
    if (FButtonsDown == 0 && IdOf(motion.window) == id && !window->Client.Contains(screen)) {
        if (FMouseWindow == id)
            FMouseWindow = NoWindow;
        FCheckOutside = true;
    } else if (FButtonsDown == 0) {
        FMouseWindow = id;
        FOverFrame = NoWindow;
        FCheckOutside = false;
    }
    Push(MouseEvent(TEventType::MouseMove, id, screen, motion.state));
}

void TX11Backend::TranslateCrossing(const XCrossingEvent& crossing)
{
    const WindowId id = IdOf(crossing.window);
    if (id == NoWindow || crossing.detail == NotifyInferior)
        return;
    if (crossing.type == EnterNotify) {
        // Entering when a grab ends also tells where the pointer is now.
        if (crossing.mode == NotifyGrab)
            return;
        FMouseWindow = id;
        FOverFrame = NoWindow;
        FCheckOutside = false;
        Push(MouseEvent(TEventType::MouseMove, MouseTarget(crossing.window), {crossing.x_root, crossing.y_root},
            crossing.state));
        return;
    }
    if (crossing.mode != NotifyNormal)
        return;
    // The pointer left the client area: it may be over the frame (still over
    // the window, as the classic desktop has it), over another of our windows
    // (an enter follows) or outside them all. The server is asked once the
    // queue is drained.
    if (FMouseWindow == id)
        FMouseWindow = NoWindow;
    FCheckOutside = true;
    FOutsideCheckAt = 0;
}

void TX11Backend::TrackPointerOutside()
{
    if (FMouseWindow != NoWindow || FButtonsDown != 0) {
        FCheckOutside = false;
        return;
    }
    Window root = 0;
    Window child = 0;
    int x = 0;
    int y = 0;
    TPoint screen;
    unsigned mask = 0;
    if (!XQueryPointer(FDisplay, FRoot, &root, &child, &screen.X, &screen.Y, &x, &y, &mask))
        return;
    const WindowId id = child ? IdOfFrame(child) : NoWindow;
    const TWindow* window = Find(id);
    if (window && window->Client.Contains(screen)) {
        // In a client area whose enter has not arrived yet: it will.
        FCheckOutside = false;
        return;
    }
    if (window && IsManaged(*window)) {
        // Over the frame: the window keeps the mouse, and we keep asking.
        if (FOverFrame != id || screen.X != FCursor.X || screen.Y != FCursor.Y)
            Push(MouseEvent(TEventType::MouseMove, id, screen, mask));
        FOverFrame = id;
        return;
    }
    FOverFrame = NoWindow;
    FCheckOutside = false;
    TEvent left;
    left.Type = TEventType::MouseMove;
    left.Pos = screen;
    left.ScreenPos = screen;
    left.Modifiers = ModifiersOf(mask);
    FCursor = screen;
    Push(std::move(left));
}

void TX11Backend::TranslateButton(const XButtonEvent& button)
{
    const bool down = button.type == ButtonPress;
    if (down)
        FUserTime = button.time;
    const TPoint screen{button.x_root, button.y_root};
    // The wheel comes as presses of buttons 4 and 5.
    if (button.button == Button4 || button.button == Button5) {
        const WindowId id = MouseTarget(button.window);
        if (!down || id == NoWindow)
            return;
        TEvent wheel = MouseEvent(TEventType::MouseWheel, id, screen, button.state);
        wheel.WheelDelta = button.button == Button4 ? 1 : -1;
        Push(std::move(wheel));
        return;
    }
    const int which = ButtonOf(button.button);
    if (which < 0)
        return;
    const unsigned bit = 1u << which;
    if (!down) {
        const WindowId id = MouseTarget(button.window);
        if (!(FButtonsDown & bit) || id == NoWindow)
            return;
        FButtonsDown &= ~bit;
        TEvent up = MouseEvent(TEventType::MouseUp, id, screen, button.state);
        up.Button = which;
        Push(std::move(up));
        if (FButtonsDown == 0) {
            FButtonWindow = NoWindow;
            // The pointer may have been released outside the window that had it.
            if (!Find(id) || !Find(id)->Client.Contains(screen)) {
                FMouseWindow = NoWindow;
                FCheckOutside = true;
                FOutsideCheckAt = 0;
            }
        }
        return;
    }
    const WindowId id = MouseTarget(button.window);
    TWindow* window = Find(id);
    if (!window)
        return;
    if (FButtonsDown == 0)
        FButtonWindow = id;
    FButtonsDown |= bit;

    const int clicks = FClicks.Press(which, screen, static_cast<std::int64_t>(button.time));

    if (id != FActive && IsManaged(*window)) {
        // Without a window manager a click neither raises nor focuses; with
        // one, the window manager has done both, or is about to.
        if (!FHasWindowManager) {
            XRaiseWindow(FDisplay, window->Handle);
            XSetInputFocus(FDisplay, window->Handle, RevertToParent, CurrentTime);
        }
        std::erase(FStacking, id);
        FStacking.push_back(id);
        RestackOwnWindows();
        ReportActive(id, true);
    }
    TEvent press = MouseEvent(TEventType::MouseDown, id, screen, button.state);
    press.Button = which;
    press.Clicks = clicks;
    Push(std::move(press));
}

void TX11Backend::TranslateKey(XKeyEvent& key)
{
    FUserTime = key.time;
    // Assistive technology hears every key first and may take it for itself.
    if (KeysSnooped() && OfferKey(StrokeOf(key)))
        return;
    // The key's own symbol (level 0: "1" rather than "!" with Shift) names the key.
    const unsigned virtualKey = VirtualKeyOf(NamingSymbol(FDisplay, key.keycode, key.state));
    // Keys that reach a drop-down (never focused, but under a grab they may) belong to the active window.
    WindowId id = IdOf(key.window);
    if (id == NoWindow || IsPopup(id))
        id = FActive;
    if (id == NoWindow)
        return;
    if (virtualKey != 0) {
        TEvent event;
        event.Type = key.type == KeyPress ? TEventType::KeyDown : TEventType::KeyUp;
        event.Window = id;
        event.Key = virtualKey;
        event.Modifiers = ModifiersOf(key.state);
        Push(std::move(event));
    }
    // Ctrl and Alt combinations are commands (menu access keys among them), not typing.
    if (key.type != KeyPress || (key.state & (ControlMask | Mod1Mask)))
        return;
    TEvent text;
    text.Type = TEventType::Text;
    text.Window = id;
    text.Text = TypedText(key);
    if (!text.Text.empty())
        Push(std::move(text));
}

void TX11Backend::TranslateRootConfigure(const XConfigureEvent& configure)
{
    // Only the server changes the root's size; the same event sent by a
    // client (send_event) tells nothing. Of a burst of them the last one
    // waiting counts.
    if (configure.send_event)
        return;
    XConfigureEvent last = configure;
    XEvent later;
    while (XCheckTypedWindowEvent(FDisplay, FRoot, ConfigureNotify, &later)) {
        if (!later.xconfigure.send_event)
            last = later.xconfigure;
    }
    // RandR changed the screen's size; the work area follows. Sizes are kept
    // within the geometry every control works in, as a window's are.
    const TPoint size{std::clamp(last.width, 1, MaxCoordinate), std::clamp(last.height, 1, MaxCoordinate)};
    if (size == FScreenSize)
        return;
    FScreenSize = size;
    FWorkArea.reset();
    PushScreenChanged();
}

void TX11Backend::PushScreenChanged()
{
    TEvent event;
    event.Type = TEventType::ScreenChanged;
    Push(std::move(event));
}

void TX11Backend::FollowDesktopSettings()
{
    const TDesktopSettings& settings = FDesktop.Current();
    FClicks.SetLimits(settings.DoubleClickMs, settings.DoubleClickDistance);
    TEvent event;
    event.Type = TEventType::SettingsChanged;
    Push(std::move(event));
}

void TX11Backend::TranslateConfigure(const XConfigureEvent& configure)
{
    if (configure.window == FRoot) {
        TranslateRootConfigure(configure);
        return;
    }
    const WindowId id = IdOf(configure.window);
    TWindow* window = Find(id);
    // Events from before the window was last shown, and those of a managed
    // window that the window manager has not framed yet (it is where we put
    // it, less the frame to come), tell nothing of where it is now.
    if (!window || !window->Visible || configure.serial < window->ShownSerial
        || (FHasWindowManager && IsManaged(*window) && window->Frame == window->Handle))
        return;
    // A real event of a framed window gives its place in the frame; the
    // window manager's synthetic one, and the server's for an unframed
    // window, give it on the screen.
    TPoint origin{configure.x, configure.y};
    if (!configure.send_event && window->Frame != window->Handle) {
        Window child = 0;
        if (!XTranslateCoordinates(FDisplay, window->Handle, FRoot, 0, 0, &origin.X, &origin.Y, &child))
            return;
    }
    // Any client may send a configure event: its numbers are kept within the
    // geometry every control works in.
    const TRect now = Bounds(std::clamp(origin.X, -MaxCoordinate, MaxCoordinate),
        std::clamp(origin.Y, -MaxCoordinate, MaxCoordinate), std::clamp(configure.width, 0, MaxCoordinate),
        std::clamp(configure.height, 0, MaxCoordinate));
    if (now == window->Client)
        return;
    const bool resized = now.Width() != window->Client.Width() || now.Height() != window->Client.Height();
    window->Client = now;
    TEvent event;
    event.Type = resized ? TEventType::Resized : TEventType::Moved;
    event.Window = id;
    event.ClientRect = now;
    Push(std::move(event));
}

void TX11Backend::TranslateProperty(const XPropertyEvent& property)
{
    if (property.window == FRoot) {
        if (property.atom == FAtoms[a_NET_WORKAREA] || property.atom == FAtoms[a_NET_CURRENT_DESKTOP]) {
            FWorkArea.reset();
            PushScreenChanged();
        } else if (property.atom == FAtoms[a_NET_SUPPORTING_WM_CHECK]) {
            FollowWindowManager();
            FWorkArea.reset();
            FFrameExtents = {};
        }
        return;
    }
    const WindowId id = IdOf(property.window);
    TWindow* window = Find(id);
    if (!window || !window->Visible || property.serial < window->ShownSerial)
        return;
    if (property.atom == FAtoms[a_NET_WM_STATE] && window->Maximizable && window->Frame != window->Handle) {
        // The user maximized or restored the window: restored, a fixed frame goes on covering the work area.
        const bool maximized = ShowsMaximized(*window);
        // Only after the window manager has shown it maximized: on the way
        // there it may write the state without it.
        if (maximized) {
            if (!window->Maximized) {
                window->Maximized = true;
                SetSizeHints(*window);
            }
            window->ShownMaximized = true;
        } else if (window->ShownMaximized) {
            window->Maximized = false;
            window->ShownMaximized = false;
            if (!window->Resizable)
                FitToWorkArea(*window);
        }
        return;
    }
    if (property.atom == FAtoms[aWM_STATE]) {
        FollowOwnerState(id, ReadCardinals(window->Handle, FAtoms[aWM_STATE], FAtoms[aWM_STATE]));
        return;
    }
    // Extents count once the window manager has framed the window; on the
    // way out of an earlier showing it may still write others.
    if (property.atom != FAtoms[a_NET_FRAME_EXTENTS] || window->Frame == window->Handle)
        return;
    std::optional<TFrameExtents> frame = ReadFrameExtents(window->Handle);
    if (!frame)
        return;
    // A window whose size may change that the window manager maximizes, or
    // has sized otherwise than asked, is its to place: placing it again would
    // become the size it restores to, and its frame (openbox and xfwm4 drop
    // the border of a maximized window, openbox before it says so in
    // _NET_WM_STATE) is not the frame of its kind.
    if (window->Resizable
        && (window->Client.Width() != window->PlacedSize.X || window->Client.Height() != window->PlacedSize.Y
            || ShowsMaximized(*window))) {
        window->PlacedWith = *frame;
        return;
    }
    FFrameExtents[static_cast<std::size_t>(window->Kind)] = *frame;
    const TFrameExtents& was = window->PlacedWith;
    if (frame->Left == was.Left && frame->Top == was.Top && frame->Right == was.Right && frame->Bottom == was.Bottom)
        return;
    // The frame differs from the one the window was placed with: the client
    // goes where it was asked to be, and the form's outer rectangle is
    // computed anew from it. A maximized window, and one not placed yet, is the
    // window manager's to place; a restored one that may be maximized covers
    // the work area inside its new frame.
    if (window->Maximized || window->SystemPlaced)
        window->PlacedWith = *frame;
    else if (window->Maximizable && !window->Resizable)
        FitToWorkArea(*window);
    else
        PlaceWindow(*window);
    TEvent event;
    event.Type = TEventType::Moved;
    event.Window = id;
    event.ClientRect = window->Client;
    Push(std::move(event));
}

bool TX11Backend::ShowsMaximized(const TWindow& window) const
{
    const std::vector<long> state = ReadCardinals(window.Handle, FAtoms[a_NET_WM_STATE], XA_ATOM);
    return std::find(state.begin(), state.end(), static_cast<long>(FAtoms[a_NET_WM_STATE_MAXIMIZED_VERT]))
        != state.end();
}

void TX11Backend::FollowOwnerState(WindowId owner, const std::vector<long>& state)
{
    // Owned windows hide and return with their owner. Window managers do
    // that for plain transient windows, but not all of them for those that
    // stay on top, so the program does it itself.
    if (state.empty())
        return;
    const bool iconic = state[0] == IconicState;
    for (auto& [id, window] : FWindows) {
        if (window.Owner != owner || !window.Visible || window.HiddenWithOwner == iconic)
            continue;
        window.HiddenWithOwner = iconic;
        if (iconic)
            XIconifyWindow(FDisplay, window.Handle, FScreen);
        else
            XMapWindow(FDisplay, window.Handle);
    }
    XFlush(FDisplay);
}

void TX11Backend::TranslateClientMessage(const XClientMessageEvent& message)
{
    if (message.message_type != FAtoms[aWM_PROTOCOLS])
        return;
    const auto protocol = static_cast<Atom>(message.data.l[0]);
    if (protocol == FAtoms[aWM_DELETE_WINDOW]) {
        const WindowId id = IdOf(message.window);
        if (id == NoWindow)
            return;
        TEvent event;
        event.Type = TEventType::CloseRequest;
        event.Window = id;
        Push(std::move(event));
    } else if (protocol == FAtoms[a_NET_WM_PING]) {
        // The window manager checks that we answer; the answer goes back to the root.
        XEvent reply{};
        reply.xclient = message;
        reply.xclient.window = FRoot;
        XSendEvent(FDisplay, FRoot, False, SubstructureNotifyMask | SubstructureRedirectMask, &reply);
    }
}

void TX11Backend::ReportActive(WindowId id, bool byClick)
{
    FExpectedFocus = NoWindow;
    if (id == FActive)
        return;
    if (FActive != NoWindow) {
        TEvent lost;
        lost.Type = TEventType::Deactivated;
        lost.Window = FActive;
        Push(std::move(lost));
    }
    FActive = id;
    if (id != NoWindow) {
        // The window manager raised it: ours that stay on top go back above it.
        std::erase(FStacking, id);
        FStacking.push_back(id);
        RestackOwnWindows();
        TEvent gained;
        gained.Type = TEventType::Activated;
        gained.Window = id;
        gained.ByClick = byClick;
        Push(std::move(gained));
    }
}

void TX11Backend::ReconcileFocus()
{
    // Focus changes come in pairs (out of one window, into the next) and our
    // own requests come back as events too; comparing where the keyboard is
    // with what the library knows reports each real change once.
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(FDisplay, &focus, &revert);
    const WindowId id = IdOf(focus);
    if (IsPopup(id))
        return;
    // A window we asked to activate may take a moment to get the keyboard
    // from the window manager; until then its predecessor still has it.
    if (FExpectedFocus != NoWindow && id != FExpectedFocus && NowMs() < FExpectedUntil) {
        FFocusChanged = true;
        FFocusCheckAt = FExpectedUntil;
        return;
    }
    ReportActive(id, false);
}

}
