/*
 * A panel that draws a picture and keeps itself fitted to it. Every property setter and the
 * picture's OnChange lead to PictureChanged. That method records the height-to-width ratio,
 * resizes under AutoSize, sets csOpaque only when the graphic covers the control, and invalidates
 * unless a paint is running. Paint records the first position, recentres the control in its
 * parent, and in design draws a dashed frame, with Scale keeping the height at the ratio. FDrawing
 * marks a paint in progress, so palette changes are handled synchronously then and no invalidation
 * is issued from inside Paint. WM_BOARDSTART is passed to the First circle.
 */
#include "board/BoardImage.h"

#include "board/BoardHighlight.h"
#include "vcl/forms/Application.h"
#include "vcl/forms/Form.h"
#include "vcl/graphics/Canvas.h"

#include <cmath>

using namespace vcl;

TBoardImage::TBoardImage(TComponent* owner)
    : TCustomPanel(owner)
    , FPicture(std::make_unique<TPicture>())
{
    SetControlStyle(ControlStyle() | csAcceptsControls | csReplicatable | csOpaque);
    SetColor(clBtnFace);
    FPicture->OnChange = [this](TPicture*) { PictureChanged(); };
    SetHeight(105);
    SetWidth(105);
    FPictureRatio = 1.0;
    SetAutoSize(true);
}

TBoardImage::~TBoardImage()
{
    // Cleared first because FPicture outlives this body, and its callback captures this object.
    FPicture->OnChange = nullptr;
}

void TBoardImage::SetScale(bool value)
{
    // An unchanged value skips the re-fit and repaint.
    if (value == FScale)
        return;
    FScale = value;
    PictureChanged();
}

void TBoardImage::SetCenter(bool value)
{
    if (value == FCenter)
        return;
    FCenter = value;
    PictureChanged();
}

void TBoardImage::SetStretch(bool value)
{
    if (value == FStretch)
        return;
    FStretch = value;
    PictureChanged();
}

void TBoardImage::SetTransparent(bool value)
{
    if (value == FTransparent)
        return;
    FTransparent = value;
    PictureChanged();
}

void TBoardImage::SetPicture(const TPicture& picture) { FPicture->Assign(picture); }

TRect TBoardImage::DestRect() const
{
    int w = FPicture->Width();
    int h = FPicture->Height();
    // Stretch wins over Center. Example: a 105×105 control centring a 65×45 picture gives the
    // rectangle at (20,30), sized 65×45.
    if (FStretch)
        return ClientRect();
    if (FCenter)
        return Bounds((Width() - w) / 2, (Height() - h) / 2, w, h);
    return {0, 0, w, h};
}

std::intptr_t TBoardImage::GetPalette() const
{
    TGraphic* graphic = FPicture->Graphic();
    return graphic ? graphic->Palette() : 0;
}

bool TBoardImage::CanAutoSize(int& newWidth, int& newHeight)
{
    int w = FPicture->Width();
    int h = FPicture->Height();
    // In design, an empty picture keeps the current size. The width follows the picture unless
    // aligned top, bottom or client, and the height follows unless aligned left, right or client.
    if (HasState(csDesigning) && (w <= 0 || h <= 0))
        return true;
    if (Align() == alNone || Align() == alLeft || Align() == alRight)
        newWidth = w;
    if (Align() == alNone || Align() == alTop || Align() == alBottom)
        newHeight = h;
    return true;
}

void TBoardImage::WndProc(TMessage& message)
{
    if (message.Msg != WM_BOARDSTART) {
        TCustomPanel::WndProc(message);
        return;
    }
    if (!FFirst)
        return;
    FFirst->Press(message.WParam, message.LParam);
}

void TBoardImage::Paint()
{
    // Runs once, at the first paint, which is the position later compared by the popup placement.
    if (!FDesignPosSaved) {
        FDesignLeft = Left();
        FDesignTop = Top();
        FDesignPosSaved = true;
    }
    if (FCenterOnForm && !HasState(csDesigning) && Parent()) {
        // The parent's outer size: for a form, frame, caption and menu bar included.
        SetLeft((Parent()->Width() - Width()) / 2);
        SetTop((Parent()->Height() - Height()) / 2);
    }
    TCanvas& canvas = Canvas();
    if (HasState(csDesigning)) {
        if (FScale)
            SetHeight(RoundHalfEven(Width() * FPictureRatio));
        canvas.Pen.Style = psDash;
        canvas.Pen.Color = clBlack;
        canvas.Brush.Style = bsClear;
        canvas.Rectangle(0, 0, Width(), Height());
    }
    // The previous flag is restored on both normal and exceptional exit, so a nested paint leaves
    // the outer value intact.
    bool saved = FDrawing;
    FDrawing = true;
    try {
        if (TGraphic* graphic = FPicture->Graphic())
            canvas.StretchDraw(DestRect(), *graphic);
    } catch (...) {
        FDrawing = saved;
        throw;
    }
    FDrawing = saved;
}

void TBoardImage::PictureChanged()
{
    int w = FPicture->Width();
    int h = FPicture->Height();
    // An empty picture leaves the previous ratio in place, and so does the default of 1.0.
    if (w > 0 && h > 0) {
        double ratio = static_cast<double>(h) / static_cast<double>(w);
        FPictureRatio = std::isfinite(ratio) ? ratio : 1.0;
    }
    if (AutoSize() && w > 0 && h > 0)
        SetBounds(Left(), Top(), w, h);
    if (TGraphic* graphic = FPicture->Graphic()) {
        graphic->SetTransparent(FTransparent);
        // Opaque only when the graphic is not transparent and either stretched or at least as
        // large as the control in both directions.
        bool opaque = !graphic->Transparent() && (FStretch || (graphic->Width() >= Width() && graphic->Height() >= Height()));
        SetControlStyle(opaque ? ControlStyle() | csOpaque : ControlStyle() & ~static_cast<unsigned>(csOpaque));
        if (DoPaletteChange() && FDrawing)
            Update();
    } else {
        SetControlStyle(ControlStyle() & ~static_cast<unsigned>(csOpaque));
    }
    if (!FDrawing)
        Invalidate();
}

bool TBoardImage::DoPaletteChange()
{
    TGraphic* graphic = FPicture->Graphic();
    if (!Visible() || HasState(csLoading) || !graphic || !graphic->PaletteModified())
        return false;
    // A graphic without a palette just clears its modified flag.
    if (graphic->Palette() == 0) {
        graphic->SetPaletteModified(false);
        return false;
    }
    TCustomForm* form = GetParentForm(this);
    if (!form || !form->Active() || !form->HandleAllocated())
        return false;
    // During a paint the form is asked right away; otherwise the request is posted for later.
    if (FDrawing)
        form->Perform(WM_QUERYNEWPALETTE, 0, 0);
    else
        PostMessage(form->Handle(), WM_QUERYNEWPALETTE, 0, 0);
    graphic->SetPaletteModified(false);
    return true;
}
