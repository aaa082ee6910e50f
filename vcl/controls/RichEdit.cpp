/*
 * Ties the rich edit's document to its Lines, its layout and its painting. Setting a document,
 * loading a stream or calling ReplaceText changes FDocument first and then copies the paragraph
 * texts to Lines through SyncLines. Edits made through Lines come back through Changed and
 * LinesChanged. FSyncing keeps these two paths from feeding each other. Painting draws a row's
 * pieces clipped into up to three bands around the selection, and AccessTextRun finds the run
 * covering a character offset and describes its font.
 */
#include "vcl/controls/RichEdit.h"

#include "vcl/core/TextEncoding.h"
#include "vcl/graphics/Contrast.h"
#include "vcl/graphics/FontEngine.h"
#include "vcl/text/RtfReader.h"

#include <istream>
#include <iterator>

namespace vcl {

namespace {

// Each byte becomes one code point through Windows1252ToUnicode, so the output has at least as
// many bytes as the input. That is why the input size is the reserved amount.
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
    : TCustomMemo(owner)
    , FLines(this)
{
    SetBounds(0, 0, 185, 89);
}

void TRichEdit::SetDocument(const TRichDocument& document)
{
    FDocument = document;
    // The document is replaced first, then Lines are refilled with FSyncing set, so the refill
    // does not write back into FDocument. The layout is rebuilt last, from the new paragraphs.
    ResetView();
    SyncLines();
    Relayout();
}

void TRichEdit::LoadFromStream(std::istream& stream)
{
    // The whole stream is read to its end before anything is decided.
    std::string content{std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
    // With PlainText set, RTF detection is skipped, and an RTF file shows as its source text.
    if (!FPlainText && IsRtf(content)) {
        SetDocument(ReadRtf(content));
        return;
    }
    TStringList lines;
    // Content that is not valid UTF-8 is converted byte by byte. Either way each line becomes a
    // paragraph with the default format.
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
    // SyncLines clears and refills Lines, and each change calls Changed. Without this guard, every
    // refill would rebuild the document from its own lines.
    if (FSyncing)
        return;
    FDocument.SetLines(FLines.Items());
    ContentChanged();
}

// The width is kept at least 1, so a text area with no room still gets a positive layout width.
void TRichEdit::BuildLayout() { FLayout.Build(FDocument, Font(), std::max(1, TextRect().Width()), WordWrap()); }

TTextPos TRichEdit::ReplaceText(TTextPos from, TTextPos to, const std::string& text)
{
    TTextPos after = FDocument.Replace(from, to, text);
    // Only Lines are refreshed here. The position returned by FDocument.Replace goes back to the
    // caller.
    SyncLines();
    return after;
}

void TRichEdit::PaintRow(TCanvas& canvas, int rowIndex, int y, bool showSelection)
{
    // clNone lets each piece keep its own font colour, while a disabled edit draws every piece in
    // clGrayText.
    TColor own = Enabled() ? clNone : clGrayText;
    auto [from, to] = RowSelection(rowIndex);
    // A hidden selection, or one that does not touch this row, needs one pass over the whole
    // client area.
    if (!showSelection || from >= to) {
        PaintPieces(canvas, rowIndex, y, ClientRect(), own);
        return;
    }
    int x = LayoutLeft();
    // XAt clamps the offsets to the row. A selection that began on an earlier row therefore starts
    // its highlight at this row's first letter.
    int left = x + FLayout.XAt(rowIndex, from.Offset);
    int right = x + FLayout.XAt(rowIndex, to.Offset);
    TRect selected{left, y, right, y + FLayout.RowHeight(rowIndex)};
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
    // The clip comes in control coordinates and is shifted by the canvas origin to match the
    // current clip. The intersection never draws beyond that clip, and the saved clip is restored
    // at the end.
    TRect area = saved.Intersect(clip.Offset(origin.X, origin.Y));
    if (area.IsEmpty())
        return;
    canvas.SetClipRect(area);
    const TRichRow& row = FLayout.Row(rowIndex);
    int x = LayoutLeft() + row.Indent;
    canvas.Brush.Style = bsClear;
    for (const TRichPiece& piece : FLayout.Pieces(rowIndex)) {
        canvas.Font.Assign(*piece.Font);
        if (color != clNone)
            canvas.Font.SetColor(color);
        else if (SystemContrast() == ctHigh)
            canvas.Font.SetColor(ReadableOn(canvas.Font.Color(), Color()));
        int ascent = TFontEngine::Instance().Metrics(canvas.Font).Ascent;
        // Pieces in different fonts share the row's baseline. With a row ascent of 16 and a piece
        // ascent of 12, the piece is drawn 4 pixels below the row top.
        canvas.TextOut(x + piece.X, y + row.Ascent - ascent, piece.Text);
    }
    canvas.SetClipRect(saved);
}

TAccessTextRun TRichEdit::AccessTextRun(int offset) const
{
    TAccessTextRun run;
    auto describe = [this, &run](const TRichCharFormat& format) {
        run.Family = format.FontName.empty() ? Font().Name() : format.FontName;
        // Integer halving drops a half point, so 21 half-points report as 10 points.
        run.SizePt = format.HalfPoints > 0 ? format.HalfPoints / 2 : Font().Size();
        run.Bold = (format.Style & fsBold) != 0;
        run.Italic = (format.Style & fsItalic) != 0;
        run.Underline = (format.Style & fsUnderline) != 0;
        run.Rgb = ColorToPixel(format.Color.value_or(Font().Color()));
    };
    int start = 0;
    for (const TRichParagraph& paragraph : FDocument.Paragraphs) {
        for (const TRichRun& piece : paragraph.Runs) {
            // Offsets count characters, not bytes. Each paragraph break takes one offset after the
            // paragraph's runs, which is why start steps by one after each paragraph.
            const int end = start + CharCount(piece.Text, static_cast<int>(piece.Text.size()));
            if (offset < end) {
                run.Start = start;
                run.End = end;
                describe(piece.Format);
                return run;
            }
            start = end;
        }
        // The paragraph's break takes the format at its end.
        if (offset == start) {
            run.Start = start;
            run.End = start + 1;
            describe(paragraph.MarkFormat);
            return run;
        }
        ++start;
    }
    // An offset past the end gives an empty run at the total length, described with a default
    // format, which falls back to the control's font.
    run.Start = run.End = start;
    describe(TRichCharFormat());
    return run;
}

}
