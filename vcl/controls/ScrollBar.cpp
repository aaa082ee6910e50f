/*
 * Draws and drives a vertical scroll bar. SetParams fixes the range, page and position. The arrow,
 * track and thumb rectangles are worked out from the control's size and those fields on every
 * call, so no geometry is cached. A left press picks an action through ActionAt: an arrow or track
 * press runs once at once, then repeats from WM_TIMER, first after kRepeatDelayMs and then every
 * kRepeatRateMs. A thumb press records FDragOffset, and MouseMove maps the thumb's top back to a
 * position. FAction and FCursor are the state that the mouse handlers, the timer and Paint share;
 * StopAction clears it, and user moves go through MoveByUser, which is where OnChange is raised.
 */
#include "vcl/controls/ScrollBar.h"

#include "vcl/controls/Frame3D.h"
#include "vcl/loop/MessageLoop.h"

namespace vcl {

namespace {

// The identifier passed to SetTimer and KillTimer, and matched against WParam in WndProc to tell
// the repeat tick apart.
constexpr unsigned kRepeatTimer = 1;
// The classic repeat rhythm of a held scroll bar: a pause, then a steady rate.
constexpr unsigned kRepeatDelayMs = 350;
constexpr unsigned kRepeatRateMs = 50;
// The thumb never gets shorter than this, so a huge range still leaves a thumb that can be
// grabbed.
constexpr int kMinThumbLength = 8;

// a * b / c rounded to the nearest integer, for the thumb's proportions.
int MulDivRound(int a, int b, int c) { return c == 0 ? 0 : static_cast<int>((2LL * a * b + c) / (2LL * c)); }

}

TScrollBar::TScrollBar(TComponent* owner)
    : TCustomControl(owner)
{
    // The two arrow buttons and the track between them span the whole client area, and Paint fills
    // all three.
    SetControlStyle(ControlStyle() | csOpaque);
    SetBounds(0, 0, kDefaultWidth, 121);
}

void TScrollBar::SetParams(int position, int min, int max, int pageSize)
{
    // An inverted range collapses to one value: min 10 and max 5 become 10..10.
    max = std::max(max, min);
    // The page can't exceed the number of values in the range, which is 100 for 0..99.
    pageSize = std::clamp(pageSize, 0, max - min + 1);
    // A snapshot of the old state, so that a call changing nothing causes no repaint.
    const int old[] = {FMin, FMax, FPageSize, FPosition};
    FMin = min;
    FMax = max;
    FPageSize = pageSize;
    // The clamp comes after the new fields are stored, because MaxPosition reads them: 0..99 with
    // a page of 10 allows positions 0..90.
    FPosition = std::clamp(position, FMin, MaxPosition());
    if (old[0] == FMin && old[1] == FMax && old[2] == FPageSize && old[3] == FPosition)
        return;
    // When the range fits inside one page there is nothing left to scroll, so any held arrow,
    // paging or drag ends.
    if (!CanScroll())
        StopAction();
    Invalidate();
}

// The arrows are square at the bar's width, unless the bar is shorter than two widths; then each
// arrow takes half the height.
int TScrollBar::ArrowHeight() const { return std::min(Width(), Height() / 2); }

TRect TScrollBar::UpArrowRect() const { return {0, 0, Width(), ArrowHeight()}; }

TRect TScrollBar::DownArrowRect() const { return {0, Height() - ArrowHeight(), Width(), Height()}; }

TRect TScrollBar::TrackRect() const { return {0, ArrowHeight(), Width(), Height() - ArrowHeight()}; }

int TScrollBar::ThumbLength() const
{
    int track = TrackRect().Height();
    // The page's share of the range, applied to the track: a track of 89, a page of 10 and a range
    // of 0..99 give (1780+100)/200 = 9. A page of 0 counts as 1.
    return std::max(kMinThumbLength, MulDivRound(track, std::max(FPageSize, 1), FMax - FMin + 1));
}

TRect TScrollBar::ThumbRect() const
{
    TRect track = TrackRect();
    int length = ThumbLength();
    // There is no thumb when nothing scrolls, or when even the minimum length doesn't fit, as in a
    // track under 8 pixels.
    if (!CanScroll() || length > track.Height())
        return {};
    // Maps the position in proportion onto the free travel: with a travel of 80 and position 45 of
    // 0..90, the thumb's top is the track's top + 40.
    int top = track.Top + MulDivRound(track.Height() - length, FPosition - FMin, MaxPosition() - FMin);
    return {0, top, Width(), top + length};
}

// The arrows are tested first. The track is hit-tested only when a thumb exists, so a press on the
// track of a bar with nothing to scroll does nothing.
TScrollBar::TScrollAction TScrollBar::ActionAt(TPoint p) const
{
    if (UpArrowRect().Contains(p))
        return saLineUp;
    if (DownArrowRect().Contains(p))
        return saLineDown;
    TRect thumb = ThumbRect();
    if (thumb.IsEmpty() || !TrackRect().Contains(p))
        return saNone;
    if (p.Y < thumb.Top)
        return saPageUp;
    // Bottom is exclusive, so a point on the thumb's last row plus one already pages down.
    if (p.Y >= thumb.Bottom)
        return saPageDown;
    return saThumb;
}

bool TScrollBar::ActionHot() const
{
    switch (FAction) {
    case saLineUp:
        return UpArrowRect().Contains(FCursor);
    case saLineDown:
        return DownArrowRect().Contains(FCursor);
    case saPageUp:
    case saPageDown:
        // Paging stops once the thumb has reached the cursor.
        return ActionAt(FCursor) == FAction;
    // Once the thumb is grabbed the drag follows the cursor wherever it goes.
    case saThumb:
        return true;
    default:
        return false;
    }
}

void TScrollBar::RunAction()
{
    // A page size of 0 still pages by one.
    int page = std::max(FPageSize, 1);
    switch (FAction) {
    case saLineUp:
        MoveByUser(FPosition - 1);
        break;
    case saLineDown:
        MoveByUser(FPosition + 1);
        break;
    case saPageUp:
        MoveByUser(FPosition - page);
        break;
    case saPageDown:
        MoveByUser(FPosition + page);
        break;
    default:
        break;
    }
}

void TScrollBar::MoveByUser(int position)
{
    // Clamps, then returns early when nothing changed, so presses held at either end repaint
    // nothing and raise no OnChange.
    position = std::clamp(position, FMin, MaxPosition());
    if (position == FPosition)
        return;
    FPosition = position;
    Invalidate();
    if (OnChange)
        OnChange(this);
}

void TScrollBar::StopAction()
{
    if (FAction == saNone)
        return;
    FAction = saNone;
    // The timer is only killed when a handle exists, so Handle() is not called from here.
    if (HandleAllocated())
        KillTimer(Handle(), kRepeatTimer);
    Invalidate();
}

void TScrollBar::WndProc(TMessage& message)
{
    // The bar's own repeat tick is handled here and never reaches the base class.
    if (message.Msg == WM_TIMER && message.WParam == kRepeatTimer) {
        // A tick that arrives after the action has ended, or during a thumb drag, just stops the
        // timer.
        if (FAction == saNone || FAction == saThumb) {
            KillTimer(Handle(), kRepeatTimer);
            return;
        }
        // While the cursor is off its target, the tick does nothing but the timer keeps running.
        // Moving back onto the arrow resumes the repeat.
        if (ActionHot())
            RunAction();
        // Re-armed each tick at the faster rate, after the first longer delay.
        SetTimer(Handle(), kRepeatTimer, kRepeatRateMs);
        return;
    }
    TCustomControl::WndProc(message);
}

void TScrollBar::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    TCustomControl::MouseDown(button, shift, x, y);
    // Only a left press on a bar with something to scroll starts an action.
    if (button != mbLeft || !CanScroll())
        return;
    FCursor = {x, y};
    FAction = ActionAt(FCursor);
    if (FAction == saNone)
        return;
    if (FAction == saThumb) {
        // Remembers where inside the thumb it was grabbed, so the thumb doesn't jump its top to
        // the cursor.
        FDragOffset = y - ThumbRect().Top;
    } else {
        // One step right away; the repeats come later from WM_TIMER.
        RunAction();
        SetTimer(Handle(), kRepeatTimer, kRepeatDelayMs);
    }
    Invalidate();
}

void TScrollBar::MouseMove(TShiftState shift, int x, int y)
{
    TCustomControl::MouseMove(shift, x, y);
    if (FAction == saNone)
        return;
    // The hot state before the move is kept, so the bar repaints only when an arrow's pressed look
    // flips.
    bool wasHot = ActionHot();
    FCursor = {x, y};
    if (FAction == saThumb) {
        TRect track = TrackRect();
        int travel = track.Height() - ThumbLength();
        // The thumb's top, relative to the track, is clamped to [0, travel] and mapped back: a top
        // of 40 with a travel of 80 over 0..90 gives (7200+80)/160 = 45.
        int top = std::clamp(y - FDragOffset - track.Top, 0, travel);
        MoveByUser(FMin + MulDivRound(top, MaxPosition() - FMin, travel));
    } else if (ActionHot() != wasHot) {
        Invalidate();
    }
}

void TScrollBar::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    if (button == mbLeft)
        StopAction();
    TCustomControl::MouseUp(button, shift, x, y);
}

void TScrollBar::EnabledChanged()
{
    // Disabling the bar ends any held action and its timer.
    StopAction();
    TCustomControl::EnabledChanged();
}

void TScrollBar::DrawArrow(TCanvas& canvas, const TRect& r, bool up, bool pressed)
{
    // The face first, the rings over it: they keep their width where the scale is not whole.
    canvas.Brush.Color = clBtnFace;
    canvas.FillRect(r);
    // A triangle of rows one, three, five... pixels wide, a quarter of the button high, filled
    // at the surface's resolution.
    const int rows = std::max(2, std::min(r.Width(), r.Height()) / 4);
    // A press shifts the glyph one pixel down and right. The +0.5 puts the apex on a pixel's
    // middle: with a width of 16 the centre is 7.5.
    const double centre = r.Left + (r.Width() - 1) / 2 + (pressed ? 1 : 0) + 0.5;
    const double top = r.Top + (r.Height() - rows) / 2 + (pressed ? 1 : 0);
    // The up arrow has its apex at the top; the down arrow swaps apex and base.
    const double apex = up ? top : top + rows;
    const double base = up ? top + rows : top;
    auto glyph = [&](int dx, int dy, TColor color) {
        canvas.Brush.Color = color;
        canvas.FillPolygon({{centre + dx, apex + dy}, {centre + rows + dx, base + dy}, {centre - rows + dx, base + dy}});
    };
    // When disabled or with nothing to scroll, the glyph is drawn twice: a highlight copy one
    // pixel down-right, then a shadow copy over it.
    if (CanScroll() && Enabled()) {
        glyph(0, 0, clBtnText);
    } else {
        glyph(1, 1, clBtnHighlight);
        glyph(0, 0, clBtnShadow);
    }
    TFrame3D frame{r};
    if (pressed)
        Frame3D(canvas, frame, clBtnShadow, clBtnShadow);
    else
        RaisedEdge(canvas, frame);
}

void TScrollBar::Paint()
{
    TCanvas& canvas = Canvas();
    canvas.Brush.Style = bsSolid;
    // The classic track: a fine checkerboard of face and highlight.
    TRect track = TrackRect();
    canvas.Brush.Color = clBtnFace;
    canvas.FillRect(track);
    // Each row starts one pixel further right than the row above, so highlight pixels alternate in
    // both directions.
    for (int y = track.Top; y < track.Bottom; ++y) {
        for (int x = track.Left + (y % 2); x < track.Right; x += 2)
            canvas.SetPixel(x, y, clBtnHighlight);
    }
    bool hot = ActionHot();
    // An arrow looks pressed only while its own action is held and the cursor is still on it.
    DrawArrow(canvas, UpArrowRect(), true, FAction == saLineUp && hot);
    DrawArrow(canvas, DownArrowRect(), false, FAction == saLineDown && hot);
    TRect thumb = ThumbRect();
    // A disabled bar shows no thumb even when it could scroll.
    if (!thumb.IsEmpty() && Enabled()) {
        canvas.Brush.Color = clBtnFace;
        canvas.FillRect(thumb);
        TFrame3D frame{thumb};
        RaisedEdge(canvas, frame);
    }
}

}
