#include "vcl/controls/RichEdit.h"

#include "vcl/app/Clipboard.h"
#include "vcl/controls/Frame3D.h"
#include "vcl/controls/RtfReader.h"
#include "vcl/graphics/FontEngine.h"
#include "vcl/core/TextEncoding.h"

#include <istream>
#include <iterator>

namespace vcl {

namespace {

// The sunken border's width, and the room left between it and the text on either side.
constexpr int kBorder = 2;
constexpr int kTextMargin = 2;

std::string Windows1252ToUtf8(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        AppendUtf8(out, Windows1252ToUnicode(static_cast<unsigned char>(c)));
    return out;
}

}

void TRichEditStrings::LoadFromStream(std::istream& stream) { FEdit->LoadFromStream(stream); }

void TRichEditStrings::Changed() { FEdit->LinesChanged(); }

TRichEdit::TRichEdit(TComponent* owner)
    : TCustomControl(owner)
    , FLines(this)
{
    SetControlStyle(ControlStyle() | csOpaque);
    SetColor(clWindow);
    SetTabStop(true);
    SetBounds(0, 0, 185, 89);
}

void TRichEdit::SetDocument(const TRichDocument& document)
{
    FDocument = document;
    FCaret = FAnchor = {};
    FTopRow = 0;
    FScrollX = 0;
    SyncLines();
    Relayout();
}

void TRichEdit::LoadFromStream(std::istream& stream)
{
    std::string content{std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
    if (!FPlainText && IsRtf(content)) {
        SetDocument(ReadRtf(content));
        return;
    }
    TStringList lines;
    lines.SetText(IsValidUtf8(content) ? content : Windows1252ToUtf8(content));
    TRichDocument document;
    document.SetLines(lines.Items());
    SetDocument(document);
}

void TRichEdit::SyncLines()
{
    FSyncing = true;
    FLines.Clear();
    for (const TRichParagraph& paragraph : FDocument.Paragraphs)
        FLines.Add(paragraph.Text());
    FSyncing = false;
}

void TRichEdit::LinesChanged()
{
    if (FSyncing)
        return;
    FDocument.SetLines(FLines.Items());
    FCaret = Clamped(FCaret);
    FAnchor = Clamped(FAnchor);
    Relayout();
}

void TRichEdit::SetWordWrap(bool value)
{
    if (value == FWordWrap)
        return;
    FWordWrap = value;
    Relayout();
}

void TRichEdit::SetScrollBars(TScrollStyle value)
{
    if (value == FScrollBars)
        return;
    FScrollBars = value;
    bool vertical = value == ssVertical || value == ssBoth;
    if (vertical && !FScrollBar) {
        FScrollBar = new TScrollBar(this);
        FScrollBar->SetParent(this);
        FScrollBar->SetEnabled(Enabled());
        FScrollBar->OnChange = [this](TObject*) { SetTopRow(FScrollBar->Position()); };
        PlaceScrollBar();
    } else if (!vertical && FScrollBar) {
        delete FScrollBar;
        FScrollBar = nullptr;
    }
    Relayout();
}

TRect TRichEdit::TextRect() const
{
    int right = Width() - kBorder - (FScrollBar ? FScrollBar->Width() : 0) - kTextMargin;
    return {kBorder + kTextMargin, kBorder, std::max(kBorder + kTextMargin, right), std::max(kBorder, Height() - kBorder)};
}

void TRichEdit::PlaceScrollBar()
{
    if (FScrollBar)
        FScrollBar->SetBounds(Width() - kBorder - TScrollBar::kDefaultWidth, kBorder, TScrollBar::kDefaultWidth,
            std::max(0, Height() - 2 * kBorder));
}

void TRichEdit::BoundsChanged(bool resized)
{
    TCustomControl::BoundsChanged(resized);
    if (resized) {
        PlaceScrollBar();
        Relayout();
    }
}

void TRichEdit::FontChanged()
{
    TCustomControl::FontChanged();
    Relayout();
}

void TRichEdit::EnabledChanged()
{
    if (FScrollBar)
        FScrollBar->SetEnabled(Enabled());
    TCustomControl::EnabledChanged();
}

TTextPos TRichEdit::Clamped(TTextPos pos) const
{
    if (FDocument.Paragraphs.empty())
        return {};
    pos.Line = std::clamp(pos.Line, 0, FDocument.Count() - 1);
    pos.Offset = std::clamp(pos.Offset, 0, FDocument.Paragraphs[static_cast<size_t>(pos.Line)].Size());
    return pos;
}

TTextPos TRichEdit::End() const
{
    if (FDocument.Paragraphs.empty())
        return {};
    return {FDocument.Count() - 1, FDocument.Paragraphs.back().Size()};
}

void TRichEdit::Relayout()
{
    FLayout.Build(FDocument, Font(), std::max(1, TextRect().Width()), FWordWrap);
    if (FWordWrap)
        FScrollX = 0;
    FTopRow = std::clamp(FTopRow, 0, MaxTopRow());
    UpdateScrollBar();
    Invalidate();
}

int TRichEdit::MaxTopRow() const
{
    int room = TextRect().Height();
    int total = FLayout.Height();
    int row = RowCount() - 1;
    while (row > 0 && total - FLayout.Row(row - 1).Top <= room)
        --row;
    return row;
}

int TRichEdit::VisibleRows() const
{
    int room = TextRect().Height();
    int top = ScrollY();
    int row = FTopRow;
    while (row < RowCount() && FLayout.Row(row).Top + FLayout.Row(row).Height - top <= room)
        ++row;
    return std::max(1, row - FTopRow);
}

void TRichEdit::UpdateScrollBar()
{
    // The page is the rows of the last page, so that the bar's last position is MaxTopRow.
    if (FScrollBar)
        FScrollBar->SetParams(FTopRow, 0, RowCount() - 1, RowCount() - MaxTopRow());
}

void TRichEdit::SetTopRow(int row)
{
    row = std::clamp(row, 0, MaxTopRow());
    if (row == FTopRow)
        return;
    FTopRow = row;
    UpdateScrollBar();
    Invalidate();
}

void TRichEdit::SetCaretPos(TTextPos pos)
{
    FCaret = FAnchor = Clamped(pos);
    FCaretColumn = FLayout.XOf(FCaret);
    EnsureCaretVisible();
    Invalidate();
}

std::string TRichEdit::SelText() const { return FDocument.TextRange(SelStartPos(), SelEndPos()); }

void TRichEdit::SelectAll()
{
    FAnchor = {};
    FCaret = End();
    Invalidate();
}

void TRichEdit::CopyToClipboard()
{
    if (FAnchor != FCaret)
        Clipboard().SetAsText(SelText());
}

void TRichEdit::CutToClipboard()
{
    if (FReadOnly || FAnchor == FCaret)
        return;
    CopyToClipboard();
    ReplaceSelection({});
}

void TRichEdit::PasteFromClipboard()
{
    if (!FReadOnly)
        ReplaceSelection(Clipboard().AsText());
}

void TRichEdit::WndProc(TMessage& message)
{
    if (message.Msg == WM_MOUSEWHEEL) {
        // Three rows a notch, as the platform scrolls by default.
        SetTopRow(FTopRow - 3 * static_cast<int>(message.WParam));
        message.Result = 1;
        return;
    }
    TCustomControl::WndProc(message);
}

void TRichEdit::Paint()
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
    bool focused = Focused();
    int top = ScrollY();
    for (int row = FTopRow; row < RowCount() && FLayout.Row(row).Top - top < text.Height(); ++row)
        PaintRow(canvas, row, text.Top + FLayout.Row(row).Top - top, focused);
    int caretRow = FLayout.RowOf(FCaret);
    if (focused && caretRow >= FTopRow) {
        const TRichRow& row = FLayout.Row(caretRow);
        int x = text.Left - FScrollX + FLayout.XOf(FCaret);
        int y = text.Top + row.Top - top;
        canvas.Brush.Style = bsSolid;
        canvas.Brush.Color = Font().Color();
        canvas.FillRect({x, y, x + 1, y + row.Height});
    }
}

void TRichEdit::PaintRow(TCanvas& canvas, int rowIndex, int y, bool showSelection)
{
    const TRichRow& row = FLayout.Row(rowIndex);
    TColor own = Enabled() ? clNone : clGrayText;
    // The selection hides while the control has no focus, as the platform's rich edit does by default.
    TTextPos from = std::max(SelStartPos(), TTextPos{row.Line, row.Begin});
    TTextPos to = std::min(SelEndPos(), TTextPos{row.Line, row.End});
    if (!showSelection || from >= to) {
        PaintPieces(canvas, rowIndex, y, ClientRect(), own);
        return;
    }
    int x = TextRect().Left - FScrollX;
    int left = x + FLayout.XAt(rowIndex, from.Offset);
    int right = x + FLayout.XAt(rowIndex, to.Offset);
    TRect selected{left, y, right, y + row.Height};
    canvas.Brush.Style = bsSolid;
    canvas.Brush.Color = clHighlight;
    canvas.FillRect(selected);
    // Drawn in three parts so that no glyph is blended twice.
    PaintPieces(canvas, rowIndex, y, {0, 0, left, Height()}, own);
    PaintPieces(canvas, rowIndex, y, selected, clHighlightText);
    PaintPieces(canvas, rowIndex, y, {right, 0, Width(), Height()}, own);
}

void TRichEdit::PaintPieces(TCanvas& canvas, int rowIndex, int y, const TRect& clip, TColor color)
{
    TRect saved = canvas.ClipRect();
    TPoint origin = canvas.Origin();
    TRect area = saved.Intersect(clip.Offset(origin.X, origin.Y));
    if (area.IsEmpty())
        return;
    canvas.SetClipRect(area);
    const TRichRow& row = FLayout.Row(rowIndex);
    int x = TextRect().Left - FScrollX + row.Indent;
    canvas.Brush.Style = bsClear;
    for (const TRichPiece& piece : FLayout.Pieces(rowIndex)) {
        canvas.Font.Assign(*piece.Font);
        if (color != clNone)
            canvas.Font.SetColor(color);
        int ascent = TFontEngine::Instance().Metrics(canvas.Font).Ascent;
        canvas.TextOut(x + piece.X, y + row.Ascent - ascent, piece.Text);
    }
    canvas.SetClipRect(saved);
}

}
