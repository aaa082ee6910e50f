#pragma once

#include "vcl/backend/Backend.h"
#include "vcl/backend/sdl/X11Display.h"

#include <SDL.h>

#include <array>
#include <deque>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace vcl::backend {

// SDL2 windows on X11. Activation follows one rule: ActiveWindow() changes at
// once when the library asks (Show with activation, Activate), and the
// Activated/Deactivated events report only the changes it did not ask for
// (a click, the window manager, another program). Moved/Resized likewise
// report only rectangles that differ from the last one the library set or
// was told. Further conventions of the events:
// - a MouseMove with Window NoWindow (Pos = ScreenPos) says the pointer left
//   all our windows;
// - a MouseUp goes to the window that saw the press, also when the pointer
//   is outside it (Pos then lies outside the client area);
// - Clicks is 2 for a double click and 1 otherwise (a third quick press is 1);
// - Ctrl and Alt combinations give KeyDown/KeyUp but no Text.
class TSdlBackend final : public TBackend {
public:
    TSdlBackend(std::unique_ptr<TX11Display> x11, bool hasWindowManager);
    ~TSdlBackend() override;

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
    void Present(WindowId id, const TBitmap& buffer, const std::vector<TRect>& rects) override;

    TFrameExtents FrameExtents(TFrameKind kind) const override;
    TRect ScreenRect() const override;
    TRect WorkArea() const override;
    TPoint CursorPos() const override;

    bool PollEvent(TEvent& event) override;
    bool WaitEvent(int timeoutMs) override;
    std::int64_t NowMs() const override;

private:
    struct TWindow {
        SDL_Window* Handle = nullptr;
        TFrameKind Frame = TFrameKind::Sizeable;
        bool StayOnTop = false;
        bool Visible = false;
        // Mapped through Xlib rather than SDL (a drop-down with no window manager).
        bool MappedDirectly = false;
        // The client rectangle the library last set or was told of.
        TRect Client;
    };

    TWindow* Find(WindowId id);
    const TWindow* Find(WindowId id) const;
    WindowId IdOf(Uint32 sdlWindowId) const;
    TRect ActualClientRect(const TWindow& window) const;
    void AlignSdlPosition(const TWindow& window);
    bool IsPopup(WindowId id) const;
    bool IsManaged(const TWindow& window) const;

    // Stacking and focus done by us when no window manager does them.
    void MoveToTop(WindowId id);
    void KeepTopmostAbove();
    void RaiseAndFocus(WindowId id);
    void RememberFrameExtents(const TWindow& window);

    // Event translation (SdlEvents.cpp).
    void Translate(const SDL_Event& event);
    void TranslateWindowEvent(const SDL_WindowEvent& event);
    void TranslateMouseButton(const SDL_MouseButtonEvent& event);
    void Push(TEvent event) { FPending.push_back(std::move(event)); }
    void ReportActive(WindowId id, bool byClick);
    // The window a key event goes to: the active window for keys that reached a drop-down.
    WindowId KeyboardTarget(Uint32 sdlWindowId) const;
    void ReconcileFocus();
    TPoint ScreenPosOf(WindowId id, int x, int y) const;
    std::optional<TPoint> CheckedPos(WindowId id, TPoint pos) const;
    void RecoverLostReleases();

    std::unique_ptr<TX11Display> FX11;
    bool FHasWindowManager = false;
    std::unordered_map<WindowId, TWindow> FWindows;
    std::unordered_map<Uint32, WindowId> FBySdlId;
    // Visible windows, bottom to top, as we raised them.
    std::vector<WindowId> FStacking;
    std::deque<TEvent> FPending;
    WindowId FNextId = 1;
    WindowId FActive = NoWindow;
    WindowId FMouseWindow = NoWindow;
    // Buttons held (bit 0 left, 1 right, 2 middle) and the window that saw the first press.
    unsigned FButtonsDown = 0;
    WindowId FButtonWindow = NoWindow;
    // Releases we had the server send because SDL missed them (see RecoverLostReleases).
    unsigned FReleasesSent = 0;
    bool FLeavePending = false;
    bool FFocusChanged = false;
    TPoint FCursor;
    Uint16 FKeyModifiers = 0;
    mutable std::array<std::optional<TFrameExtents>, 7> FFrameExtents;
};

Uint32 SdlWindowFlags(TFrameKind frame, bool stayOnTop);

}
