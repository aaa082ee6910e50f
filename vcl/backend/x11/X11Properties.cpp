#include "vcl/backend/x11/X11BackendImpl.h"

#include "vcl/graphics/Icon.h"

#include <X11/Xatom.h>

#include <algorithm>
#include <cstring>
#include <poll.h>

namespace vcl::backend {

namespace {

// The fields of _MOTIF_WM_HINTS that window managers still read.
constexpr long kMwmHintsFunctions = 1L << 0;
constexpr long kMwmFuncResize = 1L << 1;
constexpr long kMwmFuncMove = 1L << 2;
constexpr long kMwmFuncMinimize = 1L << 3;
constexpr long kMwmFuncMaximize = 1L << 4;
constexpr long kMwmFuncClose = 1L << 5;

}

void TX11Backend::SetTitle(WindowId id, const std::string& title)
{
    TWindow* window = Find(id);
    if (!window)
        return;
    // _NET_WM_NAME in UTF-8 for today's desktops, WM_NAME for the rest (our
    // captions are ASCII; anything else shows there as it can).
    auto* bytes = reinterpret_cast<const unsigned char*>(title.data());
    const int length = static_cast<int>(title.size());
    XChangeProperty(FDisplay, window->Handle, FAtoms[a_NET_WM_NAME], FAtoms[aUTF8_STRING], 8, PropModeReplace, bytes,
        length);
    XChangeProperty(FDisplay, window->Handle, XA_WM_NAME, XA_STRING, 8, PropModeReplace, bytes, length);
    XFlush(FDisplay);
}

void TX11Backend::SetIcon(WindowId id, const TIcon& icon)
{
    TWindow* window = Find(id);
    if (!window || icon.Empty())
        return;
    // Width, height, then 0xAARRGGBB pixels, each in a long as format 32 has it.
    std::vector<long> data;
    data.reserve(2 + icon.Pixels().size());
    data.push_back(icon.Width());
    data.push_back(icon.Height());
    for (std::uint32_t pixel : icon.Pixels())
        data.push_back(static_cast<long>(pixel));
    XChangeProperty(FDisplay, window->Handle, FAtoms[a_NET_WM_ICON], XA_CARDINAL, 32, PropModeReplace,
        reinterpret_cast<unsigned char*>(data.data()), static_cast<int>(data.size()));
}

void TX11Backend::SetWindowType(const TWindow& window)
{
    Atom type = FAtoms[a_NET_WM_WINDOW_TYPE_NORMAL];
    switch (window.Kind) {
    case TFrameKind::ToolWindow:
    case TFrameKind::SizeToolWindow:
        type = FAtoms[a_NET_WM_WINDOW_TYPE_UTILITY];
        break;
    case TFrameKind::Dialog:
        type = FAtoms[a_NET_WM_WINDOW_TYPE_DIALOG];
        break;
    case TFrameKind::PopupMenu:
        type = FAtoms[a_NET_WM_WINDOW_TYPE_DROPDOWN_MENU];
        break;
    default:
        break;
    }
    XChangeProperty(FDisplay, window.Handle, FAtoms[a_NET_WM_WINDOW_TYPE], XA_ATOM, 32, PropModeReplace,
        reinterpret_cast<unsigned char*>(&type), 1);
}

void TX11Backend::SetSizeHints(const TWindow& window)
{
    XSizeHints hints{};
    // Windows the program places ask for their place; north-west gravity puts
    // the frame's corner where the window asks to be. The others carry no
    // position, so that the window manager places them.
    hints.flags = PWinGravity | PMinSize;
    if (!window.SystemPlaced)
        hints.flags |= PPosition | USPosition;
    hints.win_gravity = NorthWestGravity;
    hints.x = window.Client.Left;
    hints.y = window.Client.Top;
    const int width = std::max(1, window.Client.Width());
    const int height = std::max(1, window.Client.Height());
    if (!window.Resizable && window.Maximizable && !window.Maximized) {
        // Restored, it covers the work area. Window managers offer maximizing
        // only to a window whose size may change (xfwm4 one whose maximum
        // holds the work area), metacity only to one whose minimum is below
        // the work area's. Steps from the size that covers the work area,
        // larger than the range, leave no other; metacity adds a step to the
        // size it restores, so there the range is one pixel, and so does its
        // successor mutter (GNOME Shell). Maximized, the window is the window
        // manager's to size (xfwm4 restores none it may not).
        const TRect area = WorkArea();
        const TRect fit = WorkAreaClient(window);
        hints.flags |= PMaxSize;
        hints.max_width = std::max(2, fit.Width());
        hints.max_height = std::max(2, fit.Height());
        hints.min_width = hints.max_width - 1;
        hints.min_height = hints.max_height - 1;
        if (FWindowManagerName != "Metacity" && FWindowManagerName != "Mutter" && FWindowManagerName != "GNOME Shell") {
            hints.flags |= PBaseSize | PResizeInc;
            hints.base_width = hints.max_width;
            hints.base_height = hints.max_height;
            hints.max_width = hints.width_inc = std::max(hints.base_width, area.Width());
            hints.max_height = hints.height_inc = std::max(hints.base_height, area.Height());
        }
    } else if (!window.Resizable && !window.Maximizable) {
        // A fixed frame: the user cannot drag it to another size.
        hints.flags |= PMaxSize;
        hints.min_width = hints.max_width = width;
        hints.min_height = hints.max_height = height;
    } else {
        hints.min_width = std::max(1, window.MinSize.X);
        hints.min_height = std::max(1, window.MinSize.Y);
    }
    XSetWMNormalHints(FDisplay, window.Handle, &hints);
    XFlush(FDisplay);
}

void TX11Backend::SetMotifHints(const TWindow& window)
{
    // A fixed frame offers no resizing and no maximizing. One that may be
    // maximized offers both: openbox and metacity maximize only a window they
    // may resize, and its size hints keep it at the work area's size.
    long hints[5] = {kMwmHintsFunctions, kMwmFuncMove | kMwmFuncMinimize | kMwmFuncClose, 0, 0, 0};
    if (window.Resizable || window.Maximizable)
        hints[1] |= kMwmFuncResize | kMwmFuncMaximize;
    XChangeProperty(FDisplay, window.Handle, FAtoms[a_MOTIF_WM_HINTS], FAtoms[a_MOTIF_WM_HINTS], 32, PropModeReplace,
        reinterpret_cast<unsigned char*>(hints), 5);
}

void TX11Backend::SetInitialState(const TWindow& window)
{
    // Read by the window manager when the window is mapped. A stay-on-top
    // window stays above the program's own windows only, as an owned window
    // (WM_TRANSIENT_FOR) does: _NET_WM_STATE_ABOVE would put it above every
    // other program's windows too.
    std::vector<Atom> state;
    if (window.Maximized) {
        state.push_back(FAtoms[a_NET_WM_STATE_MAXIMIZED_VERT]);
        state.push_back(FAtoms[a_NET_WM_STATE_MAXIMIZED_HORZ]);
    }
    XChangeProperty(FDisplay, window.Handle, FAtoms[a_NET_WM_STATE], XA_ATOM, 32, PropModeReplace,
        reinterpret_cast<unsigned char*>(state.data()), static_cast<int>(state.size()));
}

void TX11Backend::SendNetWmState(const TWindow& window, bool add, Atom first, Atom second)
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window.Handle;
    event.xclient.message_type = FAtoms[a_NET_WM_STATE];
    event.xclient.format = 32;
    event.xclient.data.l[0] = add ? 1 : 0;
    event.xclient.data.l[1] = static_cast<long>(first);
    event.xclient.data.l[2] = static_cast<long>(second);
    event.xclient.data.l[3] = 1; // from an application
    XSendEvent(FDisplay, FRoot, False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
}

void TX11Backend::SendActiveWindow(const TWindow& window)
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window.Handle;
    event.xclient.message_type = FAtoms[a_NET_ACTIVE_WINDOW];
    event.xclient.format = 32;
    event.xclient.data.l[0] = 1; // from an application
    event.xclient.data.l[1] = static_cast<long>(FUserTime);
    const TWindow* active = Find(FActive);
    event.xclient.data.l[2] = active ? static_cast<long>(active->Handle) : 0;
    XSendEvent(FDisplay, FRoot, False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
}

void TX11Backend::SetUserTime(const TWindow& window, bool focusOnMap)
{
    // A user time of 0 tells the window manager not to give the window the
    // focus when it maps; the time of the last input lets it do so even where
    // it guards against windows that steal the focus.
    if (focusOnMap && FUserTime == 0) {
        XDeleteProperty(FDisplay, window.Handle, FAtoms[a_NET_WM_USER_TIME]);
        return;
    }
    long time = focusOnMap ? static_cast<long>(FUserTime) : 0;
    XChangeProperty(FDisplay, window.Handle, FAtoms[a_NET_WM_USER_TIME], XA_CARDINAL, 32, PropModeReplace,
        reinterpret_cast<unsigned char*>(&time), 1);
}

std::vector<long> TX11Backend::ReadCardinals(Window window, Atom property, Atom type) const
{
    std::vector<long> items;
    Atom actualType = 0;
    int actualFormat = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    const int status = XGetWindowProperty(FDisplay, window, property, 0, 64, False, type, &actualType, &actualFormat,
        &count, &remaining, &data);
    if (status == Success && data && actualType == type && actualFormat == 32) {
        const long* values = reinterpret_cast<const long*>(data);
        items.assign(values, values + count);
    }
    if (data)
        XFree(data);
    return items;
}

void TX11Backend::FollowWindowManager()
{
    // A window manager that was killed leaves the root property behind; the
    // window it names must still exist and point at itself.
    FHasWindowManager = false;
    FWindowManagerName.clear();
    std::vector<long> fromRoot = ReadCardinals(FRoot, FAtoms[a_NET_SUPPORTING_WM_CHECK], XA_WINDOW);
    if (fromRoot.size() != 1 || fromRoot[0] == 0)
        return;
    const auto wmWindow = static_cast<Window>(fromRoot[0]);
    std::vector<long> fromChild = ReadCardinals(wmWindow, FAtoms[a_NET_SUPPORTING_WM_CHECK], XA_WINDOW);
    FHasWindowManager = fromChild.size() == 1 && static_cast<Window>(fromChild[0]) == wmWindow;
    if (!FHasWindowManager)
        return;
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(FDisplay, wmWindow, FAtoms[a_NET_WM_NAME], 0, 64, False, FAtoms[aUTF8_STRING], &type, &format,
            &count, &remaining, &data)
            == Success
        && data && format == 8)
        FWindowManagerName.assign(reinterpret_cast<const char*>(data), count);
    if (data)
        XFree(data);
}

std::optional<TFrameExtents> TX11Backend::ReadFrameExtents(Window window) const
{
    std::vector<long> values = ReadCardinals(window, FAtoms[a_NET_FRAME_EXTENTS], XA_CARDINAL);
    // Some window managers answer a request for a window they have not
    // framed yet with zeros; a framed window always has some frame.
    if (values.size() != 4 || (values[0] == 0 && values[1] == 0 && values[2] == 0 && values[3] == 0))
        return std::nullopt;
    // The property lists left, right, top, bottom.
    return TFrameExtents{static_cast<int>(values[0]), static_cast<int>(values[2]), static_cast<int>(values[1]),
        static_cast<int>(values[3])};
}

std::optional<TFrameExtents> TX11Backend::AskFrameExtents(TFrameKind kind) const
{
    // A hidden window of that kind, with the properties that decide its frame,
    // asks the window manager, which answers before the window is ever shown.
    TWindow probe;
    probe.Kind = kind;
    probe.Resizable = kind == TFrameKind::Sizeable || kind == TFrameKind::SizeToolWindow;
    probe.Client = {0, 0, 64, 64};
    XSetWindowAttributes attributes{};
    attributes.event_mask = PropertyChangeMask;
    attributes.colormap = FColormap;
    attributes.border_pixel = 0;
    probe.Handle = XCreateWindow(FDisplay, FRoot, 0, 0, 64, 64, 0, FDepth, InputOutput, FVisual,
        CWEventMask | CWColormap | CWBorderPixel, &attributes);
    auto* self = const_cast<TX11Backend*>(this);
    self->SetWindowType(probe);
    self->SetSizeHints(probe);
    self->SetMotifHints(probe);

    XEvent request{};
    request.xclient.type = ClientMessage;
    request.xclient.window = probe.Handle;
    request.xclient.message_type = FAtoms[a_NET_REQUEST_FRAME_EXTENTS];
    request.xclient.format = 32;
    XSendEvent(FDisplay, FRoot, False, SubstructureRedirectMask | SubstructureNotifyMask, &request);
    XFlush(FDisplay);

    std::optional<TFrameExtents> answer;
    const std::int64_t deadline = NowMs() + 250;
    auto isAnswer = [](Display*, XEvent* event, XPointer arg) -> Bool {
        return event->type == PropertyNotify && event->xproperty.window == *reinterpret_cast<Window*>(arg);
    };
    while (!answer) {
        XEvent event;
        if (XCheckIfEvent(FDisplay, &event, isAnswer, reinterpret_cast<XPointer>(&probe.Handle))) {
            answer = ReadFrameExtents(probe.Handle);
            continue;
        }
        const std::int64_t left = deadline - NowMs();
        if (left <= 0)
            break;
        pollfd fd{ConnectionNumber(FDisplay), POLLIN, 0};
        poll(&fd, 1, static_cast<int>(left));
    }
    XDestroyWindow(FDisplay, probe.Handle);
    return answer;
}

Window TX11Backend::FindFrame(Window handle) const
{
    // The frame is the ancestor of the window that is a child of the root.
    Window current = handle;
    for (int depth = 0; depth < 8; ++depth) {
        Window root = 0;
        Window parent = 0;
        Window* children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(FDisplay, current, &root, &parent, &children, &count))
            return handle;
        if (children)
            XFree(children);
        if (parent == root || parent == 0)
            return current;
        current = parent;
    }
    return handle;
}

std::string TX11Backend::AccessibilityBusAddress() const
{
    // The desktop's accessibility launcher puts the address on the root as a
    // STRING; an atom nobody made means no such property.
    const Atom property = XInternAtom(FDisplay, "AT_SPI_BUS", True);
    if (property == 0)
        return {};
    std::string address;
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(FDisplay, FRoot, property, 0, 1024, False, XA_STRING, &type, &format, &count, &remaining,
            &data)
            == Success
        && data && type == XA_STRING && format == 8 && remaining == 0)
        address.assign(reinterpret_cast<const char*>(data), std::strlen(reinterpret_cast<const char*>(data)));
    if (data)
        XFree(data);
    return address;
}

}
