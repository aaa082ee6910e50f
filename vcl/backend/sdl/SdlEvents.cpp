#include <cstdio>
#include <cstdlib>
#include "vcl/backend/sdl/SdlBackendImpl.h"
#include "vcl/backend/sdl/SdlInput.h"

#include <array>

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

bool TSdlBackend::LeaveFollows(Uint32 sdlWindowId) const
{
    // When the pointer leaves a window (also when a button is released
    // outside it) SDL first moves it to the nearest point inside, then
    // reports the leave. That point was never visited, and hovering the
    // control there would be wrong.
    std::array<SDL_Event, 8> queued;
    int count = SDL_PeepEvents(queued.data(), static_cast<int>(queued.size()), SDL_PEEKEVENT, SDL_FIRSTEVENT,
                               SDL_LASTEVENT);
    for (int i = 0; i < count; ++i) {
        const SDL_Event& next = queued[static_cast<std::size_t>(i)];
        if (next.type == SDL_MOUSEMOTION && next.motion.windowID == sdlWindowId)
            continue;
        return next.type == SDL_WINDOWEVENT && next.window.event == SDL_WINDOWEVENT_LEAVE
            && next.window.windowID == sdlWindowId;
    }
    return false;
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
    if (getenv("SDLDBG")) {
        if (sdlEvent.type == SDL_WINDOWEVENT) fprintf(stderr, "  raw window %u ev %d\n", sdlEvent.window.windowID, sdlEvent.window.event);
        else if (sdlEvent.type == SDL_MOUSEMOTION) fprintf(stderr, "  raw motion %u %d,%d state %u\n", sdlEvent.motion.windowID, sdlEvent.motion.x, sdlEvent.motion.y, sdlEvent.motion.state);
        else if (sdlEvent.type == SDL_MOUSEBUTTONUP || sdlEvent.type == SDL_MOUSEBUTTONDOWN) fprintf(stderr, "  raw button %u type %x %d,%d\n", sdlEvent.button.windowID, sdlEvent.type, sdlEvent.button.x, sdlEvent.button.y);
        else fprintf(stderr, "  raw type %x\n", sdlEvent.type);
    }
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
        if (id == NoWindow || LeaveFollows(m.windowID))
            break;
        FMouseWindow = id;
        FLeavePending = false;
        TEvent event;
        event.Type = TEventType::MouseMove;
        event.Window = id;
        event.Pos = {m.x, m.y};
        event.ScreenPos = ScreenPosOf(id, m.x, m.y);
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
        event.Pos = {w.mouseX, w.mouseY};
        event.ScreenPos = ScreenPosOf(id, w.mouseX, w.mouseY);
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
        WindowId id = IdOf(k.windowID);
        TEvent event;
        event.Type = sdlEvent.type == SDL_KEYDOWN ? TEventType::KeyDown : TEventType::KeyUp;
        event.Window = id != NoWindow ? id : FActive;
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
        WindowId id = IdOf(sdlEvent.text.windowID);
        TEvent event;
        event.Type = TEventType::Text;
        event.Window = id != NoWindow ? id : FActive;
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
        event.Pos = {b.x, b.y};
        event.ScreenPos = ScreenPosOf(id, b.x, b.y);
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
    } else {
        FButtonsDown &= ~bit;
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
