#pragma once

#include "vcl/backend/Backend.h"
#include "vcl/backend/ClickCounter.h"
#include "vcl/backend/EventQueue.h"
#include "vcl/graphics/Bitmap.h"

#include <map>
#include <memory>

namespace vcl::backend {

// An in-memory screen for tests: windows, stacking and activation kept here,
// a virtual clock that only moves when told (or when the loop waits for a
// timer), input injected by the test, and a picture of the screen.
class THeadlessBackend : public TBackend {
public:
    // The work area is the screen less a task bar of taskBarHeight at the bottom.
    THeadlessBackend(int screenWidth, int screenHeight, int taskBarHeight = 40);
    ~THeadlessBackend() override;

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
    TRect ScreenRect() const override { return {0, 0, FScreenWidth, FScreenHeight}; }
    TRect WorkArea() const override { return {0, 0, FScreenWidth, FScreenHeight - FTaskBarHeight}; }
    TPoint CursorPos() const override { return FCursor; }
    bool PollEvent(TEvent& event) override;
    bool WaitEvent(int timeoutMs) override;
    std::int64_t NowMs() const override { return FNow; }
    TDesktopSettings DesktopSettings() const override { return FDesktopSettings; }
    void OwnSelection(TSelection selection, const std::string& text) override { FSelections[selection] = text; }

    // Input, as a user would give it. Positions are on the screen.
    void MoveMouse(int x, int y);
    void PressMouse(int button = 0);
    void ReleaseMouse(int button = 0);
    void Click(int x, int y, int button = 0);
    void Wheel(int delta);
    // A key goes to the active window; modifiers as TKeyModifier flags.
    void PressKey(unsigned key, unsigned modifiers = 0);
    void ReleaseKey(unsigned key, unsigned modifiers = 0);
    // Press and release; with kmAlt, Alt goes down first and up last, as typed.
    void TapKey(unsigned key, unsigned modifiers = 0);
    void TypeText(const std::string& text);
    // The window manager's close box.
    void RequestClose(WindowId id);
    void AdvanceClock(int ms) { FNow += ms; }
    // The screen takes a new size, as RandR changes it; the program is told.
    void SetScreenSize(int width, int height);
    // The desktop publishes new settings; the program is told.
    void SetDesktopSettings(const TDesktopSettings& settings);
    // The frame a desktop gives a kind of window from now on, as one that
    // tells its true frame only once a window of that kind was framed.
    void SetFrameExtents(TFrameKind kind, TFrameExtents extents) { FToldFrames[kind] = extents; }

    // What a test can look at.
    bool IsVisible(WindowId id) const;
    std::string Title(WindowId id) const;
    // The icon's pixels as last set; empty when none was.
    std::vector<std::uint32_t> IconPixels(WindowId id) const;
    TFrameKind Frame(WindowId id) const;
    bool StayOnTop(WindowId id) const;
    WindowId Owner(WindowId id) const;
    bool Resizable(WindowId id) const;
    // Created to be placed by the desktop rather than where the program asks.
    bool SystemPlaced(WindowId id) const;
    TPoint MinClientSize(WindowId id) const;
    // Visible windows from the bottom of the stack to the top.
    std::vector<WindowId> Stacking() const;
    // The top visible window whose outer rectangle (frame included) holds p.
    WindowId WindowAt(TPoint p) const;
    // The rectangles a window presented since the last ClearPresented, in its client coordinates.
    std::vector<TRect> PresentedRects(WindowId id) const;
    int PresentCount() const { return FPresentCount; }
    void ClearPresented();
    // The screen as a user sees it: desktop, frames and the presented pixels of each window.
    void Composite(TBitmap& screen) const;
    bool SavePng(const std::string& path) const;
    // The text the program last offered as the selection; empty when it offered none.
    std::string SelectionText(TSelection selection) const;

private:
    struct TWindow {
        TWindowSpec Spec;
        TRect Client;
        bool Visible = false;
        bool Resizable = true;
        TPoint MinSize;
        std::vector<std::uint32_t> Icon;
        std::unique_ptr<TBitmap> Pixels;
    };

    TWindow* Find(WindowId id);
    const TWindow* Find(WindowId id) const;
    int Layer(const TWindow& w) const;
    WindowId TopDropDown() const;
    void Push(TEvent event);
    TEvent MouseEvent(TEventType type, int button) const;
    void QueueKey(TEventType type, unsigned key, unsigned modifiers);
    void SetActive(WindowId id, bool byClick);

    std::map<TFrameKind, TFrameExtents> FToldFrames;
    std::map<TSelection, std::string> FSelections;
    int FScreenWidth;
    int FScreenHeight;
    int FTaskBarHeight;
    std::map<WindowId, TWindow> FWindows;
    std::vector<WindowId> FStack;
    WindowId FNextId = 1;
    WindowId FActive = NoWindow;
    WindowId FGrab = NoWindow;
    unsigned FButtons = 0;
    TPoint FCursor;
    TEventQueue FQueue;
    std::int64_t FNow = 1000;
    std::vector<std::pair<WindowId, TRect>> FPresented;
    int FPresentCount = 0;
    TClickCounter FClicks;
    TDesktopSettings FDesktopSettings;
};

}
