/*
 * Manages a popup window that stays on top. Open creates it on first use and registers it with the
 * message loop, sizes a surface at the desktop's scale and paints it. Close only hides it; the
 * destructor unregisters and destroys it. PaintInvalid calls OnPaint when dirty and presents the
 * whole surface, and other events go to OnEvent while the window is open.
 */
#include "vcl/loop/DropDown.h"

#include "vcl/backend/Backend.h"
#include "vcl/graphics/Canvas.h"
#include "vcl/loop/MessageLoop.h"

#include <algorithm>

namespace vcl {

TDropDownWindow::~TDropDownWindow()
{
    if (FWindow == NoWindow)
        return;
    if (TMessageLoop* loop = MessageLoop())
        loop->UnregisterTopLevel(this);
    if (backend::HasBackend())
        backend::Backend().DestroyWindow(FWindow);
}

void TDropDownWindow::Open(const TRect& screenRect)
{
    backend::TBackend& b = backend::Backend();
    if (FWindow == NoWindow) {
        backend::TWindowSpec spec;
        spec.Frame = backend::TFrameKind::PopupMenu;
        spec.StayOnTop = true;
        spec.ClientRect = screenRect;
        FWindow = b.CreateWindow(spec);
        MessageLoop()->RegisterTopLevel(this);
    }
    FRect = screenRect;
    FScale = b.Scale();
    FSurface.SetSize(FScale.Edge(screenRect.Width()), FScale.Edge(screenRect.Height()));
    b.SetClientRect(FWindow, screenRect);
    FOpen = true;
    FDirty = true;
    PaintInvalid();
    b.Show(FWindow, false);
    b.Raise(FWindow);
}

void TDropDownWindow::DropFrom(const TRect& anchor, int width, int height)
{
    TRect screen = backend::Backend().ScreenRect();
    // Kept on screen across: shifted left when it would pass the right edge, but never past the
    // left edge.
    int left = std::max(screen.Left, std::min(anchor.Left, screen.Right - width));
    int top = anchor.Bottom;
    // Drops below the anchor if it fits, else opens above it, clamped to the screen top; with
    // anchor bottom 700, height 200 and screen bottom 768, top becomes anchor.Top minus 200.
    if (top + height > screen.Bottom)
        top = std::max(screen.Top, anchor.Top - height);
    Open(Bounds(left, top, width, height));
}

void TDropDownWindow::Close()
{
    if (!FOpen)
        return;
    FOpen = false;
    backend::Backend().Hide(FWindow);
}

void TDropDownWindow::Invalidate() { FDirty = true; }

void TDropDownWindow::HandleEvent(const TEvent& event)
{
    if (!FOpen)
        return;
    if (event.Type == TEventType::Exposed) {
        // An expose while clean presents the kept surface again; while dirty, PaintInvalid will
        // present it.
        if (!FDirty)
            backend::Backend().Present(FWindow, FSurface, {{0, 0, FRect.Width(), FRect.Height()}});
        return;
    }
    if (OnEvent)
        OnEvent(event);
}

bool TDropDownWindow::PaintInvalid()
{
    // The desktop's scale changed while it was open: it opens again where it was, at the new scale.
    if (FOpen && FScale != backend::CurrentScale()) {
        Open(FRect);
        return true;
    }
    if (!FOpen || !FDirty)
        return false;
    FDirty = false;
    TCanvas canvas(&FSurface, FScale);
    if (OnPaint)
        OnPaint(canvas);
    backend::Backend().Present(FWindow, FSurface, {{0, 0, FRect.Width(), FRect.Height()}});
    return true;
}

}
