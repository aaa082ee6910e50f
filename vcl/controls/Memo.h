#pragma once

#include "vcl/controls/GraphicControl.h"
#include "vcl/controls/ScrollBar.h"
#include "vcl/controls/TextWrap.h"
#include "vcl/core/Strings.h"

#include <algorithm>
#include <string>

namespace vcl {

class TMemo;

// The memo's lines; every change lays the memo out again and repaints it.
class TMemoStrings : public TStrings {
public:
    explicit TMemoStrings(TMemo* memo) : FMemo(memo) {}

protected:
    void Changed() override;

private:
    TMemo* FMemo;
};

// A multi-line text box with a sunken border. Lines wrap at word boundaries to
// the text area's width (WordWrap), again whenever the memo is resized. The
// view scrolls by rows: with a vertical scroll bar, the mouse wheel, or the
// keyboard moving the caret. Text is selected with the mouse (drag, double
// click for a word) or Shift and the arrows, and copied with Ctrl+C; a
// read-only memo allows no more, an editable one takes typed text, Enter,
// Backspace, Delete, Ctrl+X and Ctrl+V.
class TMemo : public TCustomControl {
public:
    explicit TMemo(TComponent* owner);
    VCL_CLASS_NAME(TMemo)

    TStrings& Lines() { return FLines; }
    const TStrings& Lines() const { return FLines; }
    // The lines joined with CR LF between them.
    std::string Text() const;
    void SetText(const std::string& text) { FLines.SetText(text); }
    void Clear() { FLines.Clear(); }

    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool value) { FReadOnly = value; }
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool value);
    // Only the vertical bar is drawn; ssHorizontal and ssBoth show no horizontal one.
    TScrollStyle ScrollBars() const { return FScrollBars; }
    void SetScrollBars(TScrollStyle value);
    // The vertical scroll bar, nullptr when ScrollBars shows none.
    TScrollBar* VertScrollBar() const { return FScrollBar; }

    // Rows as laid out (a wrapped line takes several), the first row shown and
    // how many rows fit in the text area (at least one).
    int RowCount() const { return FWrap.RowCount(); }
    int TopRow() const { return FTopRow; }
    void SetTopRow(int row);
    int VisibleRows() const;
    // The area inside the border and left of the scroll bar where text is drawn.
    TRect TextRect() const;

    TTextPos CaretPos() const { return FCaret; }
    // Moves the caret to pos, kept inside the text, and drops the selection.
    void SetCaretPos(TTextPos pos);
    std::string SelText() const;
    void SelectAll();
    void CopyToClipboard();
    // Both do nothing on a read-only memo.
    void CutToClipboard();
    void PasteFromClipboard();

    // Scrolls on WM_MOUSEWHEEL (the form sends it to the control under the
    // mouse) and selects a word on WM_LBUTTONDBLCLK.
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
    friend class TMemoStrings;

    void LinesChanged();
    void Relayout();
    void PlaceScrollBar();
    void UpdateScrollBar();
    int LineHeight() const;
    TTextPos Clamped(TTextPos pos) const;
    TTextPos SelStartPos() const { return std::min(FAnchor, FCaret); }
    TTextPos SelEndPos() const { return std::max(FAnchor, FCaret); }
    void PaintRow(TCanvas& canvas, int row, int y, bool showSelection);

    // Input and editing, in MemoInput.cpp.
    TTextPos PosAtPoint(int x, int y) const;
    // Moves the caret; the anchor follows unless the selection is being extended.
    void MoveCaret(TTextPos pos, bool extend, bool keepColumn = false);
    bool NavigationKey(unsigned key, TShiftState shift);
    bool EditingKey(unsigned key, TShiftState shift);
    void SelectWordAt(TTextPos pos);
    void ReplaceSelection(const std::string& text);
    void EnsureCaretVisible();

    TMemoStrings FLines;
    TTextWrap FWrap;
    bool FReadOnly = false;
    bool FWordWrap = true;
    TScrollStyle FScrollBars = ssNone;
    TScrollBar* FScrollBar = nullptr;
    int FTopRow = 0;
    // Horizontal scroll in pixels; only unwrapped text scrolls sideways.
    int FScrollX = 0;
    TTextPos FCaret;
    // The other end of the selection; equal to the caret when nothing is selected.
    TTextPos FAnchor;
    // The column Up and Down keep to, in pixels from the row's start.
    int FCaretColumn = 0;
    bool FSelecting = false;
    // Inside an edit the lines change several times; the layout waits for the end.
    bool FEditing = false;
};

}
