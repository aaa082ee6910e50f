#pragma once

#include "vcl/controls/CaretBlink.h"
#include "vcl/controls/GraphicControl.h"
#include "vcl/controls/ScrollBar.h"
#include "vcl/core/Strings.h"
#include "vcl/text/RowLayout.h"

#include <algorithm>
#include <string>
#include <utility>

namespace vcl {

// What the memo and the rich edit share: a multi-line text box with a sunken
// border whose lines are laid out in rows, wrapped at word boundaries to the
// text area's width (WordWrap), again whenever it is resized. The view scrolls
// by rows: with a vertical scroll bar, the mouse wheel, or the keyboard moving
// the caret. Text is selected with the mouse (a double click selects a word)
// or Shift and the keys (and becomes the desktop's primary selection) and
// copied with Ctrl+C or Ctrl+Insert; a read-only one allows no more, an editable one takes typed
// text, Enter, Backspace, Delete, Ctrl+X and Ctrl+V. A derived class keeps
// the text, lays it out and draws its rows.
class TCustomMemo : public TCustomControl {
public:
    explicit TCustomMemo(TComponent* owner);
    VCL_CLASS_NAME(TCustomMemo)

    // The text, a line a string. The caret, the selection and the keys read it
    // whenever they run; a derived class keeps it equal to what it shows.
    virtual const TStrings& Lines() const = 0;
    // The rows of the last layout, read whenever the view paints, scrolls or
    // moves the caret.
    virtual const TRowLayout& Layout() const = 0;

    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool value) { FReadOnly = value; }
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool value);
    // Only the vertical bar is drawn; ssHorizontal and ssBoth show no horizontal one.
    TScrollStyle ScrollBars() const { return FScrollBars; }
    void SetScrollBars(TScrollStyle value);
    // The vertical scroll bar, nullptr when ScrollBars shows none.
    TScrollBar* VertScrollBar() const { return FScrollBar; }

    // Rows as laid out (a wrapped line takes several).
    int RowCount() const { return Layout().RowCount(); }
    // The first row shown; at most the first of the rows that fill the last page.
    int TopRow() const { return FTopRow; }
    void SetTopRow(int row);
    // How many rows from TopRow fit the text area whole (at least one): the
    // step of Page Up and Page Down, asked when one of them is pressed.
    virtual int VisibleRows() const;
    // The area inside the border and left of the scroll bar where text is drawn.
    TRect TextRect() const;

    TTextPos CaretPos() const { return FCaret; }
    // Moves the caret to pos, kept inside the text, and drops the selection.
    void SetCaretPos(TTextPos pos);
    // The selected text, lines joined with CR LF.
    std::string SelText() const;
    void SelectAll();
    void CopyToClipboard();
    // Both do nothing on a read-only control.
    void CutToClipboard();
    void PasteFromClipboard();

    // Scrolls on WM_MOUSEWHEEL (the form sends it to the control under the
    // mouse); selects the word under the mouse on WM_LBUTTONDBLCLK; blinks
    // the caret on its timer and starts blinking anew on CM_SYSCOLORCHANGE.
    void WndProc(TMessage& message) override;

    // A multi-line text whose lines are joined by "\n" (CustomMemoAccess.cpp).
    TAccessRole AccessRole() const override { return arText; }
    std::string AccessName() const override { return {}; }
    TAccessStates AccessStates() const override;
    TAccessInterfaces AccessInterfaces() const override { return aiText; }
    std::string AccessText() const override;
    int AccessCaretOffset() const override { return OffsetOf(FCaret); }
    bool SetAccessCaretOffset(int offset) override;
    std::pair<int, int> AccessTextSelection() const override { return {OffsetOf(SelStartPos()), OffsetOf(SelEndPos())}; }
    bool SetAccessTextSelection(int start, int end) override;
    int AccessOffsetAtPoint(TPoint screenPoint) const override;
    TAccessTextRun AccessDefaultTextRun() const override;
    TRect AccessCharacterRect(int offset) const override;
    // A row of the layout: a wrapped line reads as the rows it shows in.
    std::pair<int, int> AccessLineAt(int offset) const override;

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
    void FocusChanged(bool focused) override;

    // Lays the text out again for the text area's width, the font and
    // WordWrap. Called whenever one of them or the text changed.
    virtual void BuildLayout() = 0;
    // Draws the text of one row whose top is at y, the selected part in the
    // highlight colours when showSelection. Called by Paint for each row in
    // view, with the canvas clipped to the text area and the background drawn.
    virtual void PaintRow(TCanvas& canvas, int row, int y, bool showSelection) = 0;
    // Replaces from..to (from before to) with text, whose CR LF, LF or CR
    // start new lines, and returns the position after it. Called by typing,
    // the editing keys, cutting and pasting; the text is laid out afterwards.
    virtual TTextPos ReplaceText(TTextPos from, TTextPos to, const std::string& text) = 0;

    // For a derived class whose text changed from outside: keeps the caret
    // and the selection inside the text and lays it out again.
    void ContentChanged();
    // Puts the caret at the start and scrolls back to the top, for a new text.
    void ResetView();
    void Relayout();
    TTextPos Clamped(TTextPos pos) const;
    // Selects anchor..caret and shows the caret.
    void Select(TTextPos anchor, TTextPos caret);
    // The selected part of a row; from >= to when it has none.
    std::pair<TTextPos, TTextPos> RowSelection(int row) const;
    // Where the layout's x of 0 lies in the control, the horizontal scroll taken off.
    int LayoutLeft() const { return TextRect().Left - FScrollX; }
    // A position as a character offset in AccessText, and back.
    int OffsetOf(TTextPos pos) const;
    TTextPos PosOf(int offset) const;

private:
    void PlaceScrollBar();
    void UpdateScrollBar();
    // The largest TopRow: the first of the rows that fit the text area counted from the end.
    int MaxTopRow() const;
    // Pixels from the text's top to the top of the text area.
    int ScrollY() const { return Layout().RowTop(FTopRow); }
    TTextPos End() const;
    TTextPos SelStartPos() const { return std::min(FAnchor, FCaret); }
    TTextPos SelEndPos() const { return std::max(FAnchor, FCaret); }

    // Input and editing, in CustomMemoInput.cpp.
    TTextPos PosAtPoint(int x, int y) const;
    // Moves the caret; the anchor follows unless the selection is being extended.
    void MoveCaret(TTextPos pos, bool extend, bool keepColumn = false);
    void SelectWordAt(TTextPos pos);
    bool NavigationKey(unsigned key, TShiftState shift);
    bool EditingKey(unsigned key, TShiftState shift);
    void ReplaceSelection(const std::string& text);
    void EnsureCaretVisible();
    // Ends a selection the mouse is dragging or made by a double click, and
    // offers it as the desktop's primary selection.
    void EndMouseSelection();
    // A selection the user made becomes the desktop's primary selection.
    void OfferSelection();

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
    // The column Up and Down keep to, in pixels from the text area's left edge.
    int FCaretColumn = 0;
    TCaretBlink FCaretBlink;
    bool FSelecting = false;
};

}
