#include "vcl/controls/Frame3D.h"

#include "vcl/graphics/Canvas.h"

namespace vcl {

void Frame3D(TCanvas& canvas, TRect& r, TColor topLeft, TColor bottomRight)
{
    if (r.IsEmpty())
        return;
    canvas.Brush.Style = bsSolid;
    canvas.Brush.Color = topLeft;
    canvas.FillRect({r.Left, r.Top, r.Right, r.Top + 1});
    canvas.FillRect({r.Left, r.Top, r.Left + 1, r.Bottom});
    canvas.Brush.Color = bottomRight;
    // The corners where the two colours meet belong to the lower-right colour.
    canvas.FillRect({r.Left, r.Bottom - 1, r.Right, r.Bottom});
    canvas.FillRect({r.Right - 1, r.Top, r.Right, r.Bottom});
    r = {r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1};
}

void RaisedEdge(TCanvas& canvas, TRect& r)
{
    Frame3D(canvas, r, clBtnHighlight, cl3DDkShadow);
    Frame3D(canvas, r, cl3DLight, clBtnShadow);
}

void SunkenEdge(TCanvas& canvas, TRect& r)
{
    Frame3D(canvas, r, clBtnShadow, clBtnHighlight);
    Frame3D(canvas, r, cl3DDkShadow, cl3DLight);
}

}
