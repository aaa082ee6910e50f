/*
 * Implements the shared memo behaviour: the optional vertical scroll bar, the row-based view, the
 * caret and selection as line and byte positions, the clipboard commands, message handling and
 * painting. A change of size, font, wrapping, scroll bars or text goes through Relayout. Relayout
 * asks the derived class to BuildLayout, clamps TopRow to the new last page, syncs the bar and
 * repaints. Paint fills the background, draws the rows in view through PaintRow under a clip to
 * the text area, then draws the caret and finally the border.
 */
#include "vcl/controls/CustomMemo.h"

#include "vcl/controls/Frame3D.h"
#include "vcl/loop/Clipboard.h"

namespace vcl {

namespace {

// The sunken border's width, and the room left between it and the text on either side.
constexpr int kBorder = 2;
constexpr int kTextMargin = 2;

}

TCustomMemo::TCustomMemo(TComponent* owner)
    : TCustomControl(owner)
{
    // Paint fills the whole client area itself.
    SetControlStyle(ControlStyle() | csOpaque);
    SetColor(clWindow);
    SetTabStop(true);
}

void TCustomMemo::SetWordWrap(bool value)
{
    if (value == FWordWrap)
        return;
    FWordWrap = value;
    Relayout();
}

void TCustomMemo::SetScrollBars(TScrollStyle value)
{
    if (value == FScrollBars)
        return;
    FScrollBars = value;
    bool vertical = value == ssVertical || value == ssBoth;
    // The bar is created the first time a style shows a vertical one and deleted when none does;
    // moving between ssVertical and ssBoth keeps the existing bar.
    if (vertical && !FScrollBar) {
        FScrollBar = new TScrollBar(this);
        FScrollBar->SetParent(this);
        FScrollBar->SetEnabled(Enabled());
        // Dragging the bar scrolls through SetTopRow, which clamps the row and writes it back to
        // the bar, so the two stay equal.
        FScrollBar->OnChange = [this](TObject*) { SetTopRow(FScrollBar->Position()); };
        PlaceScrollBar();
    } else if (!vertical && FScrollBar) {
        delete FScrollBar;
        FScrollBar = nullptr;
    }
    // Adding or removing the bar changes TextRect's width, so the text must be wrapped again.
    Relayout();
}

TRect TCustomMemo::TextRect() const
{
    // With a width of 200 and a bar 16 wide, right = 200 - 2 - 16 - 2 = 180, so text spans x
    // 4..180; the max calls keep the rectangle from turning inside out on a tiny control.
    int right = Width() - kBorder - (FScrollBar ? FScrollBar->Width() : 0) - kTextMargin;
    return {kBorder + kTextMargin, kBorder, std::max(kBorder + kTextMargin, right), std::max(kBorder, Height() - kBorder)};
}

void TCustomMemo::PlaceScrollBar()
{
    // The bar sits inside the right border and spans the height between the top and bottom
    // borders.
    if (FScrollBar)
        FScrollBar->SetBounds(Width() - kBorder - TScrollBar::kDefaultWidth, kBorder, TScrollBar::kDefaultWidth,
            std::max(0, Height() - 2 * kBorder));
}

void TCustomMemo::BoundsChanged(bool resized)
{
    TCustomControl::BoundsChanged(resized);
    // A move alone keeps the layout; only a size change moves the bar and reflows.
    if (resized) {
        PlaceScrollBar();
        Relayout();
    }
}

void TCustomMemo::FontChanged()
{
    TCustomControl::FontChanged();
    Relayout();
}

void TCustomMemo::EnabledChanged()
{
    if (FScrollBar)
        FScrollBar->SetEnabled(Enabled());
    TCustomControl::EnabledChanged();
}

void TCustomMemo::ContentChanged()
{
    // The text may have lost the lines or bytes the caret and anchor pointed at, so both are
    // clamped before the layout is rebuilt.
    FCaret = Clamped(FCaret);
    FAnchor = Clamped(FAnchor);
    Relayout();
    AccessNotify(this, aeText);
}

void TCustomMemo::ResetView()
{
    // Only resets the view state; it neither lays out nor repaints.
    FCaret = FAnchor = {};
    FTopRow = 0;
    FScrollX = 0;
}

TTextPos TCustomMemo::Clamped(TTextPos pos) const
{
    const TStrings& lines = Lines();
    // With no lines, every position collapses to {0, 0}.
    if (lines.Count() == 0)
        return {};
    // Offset is a byte index into the line, clamped to its size, so the end of a line is a valid
    // position.
    pos.Line = std::clamp(pos.Line, 0, lines.Count() - 1);
    pos.Offset = std::clamp(pos.Offset, 0, static_cast<int>(lines[pos.Line].size()));
    return pos;
}

TTextPos TCustomMemo::End() const
{
    const TStrings& lines = Lines();
    if (lines.Count() == 0)
        return {};
    return {lines.Count() - 1, static_cast<int>(lines[lines.Count() - 1].size())};
}

void TCustomMemo::Relayout()
{
    BuildLayout();
    // Wrapped text never needs sideways scrolling.
    if (FWordWrap)
        FScrollX = 0;
    // The new layout may have fewer rows, so TopRow is pulled back within the last page.
    FTopRow = std::clamp(FTopRow, 0, MaxTopRow());
    UpdateScrollBar();
    Invalidate();
}

int TCustomMemo::MaxTopRow() const
{
    const TRowLayout& layout = Layout();
    int room = TextRect().Height();
    int total = layout.Height();
    int row = RowCount() - 1;
    // Steps back while the rows from row - 1 to the end still fit. Example: five rows 10 high
    // (total 50) and room 30 give row 4 to 3 (50 - 30 = 20), then to 2 (50 - 20 = 30), then stop
    // (50 - 10 = 40); rows 2 to 4 fill the last page.
    while (row > 0 && total - layout.RowTop(row - 1) <= room)
        --row;
    return row;
}

int TCustomMemo::VisibleRows() const
{
    const TRowLayout& layout = Layout();
    int room = TextRect().Height();
    int top = ScrollY();
    int row = FTopRow;
    // Counts rows whose bottom, measured from the scroll offset, stays within the text height; a
    // partly shown last row is not counted, and the max keeps paging from standing still.
    while (row < RowCount() && layout.RowTop(row) + layout.RowHeight(row) - top <= room)
        ++row;
    return std::max(1, row - FTopRow);
}

void TCustomMemo::UpdateScrollBar()
{
    // The page is the rows of the last page, so that the bar's last position is MaxTopRow.
    if (FScrollBar)
        FScrollBar->SetParams(FTopRow, 0, RowCount() - 1, RowCount() - MaxTopRow());
}

void TCustomMemo::SetTopRow(int row)
{
    // Callers may pass any row; an unchanged row skips the bar update and the repaint.
    row = std::clamp(row, 0, MaxTopRow());
    if (row == FTopRow)
        return;
    FTopRow = row;
    UpdateScrollBar();
    Invalidate();
}

void TCustomMemo::SetCaretPos(TTextPos pos)
{
    // Anchor and caret are set together, so nothing stays selected.
    FCaret = FAnchor = Clamped(pos);
    if (Focused())
        FCaretBlink.Restart(Handle());
    // Remembered so that later Up and Down keys keep to this pixel column.
    FCaretColumn = Layout().XOf(FCaret);
    EnsureCaretVisible();
    Invalidate();
    AccessNotify(this, aeCaret);
}

std::string TCustomMemo::SelText() const
{
    const TStrings& lines = Lines();
    TTextPos a = SelStartPos();
    TTextPos b = SelEndPos();
    if (a == b)
        return {};
    // Example: lines "abcd", "ef", "gh" selected from {0,2} to {2,1} give "cd\r\nef\r\ng".
    if (a.Line == b.Line)
        return lines[a.Line].substr(static_cast<size_t>(a.Offset), static_cast<size_t>(b.Offset - a.Offset));
    std::string text = lines[a.Line].substr(static_cast<size_t>(a.Offset));
    for (int line = a.Line + 1; line < b.Line; ++line)
        text += "\r\n" + lines[line];
    return text + "\r\n" + lines[b.Line].substr(0, static_cast<size_t>(b.Offset));
}

void TCustomMemo::SelectAll()
{
    // Unlike SetCaretPos, this neither scrolls to the caret nor restarts the blink.
    FAnchor = {};
    FCaret = End();
    Invalidate();
    AccessNotify(this, aeCaret);
}

void TCustomMemo::Select(TTextPos anchor, TTextPos caret)
{
    FAnchor = anchor;
    // Extending keeps the anchor just set.
    MoveCaret(caret, true);
}

std::pair<TTextPos, TTextPos> TCustomMemo::RowSelection(int row) const
{
    const TTextRow& span = Layout().Row(row);
    // Intersects the selection with the row's span; a row outside the selection yields a first
    // position at or after the second.
    return {std::max(SelStartPos(), TTextPos{span.Line, span.Begin}), std::min(SelEndPos(), TTextPos{span.Line, span.End})};
}

void TCustomMemo::CopyToClipboard()
{
    // An empty selection leaves the clipboard untouched.
    if (FAnchor != FCaret)
        Clipboard().SetAsText(SelText());
}

void TCustomMemo::CutToClipboard()
{
    if (FReadOnly || FAnchor == FCaret)
        return;
    CopyToClipboard();
    // Replacing the selection with empty text deletes it.
    ReplaceSelection({});
}

void TCustomMemo::PasteFromClipboard()
{
    if (!FReadOnly)
        ReplaceSelection(Clipboard().AsText());
}

void TCustomMemo::WndProc(TMessage& message)
{
    // The blink timer toggles the caret and repaints without passing the message on.
    if (message.Msg == WM_TIMER && message.WParam == TCaretBlink::kTimer) {
        FCaretBlink.Toggle();
        Invalidate();
        return;
    }
    // The message still reaches the inherited handler after the blink restarts.
    if (message.Msg == CM_SYSCOLORCHANGE && Focused())
        FCaretBlink.Restart(Handle());
    if (message.Msg == WM_MOUSEWHEEL) {
        // Three rows a notch, as the platform scrolls by default.
        SetTopRow(FTopRow - 3 * static_cast<int>(message.WParam));
        // The wheel is not passed to the inherited handler.
        message.Result = 1;
        return;
    }
    TCustomControl::WndProc(message);
    // The press has put the caret under the mouse.
    if (message.Msg == WM_LBUTTONDBLCLK) {
        // The inherited handler ran first, so the caret is where the press put it; the word around
        // it is selected and the mouse selection ended.
        SelectWordAt(FCaret);
        EndMouseSelection();
    }
}

void TCustomMemo::FocusChanged(bool focused)
{
    // The caret blinks only while the control has focus.
    focused ? FCaretBlink.Restart(Handle()) : FCaretBlink.Stop(Handle());
    TCustomControl::FocusChanged(focused);
}

void TCustomMemo::Paint()
{
    TCanvas& canvas = Canvas();
    // The inside first, the rings over it: they keep their width where the scale is not whole.
    TFrame3D frame{ClientRect()};
    const TRect clip = canvas.ClipRect();
    canvas.Brush.Style = bsSolid;
    canvas.Brush.Color = Color();
    canvas.FillRect(frame.Outer);

    const TRowLayout& layout = Layout();
    TRect text = TextRect();
    TPoint origin = canvas.Origin();
    // The clip is in canvas coordinates, hence the origin offset; it stops sideways-scrolled or
    // partly shown rows from drawing over the border or the scroll bar.
    canvas.SetClipRect(canvas.ClipRect().Intersect(TRect{kBorder, kBorder, text.Right + kTextMargin, text.Bottom}.Offset(origin.X, origin.Y)));
    // The selection hides while the control has no focus, as the platform's text boxes do by default.
    bool focused = Focused();
    int top = ScrollY();
    // A row is drawn while its top lies above the text area's bottom, so a partly visible last row
    // is drawn and clipped.
    for (int row = FTopRow; row < RowCount() && layout.RowTop(row) - top < text.Height(); ++row)
        PaintRow(canvas, row, text.Top + layout.RowTop(row) - top, focused);
    int caretRow = layout.RowOf(FCaret);
    // A caret on a row scrolled above the view is skipped; one below is removed by the clip.
    if (focused && FCaretBlink.Shown() && caretRow >= FTopRow) {
        int x = LayoutLeft() + layout.XOf(FCaret);
        int y = text.Top + layout.RowTop(caretRow) - top;
        canvas.Brush.Style = bsSolid;
        canvas.Brush.Color = Font().Color();
        // The caret is one pixel wide and as tall as its row, in the font colour.
        canvas.FillRect({x, y, x + 1, y + layout.RowHeight(caretRow)});
    }
    // The saved clip is restored so the border can be drawn outside the text area.
    canvas.SetClipRect(clip);
    // The high-contrast look frames the focused text box, which otherwise shows its focus only by the caret.
    focused && SystemContrast() == ctHigh ? FocusEdge(canvas, frame) : SunkenEdge(canvas, frame);
}

}
