/*
 * A windowless text control. Each setter changes one property and repaints; where the measured
 * size can change, it also calls AdjustSize, which reaches CanAutoSize. Measuring and painting
 * share TextFlags, so the size taken and the text drawn follow the same alignment, wrapping and
 * prefix rules.
 */
#include "vcl/controls/Label.h"

#include "vcl/controls/DisabledText.h"

namespace vcl {

TLabel::TLabel(TComponent* owner)
    : TGraphicControl(owner)
{
    // The label starts opaque because Paint fills its client area unless Transparent is set.
    SetControlStyle(ControlStyle() | csOpaque | csReplicatable);
    SetParentColor(true);
    SetBounds(0, 0, 65, 17);
    SetAutoSize(true);
}

void TLabel::SetAlignment(TAlignment value)
{
    if (value == FAlignment)
        return;
    FAlignment = value;
    Invalidate();
}

void TLabel::SetLayout(TTextLayout value)
{
    if (value == FLayout)
        return;
    FLayout = value;
    Invalidate();
}

void TLabel::SetWordWrap(bool value)
{
    if (value == FWordWrap)
        return;
    FWordWrap = value;
    Invalidate();
    AdjustSize();
}

void TLabel::SetTransparent(bool value)
{
    if (value == FTransparent)
        return;
    FTransparent = value;
    // A transparent label drops csOpaque to match Paint, which then skips the background fill.
    SetControlStyle(value ? ControlStyle() & ~csOpaque : ControlStyle() | csOpaque);
    Invalidate();
}

void TLabel::SetShowAccelChar(bool value)
{
    if (value == FShowAccelChar)
        return;
    FShowAccelChar = value;
    Invalidate();
    AdjustSize();
}

std::string TLabel::AccessName() const
{
    // With ShowAccelChar off, "&" is plain text, so the caption is taken as it stands.
    const std::string shown = FShowAccelChar ? TControl::AccessName() : Caption();
    std::string name;
    for (size_t i = 0; i < shown.size(); ++i) {
        // A CR followed by LF is skipped and the LF becomes the blank, so "A\r\nB" gives "A B"
        // rather than two blanks.
        if (shown[i] == '\r' && i + 1 < shown.size() && shown[i + 1] == '\n')
            continue;
        name += shown[i] == '\n' || shown[i] == '\r' ? ' ' : shown[i];
    }
    return name;
}

TTextFlags TLabel::TextFlags() const
{
    TTextFlags flags = FAlignment == taCenter ? tfCenter : FAlignment == taRightJustify ? tfRight : tfLeft;
    if (FWordWrap)
        flags |= tfWordBreak;
    if (!FShowAccelChar)
        flags |= tfNoPrefix;
    return flags;
}

bool TLabel::CanAutoSize(int& newWidth, int& newHeight)
{
    // While loading, the size stays as given; Loaded sizes the label afterwards.
    if (HasState(csLoading))
        return false;
    // An empty caption measures as a space, as the platform's label does, so
    // that an auto-sized label keeps one line's height instead of vanishing.
    std::string text = Caption();
    if (text.empty() || (FShowAccelChar && text == "&"))
        text += ' ';
    TCanvas measure;
    measure.Font.Assign(Font());
    // DrawText with tfCalcRect sets r to the text's extent instead of drawing; the width passed in
    // bounds the lines when WordWrap is on.
    TRect r{0, 0, newWidth, 0};
    measure.DrawText(text, r, TextFlags() | tfCalcRect);
    newWidth = r.Width();
    newHeight = r.Height();
    return true;
}

void TLabel::Loaded()
{
    TGraphicControl::Loaded();
    AdjustSize();
}

void TLabel::TextChanged()
{
    Invalidate();
    AdjustSize();
}

void TLabel::FontChanged()
{
    TGraphicControl::FontChanged();
    AdjustSize();
}

void TLabel::Paint()
{
    TCanvas& canvas = Canvas();
    TRect r = ClientRect();
    if (!FTransparent) {
        canvas.Brush.Style = bsSolid;
        canvas.Brush.Color = Color();
        canvas.FillRect(r);
    }
    canvas.Brush.Style = bsClear;
    TTextFlags flags = TextFlags();
    if (FLayout != tlTop) {
        // The block of lines moves as a whole; integer halving keeps the
        // extra pixel of an odd difference below the text.
        TRect block = r;
        canvas.DrawText(Caption(), block, flags | tfCalcRect);
        // For example, with a client area 40 high and text 15 high, tlBottom shifts the text by 25
        // and tlCenter by 12, which leaves 13 below.
        int offset = r.Height() - block.Height();
        if (FLayout == tlCenter)
            offset /= 2;
        r = r.Offset(0, offset);
    }
    if (Enabled())
        canvas.DrawText(Caption(), r, flags);
    else
        DrawDisabledText(canvas, Caption(), r, flags);
}

}
