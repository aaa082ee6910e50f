#pragma once

#include "vcl/backend/Backend.h"

#include <memory>

namespace vcl::backend {

// Shows the library a backend whose windows, frames and pointer are in
// screen pixels as one in logical pixels, each Scale × Scale screen pixels.
// Rectangles the library sets are multiplied; what the screen reports is
// divided: a point lies in the logical pixel whose screen pixels hold it; a
// window's logical rectangle and frame cover all of its screen pixels; the
// screen and the work area are what lies whole within them.
// Presented buffers are already at the screen's resolution; only their
// rectangles are mapped.
class TScaledBackend final : public TBackend {
public:
    TScaledBackend(std::unique_ptr<TBackend> screen, int scale);

    int Scale() const override { return FScale; }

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

    bool PollEvent(TEvent& event) override;
    bool WaitEvent(int timeoutMs) override { return FScreen->WaitEvent(timeoutMs); }
    std::int64_t NowMs() const override { return FScreen->NowMs(); }
    void OwnSelection(TSelection selection, const std::string& text) override
    {
        FScreen->OwnSelection(selection, text);
    }

private:
    TRect ToScreen(const TRect& r) const;
    // The logical rectangle that covers r (a window).
    TRect ToLogical(const TRect& r) const;
    // The logical rectangle that lies within r (the screen, the work area).
    TRect ToLogicalInside(const TRect& r) const;
    TPoint ToLogical(TPoint p) const;

    std::unique_ptr<TBackend> FScreen;
    int FScale;
};

// The backend as it is at scale 1, else wrapped in a TScaledBackend.
std::unique_ptr<TBackend> WithScale(std::unique_ptr<TBackend> screen, int scale);

}
