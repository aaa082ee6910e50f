#include "vcl/controls/Memo.h"

#include "vcl/app/Clipboard.h"
#include "vcl/controls/Frame3D.h"
#include "vcl/graphics/FontEngine.h"

namespace vcl {

namespace {

// The sunken border's width, and the room left between it and the text on either side.
constexpr int kBorder = 2;
constexpr int kTextMargin = 2;

}

void TMemoStrings::Changed() { FMemo->LinesChanged(); }

TMemo::TMemo(TComponent* owner)
    : TCustomControl(owner)
    , FLines(this)
{
    SetControlStyle(ControlStyle() | csOpaque);
    SetColor(clWindow);
    SetTabStop(true);
    SetBounds(0, 0, 185, 89);
}

std::string TMemo::Text() const
{
    std::string text;
    for (int i = 0; i < FLines.Count(); ++i) {
        if (i > 0)
            text += "\r\n";
        text += FLines[i];
    }
    return text;
}

void TMemo::SetWordWrap(bool value)
{
    if (value == FWordWrap)
        return;
    FWordWrap = value;
    Relayout();
}

void TMemo::SetScrollBars(TScrollStyle value)
{
    if (value == FScrollBars)
        return;
    FScrollBars = value;
    bool vertical = value == ssVertical || value == ssBoth;
    if (vertical && !FScrollBar) {
        FScrollBar = new TScrollBar(this);
        FScrollBar->SetParent(this);
        FScrollBar->OnChange = [this](TObject*) { SetTopRow(FScrollBar->Position()); };
        PlaceScrollBar();
    } else if (!vertical && FScrollBar) {
        delete FScrollBar;
        FScrollBar = nullptr;
    }
    Relayout();
}

TRect TMemo::TextRect() const
{
    int right = Width() - kBorder - (FScrollBar ? FScrollBar->Width() : 0) - kTextMargin;
    return {kBorder + kTextMargin, kBorder, std::max(kBorder + kTextMargin, right), std::max(kBorder, Height() - kBorder)};
}

int TMemo::LineHeight() const { return std::max(1, TFontEngine::Instance().Metrics(Font()).LineHeight); }

int TMemo::VisibleRows() const { return std::max(1, TextRect().Height() / LineHeight()); }

void TMemo::PlaceScrollBar()
{
    if (FScrollBar)
        FScrollBar->SetBounds(Width() - kBorder - TScrollBar::kDefaultWidth, kBorder, TScrollBar::kDefaultWidth,
            std::max(0, Height() - 2 * kBorder));
}

void TMemo::BoundsChanged(bool resized)
{
    TCustomControl::BoundsChanged(resized);
    if (resized) {
        PlaceScrollBar();
        Relayout();
    }
}

void TMemo::FontChanged()
{
    TCustomControl::FontChanged();
    Relayout();
}

void TMemo::EnabledChanged()
{
    if (FScrollBar)
        FScrollBar->SetEnabled(Enabled());
    TCustomControl::EnabledChanged();
}

void TMemo::LinesChanged()
{
    if (FEditing)
        return;
    FCaret = Clamped(FCaret);
    FAnchor = Clamped(FAnchor);
    Relayout();
}

TTextPos TMemo::Clamped(TTextPos pos) const
{
    if (FLines.Count() == 0)
        return {};
    pos.Line = std::clamp(pos.Line, 0, FLines.Count() - 1);
    pos.Offset = std::clamp(pos.Offset, 0, static_cast<int>(FLines[pos.Line].size()));
    return pos;
}

void TMemo::Relayout()
{
    FWrap.Build(FLines, Font(), FWordWrap ? std::max(1, TextRect().Width()) : 0);
    if (FWordWrap)
        FScrollX = 0;
    FTopRow = std::clamp(FTopRow, 0, std::max(0, RowCount() - VisibleRows()));
    UpdateScrollBar();
    Invalidate();
}

void TMemo::UpdateScrollBar()
{
    if (FScrollBar)
        FScrollBar->SetParams(FTopRow, 0, RowCount() - 1, VisibleRows());
}

void TMemo::SetTopRow(int row)
{
    row = std::clamp(row, 0, std::max(0, RowCount() - VisibleRows()));
    if (row == FTopRow)
        return;
    FTopRow = row;
    UpdateScrollBar();
    Invalidate();
}

void TMemo::SetCaretPos(TTextPos pos)
{
    FCaret = FAnchor = Clamped(pos);
    FCaretColumn = FWrap.XOf(FCaret);
    EnsureCaretVisible();
    Invalidate();
}

std::string TMemo::SelText() const
{
    TTextPos a = SelStartPos();
    TTextPos b = SelEndPos();
    if (a == b)
        return {};
    if (a.Line == b.Line)
        return FLines[a.Line].substr(static_cast<size_t>(a.Offset), static_cast<size_t>(b.Offset - a.Offset));
    std::string text = FLines[a.Line].substr(static_cast<size_t>(a.Offset));
    for (int line = a.Line + 1; line < b.Line; ++line)
        text += "\r\n" + FLines[line];
    return text + "\r\n" + FLines[b.Line].substr(0, static_cast<size_t>(b.Offset));
}

void TMemo::SelectAll()
{
    FAnchor = {};
    FCaret = FLines.Count() == 0 ? TTextPos{} : TTextPos{FLines.Count() - 1, static_cast<int>(FLines[FLines.Count() - 1].size())};
    Invalidate();
}

void TMemo::CopyToClipboard()
{
    if (FAnchor != FCaret)
        Clipboard().SetAsText(SelText());
}

void TMemo::CutToClipboard()
{
    if (FReadOnly || FAnchor == FCaret)
        return;
    CopyToClipboard();
    ReplaceSelection({});
}

void TMemo::PasteFromClipboard()
{
    if (!FReadOnly)
        ReplaceSelection(Clipboard().AsText());
}

void TMemo::WndProc(TMessage& message)
{
    switch (message.Msg) {
    case WM_MOUSEWHEEL:
        // Three rows a notch, as the platform scrolls by default.
        SetTopRow(FTopRow - 3 * static_cast<int>(message.WParam));
        message.Result = 1;
        return;
    case WM_LBUTTONDBLCLK:
        TCustomControl::WndProc(message);
        SelectWordAt(FCaret);
        FSelecting = false;
        return;
    default:
        TCustomControl::WndProc(message);
    }
}

void TMemo::Paint()
{
    TCanvas& canvas = Canvas();
    TRect r = ClientRect();
    SunkenEdge(canvas, r);
    canvas.Brush.Style = bsSolid;
    canvas.Brush.Color = Color();
    canvas.FillRect(r);

    TRect text = TextRect();
    TPoint origin = canvas.Origin();
    canvas.SetClipRect(canvas.ClipRect().Intersect(TRect{kBorder, kBorder, text.Right + kTextMargin, text.Bottom}.Offset(origin.X, origin.Y)));
    if (!Enabled())
        canvas.Font.SetColor(clGrayText);
    bool focused = Focused();
    int lineHeight = LineHeight();
    for (int row = FTopRow, y = text.Top; row < RowCount() && y < text.Bottom; ++row, y += lineHeight)
        PaintRow(canvas, row, y, focused);
    int caretRow = FWrap.RowOf(FCaret);
    if (focused && caretRow >= FTopRow) {
        int x = text.Left - FScrollX + FWrap.XOf(FCaret);
        int y = text.Top + (caretRow - FTopRow) * lineHeight;
        canvas.Brush.Color = canvas.Font.Color();
        canvas.FillRect({x, y, x + 1, y + lineHeight});
    }
}

void TMemo::PaintRow(TCanvas& canvas, int row, int y, bool showSelection)
{
    const TTextRow& line = FWrap.Row(row);
    std::string s = FWrap.RowText(row);
    int x = TextRect().Left - FScrollX;
    canvas.Brush.Style = bsClear;
    canvas.TextOut(x, y, s);
    // The selection hides while the memo has no focus, as the platform's memo does by default.
    TTextPos from = std::max(SelStartPos(), TTextPos{line.Line, line.Begin});
    TTextPos to = std::min(SelEndPos(), TTextPos{line.Line, line.End});
    if (!showSelection || from >= to)
        return;
    int left = x + FWrap.XOf(from);
    int right = x + (to.Offset == line.End ? FWrap.TextWidth(s) : FWrap.XOf(to));
    TColor textColor = canvas.Font.Color();
    canvas.Brush.Style = bsSolid;
    canvas.Brush.Color = clHighlight;
    canvas.Font.SetColor(clHighlightText);
    canvas.TextRect({left, y, right, y + LineHeight()}, x, y, s);
    canvas.Font.SetColor(textColor);
}

}
