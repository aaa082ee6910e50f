#include "vcl/backend/sdl/SdlBackendImpl.h"
#include "vcl/backend/sdl/SdlInput.h"

namespace vcl::backend {

bool TSdlBackend::PollEvent(TEvent& event)
{
    for (;;) {
        if (!FPending.empty()) {
            event = std::move(FPending.front());
            FPending.pop_front();
            return true;
        }
        SDL_Event sdlEvent;
        if (SDL_PollEvent(&sdlEvent)) {
            Translate(sdlEvent);
            continue;
        }
        RecoverLostReleases();
        if (FFocusChanged) {
            FFocusChanged = false;
            ReconcileFocus();
            if (!FPending.empty())
                continue;
        }
        // X reports leaving one window and entering the next as two events;
        // only once the queue is drained do we know the mouse left them all.
        if (FLeavePending) {
            FLeavePending = false;
            if (FMouseWindow == NoWindow) {
                event = TEvent{};
                event.Type = TEventType::MouseMove;
                event.Pos = CursorPos();
                event.ScreenPos = event.Pos;
                event.Modifiers = ModifiersOf(static_cast<Uint16>(SDL_GetModState()));
                return true;
            }
        }
        return false;
    }
}

bool TSdlBackend::WaitEvent(int timeoutMs)
{
    if (!FPending.empty() || FLeavePending || FFocusChanged)
        return true;
    // While a button is down a release may be lost without any event telling
    // us (see RecoverLostReleases), so the server is asked now and then.
    if (FButtonsDown != 0 && FX11 && (timeoutMs < 0 || timeoutMs > 50))
        timeoutMs = 50;
    SDL_WaitEventTimeout(nullptr, timeoutMs < 0 ? -1 : timeoutMs);
    return true;
}

TPoint TSdlBackend::CursorPos() const
{
    // Inside our windows the motion events are exact, and cheaper than asking.
    // Outside, the last of them is where SDL clipped the pointer at the
    // window's edge, which still lies inside the window; the server knows better.
    if (FMouseWindow == NoWindow && FX11) {
        if (std::optional<TPoint> pos = FX11->PointerPos())
            return *pos;
    }
    return FCursor;
}

// When SDL loses track of the pointer (it left a window, a button was
// released outside, a grab ended) it puts it at the nearest point inside the
// window, on its edge, reports a move there, and stamps the next button
// events with that point. The pointer never was there. So a position on the
// edge is checked with the server: where the pointer really is, if that is in
// the window, or nothing when it is outside.
std::optional<TPoint> TSdlBackend::CheckedPos(WindowId id, TPoint pos) const
{
    const TWindow* window = Find(id);
    if (!window || !FX11)
        return pos;
    const int width = window->Client.Width();
    const int height = window->Client.Height();
    if (pos.X > 0 && pos.Y > 0 && pos.X < width - 1 && pos.Y < height - 1)
        return pos;
    std::optional<TPoint> actual = FX11->PointerPos();
    if (!actual)
        return pos;
    if (!window->Client.Contains(*actual))
        return std::nullopt;
    return TPoint{actual->X - window->Client.Left, actual->Y - window->Client.Top};
}

TPoint TSdlBackend::ScreenPosOf(WindowId id, int x, int y) const
{
    // The library's rectangle, kept in step with the events as they are
    // taken; SDL's own may already be ahead of the event being translated.
    const TWindow* window = Find(id);
    if (!window)
        return {x, y};
    return {window->Client.Left + x, window->Client.Top + y};
}

void TSdlBackend::Translate(const SDL_Event& sdlEvent)
{
    switch (sdlEvent.type) {
    case SDL_QUIT: {
        TEvent event;
        event.Type = TEventType::Quit;
        Push(std::move(event));
        break;
    }
    case SDL_WINDOWEVENT:
        TranslateWindowEvent(sdlEvent.window);
        break;
    case SDL_MOUSEMOTION: {
        const SDL_MouseMotionEvent& m = sdlEvent.motion;
        WindowId id = IdOf(m.windowID);
        if (id == NoWindow)
            break;
        std::optional<TPoint> pos = CheckedPos(id, {m.x, m.y});
        if (!pos) {
            if (FMouseWindow == id) {
                FMouseWindow = NoWindow;
                FLeavePending = true;
            }
            break;
        }
        FMouseWindow = id;
        FLeavePending = false;
        TEvent event;
        event.Type = TEventType::MouseMove;
        event.Window = id;
        event.Pos = *pos;
        event.ScreenPos = ScreenPosOf(id, pos->X, pos->Y);
        event.Modifiers = ModifiersOf(static_cast<Uint16>(SDL_GetModState()));
        FCursor = event.ScreenPos;
        Push(std::move(event));
        break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        TranslateMouseButton(sdlEvent.button);
        break;
    case SDL_MOUSEWHEEL: {
        const SDL_MouseWheelEvent& w = sdlEvent.wheel;
        WindowId id = IdOf(w.windowID);
        if (id == NoWindow || w.y == 0)
            break;
        TEvent event;
        event.Type = TEventType::MouseWheel;
        event.Window = id;
        event.Pos = CheckedPos(id, {w.mouseX, w.mouseY}).value_or(TPoint{w.mouseX, w.mouseY});
        event.ScreenPos = ScreenPosOf(id, event.Pos.X, event.Pos.Y);
        event.WheelDelta = w.direction == SDL_MOUSEWHEEL_FLIPPED ? -w.y : w.y;
        event.Modifiers = ModifiersOf(static_cast<Uint16>(SDL_GetModState()));
        FCursor = event.ScreenPos;
        Push(std::move(event));
        break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        const SDL_KeyboardEvent& k = sdlEvent.key;
        FKeyModifiers = k.keysym.mod;
        unsigned key = VirtualKeyOf(k.keysym.sym);
        if (key == 0)
            break;
        TEvent event;
        event.Type = sdlEvent.type == SDL_KEYDOWN ? TEventType::KeyDown : TEventType::KeyUp;
        event.Window = KeyboardTarget(k.windowID);
        event.Key = key;
        event.Modifiers = ModifiersOf(k.keysym.mod);
        Push(std::move(event));
        break;
    }
    case SDL_TEXTINPUT: {
        // Ctrl and Alt combinations are commands (menu access keys among
        // them), not typing; AltGr on X11 comes as the Mode modifier and
        // still types.
        if ((FKeyModifiers & (KMOD_CTRL | KMOD_ALT)) && !(FKeyModifiers & KMOD_MODE))
            break;
        TEvent event;
        event.Type = TEventType::Text;
        event.Window = KeyboardTarget(sdlEvent.text.windowID);
        event.Text = sdlEvent.text.text;
        Push(std::move(event));
        break;
    }
    default:
        break;
    }
}

void TSdlBackend::TranslateMouseButton(const SDL_MouseButtonEvent& b)
{
    const int button = ButtonOf(b.button);
    if (button < 0)
        return;
    const unsigned bit = 1u << button;
    const bool down = b.type == SDL_MOUSEBUTTONDOWN;
    TEvent event;
    event.Type = down ? TEventType::MouseDown : TEventType::MouseUp;
    event.Button = button;
    event.Modifiers = ModifiersOf(static_cast<Uint16>(SDL_GetModState()));
    WindowId id = IdOf(b.windowID);
    if (!down && id == NoWindow) {
        // Released after the pointer left our windows: SDL names no window
        // then and keeps the last position inside. The release belongs to
        // the window that saw the press, as X's implicit grab has it.
        if (!(FButtonsDown & bit) || !Find(FButtonWindow))
            return;
        id = FButtonWindow;
        event.ScreenPos = CursorPos();
        const TPoint origin = ScreenPosOf(id, 0, 0);
        event.Pos = {event.ScreenPos.X - origin.X, event.ScreenPos.Y - origin.Y};
    } else {
        if (id == NoWindow)
            return;
        event.Pos = CheckedPos(id, {b.x, b.y}).value_or(TPoint{b.x, b.y});
        event.ScreenPos = ScreenPosOf(id, event.Pos.X, event.Pos.Y);
        FCursor = event.ScreenPos;
    }
    event.Window = id;
    // SDL counts on (3, 4, ...) while presses follow quickly; as on the
    // classic desktop, every second one is a double click.
    event.Clicks = b.clicks >= 1 ? (b.clicks - 1) % 2 + 1 : 1;
    if (down) {
        if (FButtonsDown == 0)
            FButtonWindow = id;
        FButtonsDown |= bit;
        FReleasesSent &= ~bit;
    } else {
        FButtonsDown &= ~bit;
        FReleasesSent &= ~bit;
    }
    if (down && id != FActive && !IsPopup(id)) {
        // Without a window manager a click neither raises nor focuses; with
        // one, the window manager has done both, possibly before this event.
        TWindow* window = Find(id);
        if (!FHasWindowManager) {
            SDL_RaiseWindow(window->Handle);
            SDL_SetWindowInputFocus(window->Handle);
        }
        MoveToTop(id);
        KeepTopmostAbove();
        ReportActive(id, true);
    }
    Push(std::move(event));
}

void TSdlBackend::ReportActive(WindowId id, bool byClick)
{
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
        TEvent gained;
        gained.Type = TEventType::Activated;
        gained.Window = id;
        gained.ByClick = byClick;
        Push(std::move(gained));
    }
}

WindowId TSdlBackend::KeyboardTarget(Uint32 sdlWindowId) const
{
    // A drop-down that briefly had the X focus (SDL focuses every window it
    // maps when no window manager runs) passes its keys on to its owner.
    WindowId id = IdOf(sdlWindowId);
    return id == NoWindow || IsPopup(id) ? FActive : id;
}

void TSdlBackend::ReconcileFocus()
{
    // Focus changes come in pairs (out of one window, into the next) and our
    // own moves of the focus come back as events too; comparing where the
    // keyboard ends up with what the library knows reports each real change
    // once and none of the passing states.
    SDL_Window* focus = SDL_GetKeyboardFocus();
    WindowId id = focus ? IdOf(SDL_GetWindowID(focus)) : NoWindow;
    if (IsPopup(id))
        return;
    ReportActive(id, false);
}

void TSdlBackend::RecoverLostReleases()
{
    // A press makes X send the pointer's events to the pressed window until
    // the release, wherever the pointer goes. SDL ends that whenever it sees
    // the pointer enter a window or the focus change (it ungrabs the pointer
    // to undo grabs of its own), so a release outside our windows can go
    // nowhere; SDL then believes the button is still down and ignores the
    // next press. The server knows which buttons are down: a release it has
    // and we lack is sent to the pressed window, where SDL takes it like any
    // other.
    if (FButtonsDown == 0 || !FX11)
        return;
    const TWindow* window = Find(FButtonWindow);
    std::optional<std::pair<unsigned, TPoint>> state = FX11->PointerState();
    if (!window || !state)
        return;
    const unsigned lost = FButtonsDown & ~state->first & ~FReleasesSent;
    for (int button = 0; button < 3; ++button) {
        if (lost & (1u << button))
            FX11->SendButtonRelease(window->Handle, button, state->second);
    }
    FReleasesSent |= lost;
}

void TSdlBackend::TranslateWindowEvent(const SDL_WindowEvent& w)
{
    WindowId id = IdOf(w.windowID);
    TWindow* window = Find(id);
    if (!window)
        return;
    TEvent event;
    event.Window = id;
    switch (w.event) {
    case SDL_WINDOWEVENT_EXPOSED:
        RememberFrameExtents(*window);
        event.Type = TEventType::Exposed;
        Push(std::move(event));
        break;
    case SDL_WINDOWEVENT_MOVED:
    case SDL_WINDOWEVENT_SIZE_CHANGED: {
        // A window manager that lets go of a hidden window leaves it where
        // its frame was; the rectangle that counts is the library's.
        if (!window->Visible)
            break;
        const TRect now = ActualClientRect(*window);
        if (now == window->Client)
            break;
        bool resized = now.Width() != window->Client.Width() || now.Height() != window->Client.Height();
        window->Client = now;
        event.Type = resized ? TEventType::Resized : TEventType::Moved;
        event.ClientRect = now;
        Push(std::move(event));
        break;
    }
    case SDL_WINDOWEVENT_ENTER:
        FMouseWindow = id;
        FLeavePending = false;
        break;
    case SDL_WINDOWEVENT_LEAVE:
        if (FMouseWindow == id) {
            FMouseWindow = NoWindow;
            FLeavePending = true;
        }
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        if (window->Frame == TFrameKind::PopupMenu) {
            // A popup never keeps the keyboard: it stays with the owner.
            if (const TWindow* active = Find(FActive); active && active->Visible)
                SDL_SetWindowInputFocus(active->Handle);
        }
        FFocusChanged = true;
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        FFocusChanged = true;
        break;
    case SDL_WINDOWEVENT_CLOSE:
        event.Type = TEventType::CloseRequest;
        Push(std::move(event));
        break;
    default:
        break;
    }
}

}
