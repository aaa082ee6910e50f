#include "vcl/controls/GraphicControl.h"

#include "vcl/controls/Form.h"

namespace vcl {

void TControlCanvas::Bind()
{
    TCustomForm* form = FControl->ParentForm();
    SetSurface(form ? &form->Surface() : nullptr);
    SetOrigin(FControl->SurfaceOrigin());
    SetClipRect(FControl->VisibleSurfaceRect());
    Font.Assign(FControl->Font());
}

void TControlCanvas::BindForPaint(const TCanvas& painter)
{
    SetSurface(painter.Surface());
    SetOrigin(painter.Origin());
    SetClipRect(painter.ClipRect());
    Font.Assign(FControl->Font());
}

TGraphicControl::TGraphicControl(TComponent* owner)
    : TControl(owner)
    , FCanvas(this)
{
}

TCanvas& TGraphicControl::Canvas()
{
    if (!FPainting)
        FCanvas.Bind();
    return FCanvas;
}

void TGraphicControl::PaintControl(TCanvas& painter)
{
    FCanvas.BindForPaint(painter);
    FPainting = true;
    try {
        Paint();
    } catch (...) {
        FPainting = false;
        throw;
    }
    FPainting = false;
}

TCustomControl::TCustomControl(TComponent* owner)
    : TWinControl(owner)
    , FCanvas(this)
{
}

TCanvas& TCustomControl::Canvas()
{
    if (!FPainting)
        FCanvas.Bind();
    return FCanvas;
}

void TCustomControl::PaintControl(TCanvas& painter)
{
    FCanvas.BindForPaint(painter);
    // An opaque control covers its whole area itself; others get their colour first.
    if (!HasStyle(csOpaque)) {
        FCanvas.Brush.Style = bsSolid;
        FCanvas.Brush.Color = Color();
        FCanvas.FillRect(ClientRect());
    }
    FPainting = true;
    try {
        Paint();
    } catch (...) {
        FPainting = false;
        throw;
    }
    FPainting = false;
}

void TCustomControl::Paint() {}

}
