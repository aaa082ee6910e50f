#include "vcl/backend/sdl/SdlBackendImpl.h"

#include "vcl/core/Exceptions.h"
#include "vcl/graphics/Bitmap.h"
#include "vcl/graphics/Icon.h"

#include <algorithm>
#include <cstring>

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

TRect RectOf(const SDL_Rect& r) { return Bounds(r.x, r.y, r.w, r.h); }

}

Uint32 SdlWindowFlags(TFrameKind frame, bool stayOnTop)
{
    Uint32 flags = SDL_WINDOW_HIDDEN;
    switch (frame) {
    case TFrameKind::None:
        flags |= SDL_WINDOW_BORDERLESS;
        break;
    case TFrameKind::Single:
    case TFrameKind::Dialog:
        break;
    case TFrameKind::Sizeable:
        flags |= SDL_WINDOW_RESIZABLE;
        break;
    case TFrameKind::ToolWindow:
        flags |= SDL_WINDOW_UTILITY;
        break;
    case TFrameKind::SizeToolWindow:
        flags |= SDL_WINDOW_UTILITY | SDL_WINDOW_RESIZABLE;
        break;
    case TFrameKind::PopupMenu:
        flags |= SDL_WINDOW_POPUP_MENU | SDL_WINDOW_BORDERLESS | SDL_WINDOW_ALWAYS_ON_TOP;
        break;
    }
    if (stayOnTop)
        flags |= SDL_WINDOW_ALWAYS_ON_TOP;
    return flags;
}

TSdlBackend::TSdlBackend(std::unique_ptr<TX11Display> x11, bool hasWindowManager)
    : FX11(std::move(x11)), FHasWindowManager(hasWindowManager)
{
    if (FX11)
        FCursor = FX11->PointerPos().value_or(TPoint{});
    SDL_StartTextInput();
}

TSdlBackend::~TSdlBackend()
{
    for (auto& [id, window] : FWindows) {
        if (FX11)
            FX11->Forget(window.Handle);
        SDL_DestroyWindow(window.Handle);
    }
    FWindows.clear();
    FX11.reset();
    SDL_Quit();
}

TSdlBackend::TWindow* TSdlBackend::Find(WindowId id)
{
    auto it = FWindows.find(id);
    return it == FWindows.end() ? nullptr : &it->second;
}

const TSdlBackend::TWindow* TSdlBackend::Find(WindowId id) const
{
    auto it = FWindows.find(id);
    return it == FWindows.end() ? nullptr : &it->second;
}

WindowId TSdlBackend::IdOf(Uint32 sdlWindowId) const
{
    auto it = FBySdlId.find(sdlWindowId);
    return it == FBySdlId.end() ? NoWindow : it->second;
}

bool TSdlBackend::IsPopup(WindowId id) const
{
    const TWindow* window = Find(id);
    return window && window->Frame == TFrameKind::PopupMenu;
}

TRect TSdlBackend::ActualClientRect(const TWindow& window) const
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    SDL_GetWindowPosition(window.Handle, &x, &y);
    SDL_GetWindowSize(window.Handle, &width, &height);
    // SDL takes a position the window had before the window manager framed
    // it as relative to the frame, and keeps the wrong value until the next
    // move; the server knows the truth.
    if (FX11) {
        if (std::optional<TPoint> origin = FX11->ClientOrigin(window.Handle)) {
            x = origin->X;
            y = origin->Y;
        }
    }
    return Bounds(x, y, width, height);
}

void TSdlBackend::AlignSdlPosition(const TWindow& window)
{
    // Some SDL calls move the window again to where SDL believes it is;
    // that belief must be the truth first.
    if (!window.Visible || !IsManaged(window))
        return;
    const TRect actual = ActualClientRect(window);
    int x = 0;
    int y = 0;
    SDL_GetWindowPosition(window.Handle, &x, &y);
    if (x != actual.Left || y != actual.Top)
        SDL_SetWindowPosition(window.Handle, actual.Left, actual.Top);
}

WindowId TSdlBackend::CreateWindow(const TWindowSpec& spec)
{
    const TRect& r = spec.ClientRect;
    SDL_Window* handle = SDL_CreateWindow(spec.Title.c_str(), r.Left, r.Top, std::max(1, r.Width()),
                                          std::max(1, r.Height()), SdlWindowFlags(spec.Frame, spec.StayOnTop));
    if (!handle)
        throw EOutOfResources(std::string("Cannot create a window: ") + SDL_GetError());
    WindowId id = FNextId++;
    TWindow& window = FWindows[id];
    window.Handle = handle;
    window.Frame = spec.Frame;
    window.StayOnTop = spec.StayOnTop;
    window.Client = ActualClientRect(window);
    FBySdlId[SDL_GetWindowID(handle)] = id;
    return id;
}

void TSdlBackend::DestroyWindow(WindowId id)
{
    TWindow* window = Find(id);
    if (!window)
        return;
    FBySdlId.erase(SDL_GetWindowID(window->Handle));
    if (FX11)
        FX11->Forget(window->Handle);
    SDL_DestroyWindow(window->Handle);
    FWindows.erase(id);
    std::erase(FStacking, id);
    std::erase_if(FPending, [id](const TEvent& e) { return e.Window == id; });
    if (FButtonWindow == id) {
        FButtonWindow = NoWindow;
        FButtonsDown = 0;
        FReleasesSent = 0;
    }
    if (FActive == id)
        FActive = NoWindow;
    if (FMouseWindow == id) {
        FMouseWindow = NoWindow;
        FLeavePending = true;
    }
}

void TSdlBackend::SetClientRect(WindowId id, const TRect& clientRect)
{
    TWindow* window = Find(id);
    if (!window)
        return;
    window->Client = clientRect;
    // A hidden window under a window manager is placed when it is shown.
    if (window->Visible || !IsManaged(*window))
        SDL_SetWindowPosition(window->Handle, clientRect.Left, clientRect.Top);
    // (SDL_SetWindowPosition has just set SDL's idea of the position, which
    // SDL_SetWindowSize reuses.)
    SDL_SetWindowSize(window->Handle, std::max(1, clientRect.Width()), std::max(1, clientRect.Height()));
}

bool TSdlBackend::IsManaged(const TWindow& window) const
{
    return FHasWindowManager && window.Frame != TFrameKind::PopupMenu;
}

TRect TSdlBackend::ClientRect(WindowId id) const
{
    // SDL's own idea lags behind a window manager's placement until the next
    // event pump; the library's rectangle is the one it set or was told of.
    const TWindow* window = Find(id);
    return window ? window->Client : TRect{};
}

void TSdlBackend::SetTitle(WindowId id, const std::string& title)
{
    if (TWindow* window = Find(id))
        SDL_SetWindowTitle(window->Handle, title.c_str());
}

void TSdlBackend::SetIcon(WindowId id, const TIcon& icon)
{
    TWindow* window = Find(id);
    if (!window || icon.Empty())
        return;
    // SDL copies the pixels into the window's property; the surface only borrows them.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(icon.Pixels().data()),
        icon.Width(), icon.Height(), 32, icon.Width() * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!surface)
        return;
    SDL_SetWindowIcon(window->Handle, surface);
    SDL_FreeSurface(surface);
}

void TSdlBackend::SetMinClientSize(WindowId id, int width, int height)
{
    if (TWindow* window = Find(id)) {
        AlignSdlPosition(*window);
        SDL_SetWindowMinimumSize(window->Handle, std::max(1, width), std::max(1, height));
    }
}

void TSdlBackend::SetResizable(WindowId id, bool resizable)
{
    if (TWindow* window = Find(id)) {
        AlignSdlPosition(*window);
        SDL_SetWindowResizable(window->Handle, resizable ? SDL_TRUE : SDL_FALSE);
    }
}

void TSdlBackend::Maximize(WindowId id)
{
    TWindow* window = Find(id);
    if (!window)
        return;
    if (FHasWindowManager && (SDL_GetWindowFlags(window->Handle) & SDL_WINDOW_RESIZABLE)) {
        SDL_MaximizeWindow(window->Handle);
        return;
    }
    // Without a window manager, or for a fixed frame it would refuse to
    // maximize, the client fills the work area inside the frame.
    TFrameExtents frame = FrameExtents(window->Frame);
    TRect area = WorkArea();
    SetClientRect(id, {area.Left + frame.Left, area.Top + frame.Top, area.Right - frame.Right, area.Bottom - frame.Bottom});
}

void TSdlBackend::Show(WindowId id, bool activate)
{
    TWindow* window = Find(id);
    if (!window)
        return;
    if (FX11)
        FHasWindowManager = FX11->HasWindowManager();
    if (window->Visible) {
        if (activate)
            Activate(id);
        return;
    }
    window->Visible = true;
    if (IsManaged(*window) && FX11) {
        // The window manager puts the frame's corner where the unframed
        // window lies, so that is placed by the frame's size. SDL is bypassed:
        // for a hidden window it mixes framed and unframed positions, and it
        // waits 100 ms when a move changes nothing.
        const TFrameExtents frame = FrameExtents(window->Frame);
        FX11->MoveWindow(window->Handle, window->Client.Left - frame.Left, window->Client.Top - frame.Top);
        FX11->SetFocusOnMap(window->Handle, activate);
    }
    // A drop-down must not take the keyboard: without a window manager SDL
    // would focus it, and the focus moving away and back replays held keys.
    window->MappedDirectly = window->Frame == TFrameKind::PopupMenu && !FHasWindowManager && FX11;
    if (window->MappedDirectly)
        FX11->MapRaised(window->Handle);
    else
        SDL_ShowWindow(window->Handle);
    MoveToTop(id);
    if (activate && window->Frame != TFrameKind::PopupMenu) {
        RaiseAndFocus(id);
    } else {
        // Without a window manager SDL gives every window it shows the
        // keyboard; it goes back to the active window.
        if (!FHasWindowManager && !window->MappedDirectly) {
            if (const TWindow* active = Find(FActive); active && active->Visible)
                SDL_SetWindowInputFocus(active->Handle);
        }
        KeepTopmostAbove();
    }
    RememberFrameExtents(*window);
}

void TSdlBackend::Hide(WindowId id)
{
    TWindow* window = Find(id);
    if (!window || !window->Visible)
        return;
    window->Visible = false;
    if (window->MappedDirectly)
        FX11->Unmap(window->Handle);
    else
        SDL_HideWindow(window->Handle);
    std::erase(FStacking, id);
    if (FActive == id)
        FActive = NoWindow;
}

void TSdlBackend::Raise(WindowId id)
{
    TWindow* window = Find(id);
    if (!window || !window->Visible)
        return;
    if ((FHasWindowManager || window->MappedDirectly) && FX11)
        FX11->RaiseWindow(window->Handle);
    else
        SDL_RaiseWindow(window->Handle);
    MoveToTop(id);
    KeepTopmostAbove();
}

void TSdlBackend::Activate(WindowId id)
{
    TWindow* window = Find(id);
    if (!window || !window->Visible || window->Frame == TFrameKind::PopupMenu)
        return;
    RaiseAndFocus(id);
}

void TSdlBackend::RaiseAndFocus(WindowId id)
{
    TWindow* window = Find(id);
    SDL_RaiseWindow(window->Handle);
    // Without a window manager nobody gives our windows the keyboard.
    if (!FHasWindowManager)
        SDL_SetWindowInputFocus(window->Handle);
    FActive = id;
    MoveToTop(id);
    KeepTopmostAbove();
}

void TSdlBackend::MoveToTop(WindowId id)
{
    std::erase(FStacking, id);
    FStacking.push_back(id);
}

void TSdlBackend::KeepTopmostAbove()
{
    // A window manager keeps stay-on-top windows above by itself; without one
    // X stacks in raise order, so the stay-on-top windows, then the popups,
    // are raised again above whatever came up last.
    if (FHasWindowManager)
        return;
    auto rank = [this](WindowId id) {
        const TWindow* window = Find(id);
        if (window->Frame == TFrameKind::PopupMenu)
            return 2;
        return window->StayOnTop ? 1 : 0;
    };
    std::stable_sort(FStacking.begin(), FStacking.end(), [&](WindowId a, WindowId b) { return rank(a) < rank(b); });
    for (WindowId id : FStacking) {
        if (rank(id) > 0)
            SDL_RaiseWindow(Find(id)->Handle);
    }
}

void TSdlBackend::Present(WindowId id, const TBitmap& buffer, const std::vector<TRect>& rects)
{
    TWindow* window = Find(id);
    if (!window || rects.empty())
        return;
    // Straight from the back buffer to the server where the window's pixels
    // are laid out like ours. SDL's window surface is a shared-memory copy of
    // the whole window, and filling it the first time (fresh pages for the
    // program and for the server) costs more than the rest of the first frame.
    if (FX11 && FX11->PutPixels(window->Handle, buffer, rects))
        return;
    // SDL makes a new surface after every size change; asking each time is cheap.
    SDL_Surface* surface = SDL_GetWindowSurface(window->Handle);
    if (!surface)
        return;
    const TRect bounds{0, 0, std::min(buffer.Width(), surface->w), std::min(buffer.Height(), surface->h)};
    const Uint32 format = surface->format->format;
    const bool sameLayout = format == SDL_PIXELFORMAT_XRGB8888 || format == SDL_PIXELFORMAT_ARGB8888;

    std::vector<SDL_Rect> updates;
    updates.reserve(rects.size());
    if (SDL_MUSTLOCK(surface))
        SDL_LockSurface(surface);
    for (const TRect& rect : rects) {
        const TRect r = rect.Intersect(bounds);
        if (r.IsEmpty())
            continue;
        for (int y = r.Top; y < r.Bottom; ++y) {
            const std::uint32_t* source = buffer.ScanLine(y) + r.Left;
            auto* target = static_cast<Uint8*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch
                + static_cast<std::ptrdiff_t>(r.Left) * surface->format->BytesPerPixel;
            if (sameLayout)
                std::memcpy(target, source, static_cast<std::size_t>(r.Width()) * 4);
            else
                SDL_ConvertPixels(r.Width(), 1, SDL_PIXELFORMAT_XRGB8888, source, r.Width() * 4, format, target,
                                  surface->pitch);
        }
        updates.push_back({r.Left, r.Top, r.Width(), r.Height()});
    }
    if (SDL_MUSTLOCK(surface))
        SDL_UnlockSurface(surface);
    if (!updates.empty())
        SDL_UpdateWindowSurfaceRects(window->Handle, updates.data(), static_cast<int>(updates.size()));
}

void TSdlBackend::RememberFrameExtents(const TWindow& window)
{
    if (!FHasWindowManager || !IsFramed(window.Frame) || !window.Visible)
        return;
    int top = 0;
    int left = 0;
    int bottom = 0;
    int right = 0;
    if (SDL_GetWindowBordersSize(window.Handle, &top, &left, &bottom, &right) != 0)
        return;
    // Zeros mean the window manager has not framed the window yet.
    if (top == 0 && left == 0 && bottom == 0 && right == 0)
        return;
    FFrameExtents[static_cast<std::size_t>(window.Frame)] = TFrameExtents{left, top, right, bottom};
}

TFrameExtents TSdlBackend::FrameExtents(TFrameKind kind) const
{
    if (!FHasWindowManager || !IsFramed(kind))
        return {};
    auto& known = FFrameExtents[static_cast<std::size_t>(kind)];
    if (!known && FX11) {
        // Ask the window manager about a hidden window of that kind; it answers
        // before the window is ever shown. One try per kind: a window manager
        // that does not answer gets the guess until a real window is shown.
        SDL_Window* probe = SDL_CreateWindow("", 0, 0, 64, 64, SdlWindowFlags(kind, false));
        if (probe) {
            std::optional<TFrameExtents> answer = FX11->RequestFrameExtents(probe, 250);
            SDL_DestroyWindow(probe);
            known = answer.value_or(GuessedFrameExtents(kind));
        }
    }
    return known.value_or(GuessedFrameExtents(kind));
}

TRect TSdlBackend::ScreenRect() const
{
    SDL_Rect r{};
    if (SDL_GetDisplayBounds(0, &r) != 0)
        return {};
    return RectOf(r);
}

TRect TSdlBackend::WorkArea() const
{
    SDL_Rect r{};
    if (SDL_GetDisplayUsableBounds(0, &r) != 0)
        return ScreenRect();
    return RectOf(r);
}

std::int64_t TSdlBackend::NowMs() const { return static_cast<std::int64_t>(SDL_GetTicks64()); }

}
