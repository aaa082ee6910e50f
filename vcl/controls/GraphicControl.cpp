/*
 * Canvases for windowless and windowed controls that draw onto their host's surface. Outside a
 * paint, Canvas() points the control's canvas at the host surface again each time it is asked for.
 * During PaintControl, PaintWith copies the painter's surface, scale, origin and clip, and sets a
 * flag so that Canvas() leaves them alone while Paint runs.
 */
#include "vcl/controls/GraphicControl.h"

#include "vcl/controls/ControlHost.h"

namespace vcl {

TCanvas& TControlCanvas::Current()
{
    // During a paint the painter's settings stay, so Canvas() calls made inside Paint neither move
    // the origin nor widen the clip.
    if (FPainting)
        return *this;
    TControlHost* host = FControl->Host();
    // Without a host the canvas gets a null surface and a default scale.
    SetSurface(host ? &host->Surface() : nullptr, host ? host->SurfaceScale() : TScale());
    SetOrigin(FControl->SurfaceOrigin());
    SetClipRect(FControl->VisibleSurfaceRect());
    Font.Assign(FControl->Font());
    return *this;
}

void TControlCanvas::PaintWith(const TCanvas& painter, const std::function<void()>& paint)
{
    SetSurface(painter.Surface(), painter.Scale());
    SetOrigin(painter.Origin());
    SetClipRect(painter.ClipRect());
    Font.Assign(FControl->Font());
    struct TPaintingFlag {
        bool& Flag;
        explicit TPaintingFlag(bool& flag) : Flag(flag) { Flag = true; }
        // The guard clears the flag even if paint throws, so later Canvas() calls point the canvas
        // at the host again.
        ~TPaintingFlag() { Flag = false; }
    } painting(FPainting);
    paint();
}

TGraphicControl::TGraphicControl(TComponent* owner)
    : TControl(owner)
    , FCanvas(this)
{
}

TCanvas& TGraphicControl::Canvas() { return FCanvas.Current(); }

void TGraphicControl::PaintControl(TCanvas& painter)
{
    FCanvas.PaintWith(painter, [this] { Paint(); });
}

TCustomControl::TCustomControl(TComponent* owner)
    : TWinControl(owner)
    , FCanvas(this)
{
}

TCanvas& TCustomControl::Canvas() { return FCanvas.Current(); }

void TCustomControl::PaintControl(TCanvas& painter)
{
    FCanvas.PaintWith(painter, [this] {
        // An opaque control covers its whole area itself; others get their colour first.
        if (!HasStyle(csOpaque)) {
            FCanvas.Brush.Style = bsSolid;
            FCanvas.Brush.Color = Color();
            FCanvas.FillRect(ClientRect());
        }
        Paint();
    });
}

void TCustomControl::Paint() {}

}
