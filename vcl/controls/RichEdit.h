#pragma once

#include "vcl/controls/GraphicControl.h"
#include "vcl/controls/RichDocument.h"
#include "vcl/controls/RichEditLayout.h"
#include "vcl/controls/ScrollBar.h"
#include "vcl/core/Strings.h"

#include <algorithm>
#include <iosfwd>
#include <string>

namespace vcl {

class TRichEdit;

// The rich edit's text as lines, one a paragraph. Changing them changes the
// text; paragraphs left as they were keep their formats.
class TRichEditStrings : public TStrings {
public:
    explicit TRichEditStrings(TRichEdit* edit) : FEdit(edit) {}

    // Replaces the text with the stream's content, read as the rich edit's
    // LoadFromStream reads it.
    void LoadFromStream(std::istream& stream);

protected:
    void Changed() override;

private:
    TRichEdit* FEdit;
};

// A text box showing formatted text: runs of text with their own face, size,
// colour and styles, in paragraphs aligned left, centred or right. It loads
// RTF, wraps the paragraphs at word boundaries to the text area's width
// (WordWrap), again whenever it is resized, and scrolls by rows with a
// vertical scroll bar, the mouse wheel or the keyboard. Text is selected with
// the mouse or Shift and the keys and copied as plain text with Ctrl+C; an
// editable one also takes typed text, Enter, Backspace, Delete, Ctrl+X and
// Ctrl+V, inserted text taking the format before it.
class TRichEdit : public TCustomControl {
public:
    explicit TRichEdit(TComponent* owner);
    VCL_CLASS_NAME(TRichEdit)

    TRichEditStrings& Lines() { return FLines; }
    const TRichEditStrings& Lines() const { return FLines; }
    const TRichDocument& Document() const { return FDocument; }
    void SetDocument(const TRichDocument& document);
    // Reads the stream as RTF, or as plain text when PlainText is set or the
    // stream does not start as an RTF document; plain text that is not UTF-8
    // is read as Windows-1252.
    void LoadFromStream(std::istream& stream);

    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool value) { FReadOnly = value; }
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool value);
    bool PlainText() const { return FPlainText; }
    void SetPlainText(bool value) { FPlainText = value; }
    // Only the vertical bar is drawn; ssHorizontal and ssBoth show no horizontal one.
    TScrollStyle ScrollBars() const { return FScrollBars; }
    void SetScrollBars(TScrollStyle value);
    // The vertical scroll bar, nullptr when ScrollBars shows none.
    TScrollBar* VertScrollBar() const { return FScrollBar; }

    const TRichLayout& Layout() const { return FLayout; }
    int RowCount() const { return FLayout.RowCount(); }
    // The first row shown; at most the first of the rows that fill the last page.
    int TopRow() const { return FTopRow; }
    void SetTopRow(int row);
    // How many rows from TopRow fit the text area whole (at least one).
    int VisibleRows() const;
    // The area inside the border and left of the scroll bar where text is drawn.
    TRect TextRect() const;

    TTextPos CaretPos() const { return FCaret; }
    // Moves the caret to pos, kept inside the text, and drops the selection.
    void SetCaretPos(TTextPos pos);
    // The selected text, paragraphs joined with CR LF.
    std::string SelText() const;
    void SelectAll();
    void CopyToClipboard();
    // Both do nothing on a read-only rich edit.
    void CutToClipboard();
    void PasteFromClipboard();

    // Scrolls on WM_MOUSEWHEEL (the form sends it to the control under the mouse).
    void WndProc(TMessage& message) override;

protected:
    void Paint() override;
    void BoundsChanged(bool resized) override;
    void FontChanged() override;
    void EnabledChanged() override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    void KeyDown(unsigned& key, TShiftState shift) override;
    void KeyPress(char32_t& ch) override;

private:
    friend class TRichEditStrings;

    void LinesChanged();
    // Copies the paragraphs' texts to Lines.
    void SyncLines();
    void DocumentChanged();
    void Relayout();
    void PlaceScrollBar();
    void UpdateScrollBar();
    // The largest TopRow: the first of the rows that fit the text area counted from the end.
    int MaxTopRow() const;
    // Pixels from the text's top to the top of the text area.
    int ScrollY() const { return FLayout.Row(FTopRow).Top; }
    TTextPos Clamped(TTextPos pos) const;
    TTextPos End() const;
    TTextPos SelStartPos() const { return std::min(FAnchor, FCaret); }
    TTextPos SelEndPos() const { return std::max(FAnchor, FCaret); }
    void PaintRow(TCanvas& canvas, int row, int y, bool showSelection);
    void PaintPieces(TCanvas& canvas, int row, int y, const TRect& clip, TColor color);

    // Input and editing, in RichEditInput.cpp.
    TTextPos PosAtPoint(int x, int y) const;
    // Moves the caret; the anchor follows unless the selection is being extended.
    void MoveCaret(TTextPos pos, bool extend, bool keepColumn = false);
    bool NavigationKey(unsigned key, TShiftState shift);
    bool EditingKey(unsigned key, TShiftState shift);
    void ReplaceSelection(const std::string& text);
    void EnsureCaretVisible();

    TRichEditStrings FLines;
    TRichDocument FDocument;
    TRichLayout FLayout;
    bool FReadOnly = false;
    bool FWordWrap = true;
    bool FPlainText = false;
    TScrollStyle FScrollBars = ssNone;
    TScrollBar* FScrollBar = nullptr;
    int FTopRow = 0;
    // Horizontal scroll in pixels; only unwrapped text scrolls sideways.
    int FScrollX = 0;
    TTextPos FCaret;
    // The other end of the selection; equal to the caret when nothing is selected.
    TTextPos FAnchor;
    // The column Up and Down keep to, in pixels from the text area's left edge.
    int FCaretColumn = 0;
    bool FSelecting = false;
    // Set while Lines are being made to follow the document, so they do not change it back.
    bool FSyncing = false;
};

}
