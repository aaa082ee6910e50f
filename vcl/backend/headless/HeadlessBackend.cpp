/*
 * Simulates a desktop in memory: windows sit in FWindows by id, FStack keeps their order bottom to
 * top, FActive and FGrab hold the focused window and the one keeping the mouse, and FQueue carries
 * the events that the input methods push. MoveMouse, PressMouse, QueueKey and the like find their
 * target from the stack, the frames and FCursor before pushing, and PollEvent hands the events
 * out. Present copies pixels into each window's own bitmap, Composite paints frames and contents
 * into one screen image, and WaitEvent advances FNow instead of sleeping.
 */
#include "vcl/backend/headless/HeadlessBackend.h"

#include "vcl/graphics/Canvas.h"
#include "vcl/graphics/Icon.h"
#include "vcl/graphics/PngWriter.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace vcl::backend {

namespace {

TRect Outer(const TRect& client, const TFrameExtents& fe)
{
    // Grows the client by the frame on each side: client {10, 30, 110, 130} with a Sizeable frame
    // gives {6, 7, 114, 134}.
    return {client.Left - fe.Left, client.Top - fe.Top, client.Right + fe.Right, client.Bottom + fe.Bottom};
}

}

THeadlessBackend::THeadlessBackend(int screenWidth, int screenHeight, int taskBarHeight)
    : FScreenWidth(screenWidth)
    , FScreenHeight(screenHeight)
    , FTaskBarHeight(taskBarHeight)
{
}

THeadlessBackend::~THeadlessBackend() = default;

THeadlessBackend::TWindow* THeadlessBackend::Find(WindowId id)
{
    auto it = FWindows.find(id);
    return it == FWindows.end() ? nullptr : &it->second;
}

const THeadlessBackend::TWindow* THeadlessBackend::Find(WindowId id) const
{
    auto it = FWindows.find(id);
    return it == FWindows.end() ? nullptr : &it->second;
}

// Frames of a classic desktop: 4-pixel sizing borders, 3-pixel fixed ones,
// a 19-pixel caption (15 for tool windows).
TFrameExtents THeadlessBackend::FrameExtents(TFrameKind kind) const
{
    // A frame kind found in FToldFrames wins over the defaults below.
    if (auto told = FToldFrames.find(kind); told != FToldFrames.end())
        return told->second;
    switch (kind) {
    // Top is the border plus the caption: 4 + 19 = 23 here, 3 + 19 = 22, 3 + 15 = 18 and 4 + 15 =
    // 19 below.
    case TFrameKind::Sizeable: return {4, 23, 4, 4};
    case TFrameKind::Single:
    case TFrameKind::Dialog: return {3, 22, 3, 3};
    case TFrameKind::ToolWindow: return {3, 18, 3, 3};
    case TFrameKind::SizeToolWindow: return {4, 19, 4, 4};
    case TFrameKind::None:
    case TFrameKind::PopupMenu: break;
    }
    // Frameless windows and drop-downs fall through to default-constructed extents.
    return {};
}

WindowId THeadlessBackend::CreateWindow(const TWindowSpec& spec)
{
    WindowId id = FNextId++;
    TWindow& w = FWindows[id];
    w.Spec = spec;
    w.Client = spec.ClientRect;
    w.Pixels = std::make_unique<TBitmap>();
    // A new window starts at the top of FStack; it is sorted by layer only when raised.
    FStack.push_back(id);
    return id;
}

void THeadlessBackend::DestroyWindow(WindowId id)
{
    // Every trace of the window goes: the map entry, its place in the stack, the active and grab
    // slots and its queued events; WindowAt and Stacking dereference Find for each stacked id, so
    // stack and map must stay in step.
    FWindows.erase(id);
    FStack.erase(std::remove(FStack.begin(), FStack.end(), id), FStack.end());
    if (FActive == id)
        FActive = NoWindow;
    if (FGrab == id)
        FGrab = NoWindow;
    FQueue.Forget(id);
}

void THeadlessBackend::SetClientRect(WindowId id, const TRect& clientRect)
{
    if (TWindow* w = Find(id)) {
        TRect r = clientRect;
        // The minimum size only widens: a 50-pixel width with a minimum of 80 becomes 80, keeping
        // the left edge.
        r.Right = r.Left + std::max(r.Width(), w->MinSize.X);
        r.Bottom = r.Top + std::max(r.Height(), w->MinSize.Y);
        w->Client = r;
    }
}

TRect THeadlessBackend::ClientRect(WindowId id) const
{
    const TWindow* w = Find(id);
    return w ? w->Client : TRect{};
}

void THeadlessBackend::SetTitle(WindowId id, const std::string& title)
{
    if (TWindow* w = Find(id))
        w->Spec.Title = title;
}

void THeadlessBackend::SetIcon(WindowId id, const TIcon& icon)
{
    if (TWindow* w = Find(id))
        w->Icon = icon.Pixels();
}

void THeadlessBackend::SetMinClientSize(WindowId id, int width, int height)
{
    if (TWindow* w = Find(id))
        w->MinSize = {width, height};
}

void THeadlessBackend::SetResizable(WindowId id, bool resizable)
{
    if (TWindow* w = Find(id))
        w->Resizable = resizable;
}

void THeadlessBackend::Maximize(WindowId id)
{
    TWindow* w = Find(id);
    if (!w)
        return;
    TFrameExtents fe = FrameExtents(w->Spec.Frame);
    TRect work = WorkArea();
    // The client fills the work area less the frame: a work area {0, 0, 800, 570} with a Sizeable
    // frame gives {4, 23, 796, 566}.
    w->Client = {work.Left + fe.Left, work.Top + fe.Top, work.Right - fe.Right, work.Bottom - fe.Bottom};
}

void THeadlessBackend::Show(WindowId id, bool activate)
{
    TWindow* w = Find(id);
    if (!w)
        return;
    w->Visible = true;
    // Showing always raises; a drop-down is never made active.
    Raise(id);
    if (activate && w->Spec.Frame != TFrameKind::PopupMenu)
        FActive = id;
}

void THeadlessBackend::Hide(WindowId id)
{
    if (TWindow* w = Find(id))
        w->Visible = false;
    // Hiding drops focus and the mouse hold without queuing a Deactivated event.
    if (FActive == id)
        FActive = NoWindow;
    if (FGrab == id)
        FGrab = NoWindow;
}

int THeadlessBackend::Layer(const TWindow& w) const
{
    if (w.Spec.Frame == TFrameKind::PopupMenu)
        return 2;
    return w.Spec.StayOnTop ? 1 : 0;
}

void THeadlessBackend::Raise(WindowId id)
{
    auto it = std::find(FStack.begin(), FStack.end(), id);
    if (it == FStack.end())
        return;
    // With A and C normal and B stay-on-top, stack A, B, C becomes B, C, A and sorts to C, A, B:
    // the raised window tops its own layer only, as the stable sort keeps the order within a
    // layer.
    FStack.erase(it);
    FStack.push_back(id);
    // Stay-on-top windows stay above normal ones, drop-downs above all.
    std::stable_sort(FStack.begin(), FStack.end(), [this](WindowId a, WindowId b) { return Layer(*Find(a)) < Layer(*Find(b)); });
}

void THeadlessBackend::Activate(WindowId id)
{
    const TWindow* w = Find(id);
    // Unlike SetActive, this changes focus silently: no Activated or Deactivated event is queued,
    // and hidden windows and drop-downs are refused.
    if (w && w->Visible && w->Spec.Frame != TFrameKind::PopupMenu)
        FActive = id;
}

void THeadlessBackend::SetActive(WindowId id, bool byClick)
{
    // Pushes Deactivated for the old window before Activated for the new one, and nothing when the
    // focus stays.
    if (id == FActive)
        return;
    if (FActive != NoWindow) {
        TEvent e;
        e.Type = TEventType::Deactivated;
        e.Window = FActive;
        Push(e);
    }
    FActive = id;
    TEvent e;
    e.Type = TEventType::Activated;
    e.Window = id;
    e.ByClick = byClick;
    Push(e);
}

void THeadlessBackend::Present(WindowId id, const TBitmap& buffer, const std::vector<TRect>& rects)
{
    TWindow* w = Find(id);
    if (!w)
        return;
    // FPresentCount counts every call, while FPresented below records only rectangles that are not
    // empty after clipping.
    ++FPresentCount;
    TBitmap& pixels = *w->Pixels;
    if (pixels.Width() != buffer.Width() || pixels.Height() != buffer.Height())
        pixels.SetSize(buffer.Width(), buffer.Height());
    TRect bounds{0, 0, buffer.Width(), buffer.Height()};
    for (const TRect& rect : rects) {
        // Rectangles are clipped to the buffer, so each row copy stays within both bitmaps once
        // the window's bitmap has the buffer's size.
        TRect r = rect.Intersect(bounds);
        if (r.IsEmpty())
            continue;
        FPresented.emplace_back(id, r);
        for (int y = r.Top; y < r.Bottom; ++y)
            std::memcpy(pixels.ScanLine(y) + r.Left, buffer.ScanLine(y) + r.Left, sizeof(std::uint32_t) * static_cast<size_t>(r.Width()));
    }
}

std::vector<TRect> THeadlessBackend::PresentedRects(WindowId id) const
{
    std::vector<TRect> rects;
    for (const auto& [window, rect] : FPresented) {
        if (window == id)
            rects.push_back(rect);
    }
    return rects;
}

void THeadlessBackend::ClearPresented()
{
    FPresented.clear();
    FPresentCount = 0;
}

bool THeadlessBackend::PollEvent(TEvent& event)
{
    if (!FQueue.Pop(event))
        return false;
    // Keys typed ahead go to the window that is active when they are read.
    bool keyboard = event.Type == TEventType::KeyDown || event.Type == TEventType::KeyUp || event.Type == TEventType::Text;
    // Keys and text queued while no window was active carry NoWindow and are given the window
    // active now.
    if (keyboard && event.Window == NoWindow)
        event.Window = FActive;
    return true;
}

bool THeadlessBackend::WaitEvent(int timeoutMs)
{
    if (!FQueue.Empty())
        return true;
    // A negative timeout with nothing queued returns false without touching the clock; any other
    // wait returns true even though no event arrived.
    if (timeoutMs < 0)
        return false;
    // Waiting for a timer moves the virtual clock to its deadline.
    FNow += timeoutMs;
    return true;
}

void THeadlessBackend::Push(TEvent event) { FQueue.Push(std::move(event)); }

void THeadlessBackend::SetScreenSize(int width, int height)
{
    FScreenWidth = width;
    FScreenHeight = height;
    TEvent event;
    event.Type = TEventType::ScreenChanged;
    Push(std::move(event));
}

WindowId THeadlessBackend::WindowAt(TPoint p) const
{
    for (auto it = FStack.rbegin(); it != FStack.rend(); ++it) {
        const TWindow& w = *Find(*it);
        // Searched from the top of the stack down, so the topmost visible window whose frame,
        // caption included, holds the point wins.
        if (w.Visible && Outer(w.Client, FrameExtents(w.Spec.Frame)).Contains(p))
            return *it;
    }
    return NoWindow;
}

WindowId THeadlessBackend::TopDropDown() const
{
    for (auto it = FStack.rbegin(); it != FStack.rend(); ++it) {
        const TWindow& w = *Find(*it);
        if (w.Visible && w.Spec.Frame == TFrameKind::PopupMenu)
            return *it;
    }
    return NoWindow;
}

TEvent THeadlessBackend::MouseEvent(TEventType type, int button) const
{
    // A press holds the mouse until its release. A press outside all windows
    // goes to an open drop-down, as its pointer grab has it on a desktop.
    WindowId target = FGrab != NoWindow ? FGrab : WindowAt(FCursor);
    if (target == NoWindow && type == TEventType::MouseDown)
        target = TopDropDown();
    TEvent e;
    e.Type = type;
    e.Window = target;
    e.Button = button;
    e.ScreenPos = FCursor;
    e.Pos = FCursor;
    // Pos is relative to the client's corner: cursor (110, 60) over a client at (100, 50) gives
    // (10, 10); with no target it stays the screen position.
    if (const TWindow* w = Find(target))
        e.Pos = {FCursor.X - w->Client.Left, FCursor.Y - w->Client.Top};
    return e;
}

void THeadlessBackend::MoveMouse(int x, int y)
{
    FCursor = {x, y};
    Push(MouseEvent(TEventType::MouseMove, 0));
}

void THeadlessBackend::PressMouse(int button)
{
    WindowId target = WindowAt(FCursor);
    const TWindow* w = Find(target);
    // A click on an inactive window activates it, as a window manager does.
    if (w && w->Spec.Frame != TFrameKind::PopupMenu && target != FActive) {
        Raise(target);
        SetActive(target, true);
    }
    // The window that gets the press keeps the mouse until the release.
    if (FButtons == 0)
        FGrab = target != NoWindow ? target : TopDropDown();
    // Each button is one bit, so the grab above is taken only while no button is down; with no
    // window under the pointer the top drop-down, if any, takes it.
    FButtons |= 1u << button;
    TEvent press = MouseEvent(TEventType::MouseDown, button);
    // Clicks comes from FClicks, given the button, the cursor and the virtual time.
    press.Clicks = FClicks.Press(button, FCursor, FNow);
    Push(std::move(press));
}

void THeadlessBackend::ReleaseMouse(int button)
{
    Push(MouseEvent(TEventType::MouseUp, button));
    FButtons &= ~(1u << button);
    if (FButtons != 0)
        return;
    // The grab ends only when the last button is up; the MouseUp above was made while it stood, so
    // it went to the holding window. The move below is not merged with an earlier one, as the
    // MouseUp lies between them.
    const WindowId held = std::exchange(FGrab, NoWindow);
    // Released away from the window that held it: the pointer is where it is
    // again, another window or none.
    if (held != NoWindow && WindowAt(FCursor) != held)
        Push(MouseEvent(TEventType::MouseMove, 0));
}

void THeadlessBackend::Click(int x, int y, int button)
{
    // A click queues a move, any activation events, a press and a release, in that order.
    MoveMouse(x, y);
    PressMouse(button);
    ReleaseMouse(button);
}

void THeadlessBackend::Wheel(int delta)
{
    TEvent wheel = MouseEvent(TEventType::MouseWheel, 0);
    wheel.WheelDelta = delta;
    Push(std::move(wheel));
}

void THeadlessBackend::QueueKey(TEventType type, unsigned key, unsigned modifiers)
{
    TKeyStroke stroke;
    stroke.Press = type == TEventType::KeyDown;
    stroke.Symbol = key;
    stroke.State = modifiers;
    // The virtual clock is cut to 32 bits for the stroke's time; a stroke that OfferKey takes
    // queues no key event.
    stroke.Time = static_cast<std::uint32_t>(NowMs());
    if (OfferKey(stroke))
        return;
    TEvent e;
    e.Type = type;
    e.Window = FActive;
    e.Key = key;
    e.Modifiers = modifiers;
    Push(e);
}

void THeadlessBackend::PressKey(unsigned key, unsigned modifiers) { QueueKey(TEventType::KeyDown, key, modifiers); }

void THeadlessBackend::ReleaseKey(unsigned key, unsigned modifiers) { QueueKey(TEventType::KeyUp, key, modifiers); }

void THeadlessBackend::TapKey(unsigned key, unsigned modifiers)
{
    // With kmAlt the key is wrapped in presses of VK_MENU: menu down, key down, key up, menu up,
    // the last with no modifiers.
    if (modifiers & kmAlt)
        PressKey(VK_MENU, kmAlt);
    PressKey(key, modifiers);
    ReleaseKey(key, modifiers);
    if (modifiers & kmAlt)
        ReleaseKey(VK_MENU, 0);
}

void THeadlessBackend::TypeText(const std::string& text)
{
    TEvent e;
    e.Type = TEventType::Text;
    e.Window = FActive;
    e.Text = text;
    Push(e);
}

void THeadlessBackend::RequestClose(WindowId id)
{
    TEvent e;
    e.Type = TEventType::CloseRequest;
    e.Window = id;
    Push(e);
}

bool THeadlessBackend::IsVisible(WindowId id) const
{
    const TWindow* w = Find(id);
    return w && w->Visible;
}

std::string THeadlessBackend::Title(WindowId id) const
{
    const TWindow* w = Find(id);
    return w ? w->Spec.Title : std::string();
}

std::vector<std::uint32_t> THeadlessBackend::IconPixels(WindowId id) const
{
    const TWindow* w = Find(id);
    return w ? w->Icon : std::vector<std::uint32_t>();
}

TFrameKind THeadlessBackend::Frame(WindowId id) const
{
    const TWindow* w = Find(id);
    return w ? w->Spec.Frame : TFrameKind::None;
}

bool THeadlessBackend::StayOnTop(WindowId id) const
{
    const TWindow* w = Find(id);
    return w && w->Spec.StayOnTop;
}

WindowId THeadlessBackend::Owner(WindowId id) const
{
    const TWindow* w = Find(id);
    return w ? w->Spec.Owner : NoWindow;
}

bool THeadlessBackend::Resizable(WindowId id) const
{
    const TWindow* w = Find(id);
    return w && w->Resizable;
}

bool THeadlessBackend::SystemPlaced(WindowId id) const
{
    const TWindow* w = Find(id);
    return w && w->Spec.SystemPlaced;
}

TPoint THeadlessBackend::MinClientSize(WindowId id) const
{
    const TWindow* w = Find(id);
    return w ? w->MinSize : TPoint{};
}

std::vector<WindowId> THeadlessBackend::Stacking() const
{
    std::vector<WindowId> visible;
    for (WindowId id : FStack) {
        // Every stacked id is in FWindows, so Find is dereferenced without a check.
        if (Find(id)->Visible)
            visible.push_back(id);
    }
    return visible;
}

void THeadlessBackend::Composite(TBitmap& screen) const
{
    screen.SetSize(FScreenWidth, FScreenHeight);
    TCanvas canvas(&screen);
    canvas.Brush.Color = clBackground;
    canvas.FillRect({0, 0, FScreenWidth, FScreenHeight});
    for (WindowId id : Stacking()) {
        const TWindow& w = *Find(id);
        TFrameExtents fe = FrameExtents(w.Spec.Frame);
        TRect outer = Outer(w.Client, fe);
        canvas.Brush.Color = clBtnFace;
        canvas.FillRect(outer);
        // Only frames whose top is thicker than their side border have a caption band, which runs
        // from inside the border to one pixel above the client; for a Sizeable frame that is 23 −
        // 4 − 1 = 18 rows.
        if (fe.Top > fe.Left) {
            canvas.Brush.Color = id == FActive ? clActiveCaption : clInactiveCaption;
            canvas.FillRect({outer.Left + fe.Left, outer.Top + fe.Left, outer.Right - fe.Right, w.Client.Top - 1});
            canvas.Font.SetColor(clCaptionText);
            canvas.Font.SetStyle(fsBold);
            canvas.Brush.Style = bsClear;
            TRect caption{outer.Left + fe.Left + 3, outer.Top + fe.Left, outer.Right - fe.Right, w.Client.Top - 1};
            canvas.DrawText(w.Spec.Title, caption, tfLeft | tfVerticalCenter | tfSingleLine | tfNoPrefix);
            canvas.Brush.Style = bsSolid;
        }
        TCanvas source(w.Pixels.get());
        // The copy is cut to the smaller of client and bitmap, so a bitmap smaller than the client
        // leaves the frame's fill showing.
        int width = std::min(w.Client.Width(), w.Pixels->Width());
        int height = std::min(w.Client.Height(), w.Pixels->Height());
        BitBlt(canvas, w.Client.Left, w.Client.Top, width, height, source, 0, 0);
    }
}

bool THeadlessBackend::SavePng(const std::string& path) const
{
    TBitmap screen;
    Composite(screen);
    return SaveBitmapToPng(screen, path);
}

std::string THeadlessBackend::SelectionText(TSelection selection) const
{
    auto it = FSelections.find(selection);
    return it == FSelections.end() ? std::string() : it->second;
}

}
