#pragma once

#include "vcl/backend/Backend.h"

#include <memory>

namespace vcl::backend {

// Shows the library a backend whose windows, frames and pointer are in
// screen pixels as one in logical pixels, mapped by a scale other than 1.
// A window's position is mapped as an edge and its size as a size, so that
// its back buffer (the client size mapped) fills it exactly wherever it
// stands; what the screen reports is mapped back: a point lies in the logical
// pixel that holds it; a window's logical size and frame cover all of its
// screen pixels; the screen and the work area are what lies whole within them.
// Presented buffers are already at the screen's resolution; their rectangles,
// in the window's own coordinates, are mapped edge by edge. When the desktop's
// settings change (a SettingsChanged event passing through), the scale becomes
// theirs: events after it are mapped by the new scale, and the library lays
// its windows out again.
class TScaledBackend final : public TBackend {
public:
    TScaledBackend(std::unique_ptr<TBackend> screen, TScale scale);

    TScale Scale() const override { return FScale; }
    TDesktopSettings DesktopSettings() const override { return FScreen->DesktopSettings(); }

    WindowId CreateWindow(const TWindowSpec& spec) override;
    void DestroyWindow(WindowId id) override { FScreen->DestroyWindow(id); }
    void SetClientRect(WindowId id, const TRect& clientRect) override;
    TRect ClientRect(WindowId id) const override;
    void SetTitle(WindowId id, const std::string& title) override { FScreen->SetTitle(id, title); }
    void SetIcon(WindowId id, const TIcon& icon) override { FScreen->SetIcon(id, icon); }
    void SetMinClientSize(WindowId id, int width, int height) override;
    void SetResizable(WindowId id, bool resizable) override { FScreen->SetResizable(id, resizable); }
    void Maximize(WindowId id) override { FScreen->Maximize(id); }
    void Show(WindowId id, bool activate) override { FScreen->Show(id, activate); }
    void Hide(WindowId id) override { FScreen->Hide(id); }
    void Raise(WindowId id) override { FScreen->Raise(id); }
    void Activate(WindowId id) override { FScreen->Activate(id); }
    WindowId ActiveWindow() const override { return FScreen->ActiveWindow(); }
    void Present(WindowId id, const TBitmap& buffer, const std::vector<TRect>& rects) override;

    TFrameExtents FrameExtents(TFrameKind kind) const override;
    TRect ScreenRect() const override;
    TRect WorkArea() const override;
    TPoint CursorPos() const override;
    std::string AccessibilityBusAddress() const override;

    bool PollEvent(TEvent& event) override;
    bool WaitEvent(int timeoutMs) override { return FScreen->WaitEvent(timeoutMs); }
    std::int64_t NowMs() const override { return FScreen->NowMs(); }
    void OwnSelection(TSelection selection, const std::string& text) override
    {
        FScreen->OwnSelection(selection, text);
    }

private:
    // A window's rectangle on the screen, and back.
    TRect ToScreen(const TRect& r) const;
    TRect ToLogical(const TRect& r) const;

    std::unique_ptr<TBackend> FScreen;
    TScale FScale;
};

// The backend as it is at scale 1, else wrapped in a TScaledBackend.
std::unique_ptr<TBackend> WithScale(std::unique_ptr<TBackend> screen, TScale scale);

}
