/*
 * Runs the combo box's drop-down list: it sizes and places the list, scrolls it, tracks the
 * highlighted row, reads the mouse and keys while it is open, and paints it. OpenList calls
 * PlaceList, which sizes the rows and creates or drops a parentless scroll bar. After that, the
 * list window's events come through ListEvent and keys through ListKeyDown. FTopIndex and the
 * bar's position stay in step through SetTopIndex, and every pick goes through PickHighlighted,
 * which closes the list before selecting.
 */
#include "vcl/controls/ComboBox.h"

#include "vcl/controls/ScrollBar.h"
#include "vcl/core/Keys.h"

#include <algorithm>

namespace vcl {

namespace {

constexpr int kListBorder = 1;
constexpr int kTextIndent = 2;
// Rows the wheel scrolls the open list per notch, the platform's default.
constexpr int kWheelRows = 3;

}

TScrollBar* TComboBox::ListScrollBar() const { return FScrollBar.get(); }

// There is at least one row even with no items. For example, 20 items with DropDownCount 8 give 8
// rows, 3 items give 3, and 0 items give 1.
int TComboBox::VisibleRows() const { return std::max(1, std::min(FItems.Count(), FDropDownCount)); }

// For example, 20 items in 8 rows give 12, so the last top row shows items 12 to 19.
int TComboBox::MaxTopIndex() const { return std::max(0, FItems.Count() - VisibleRows()); }

TRect TComboBox::RowsRect() const
{
    // The rows stop left of the scroll bar when there is one; the list is as wide as the combo
    // box.
    int right = Width() - kListBorder - (FScrollBar ? FScrollBar->Width() : 0);
    return {kListBorder, kListBorder, right, kListBorder + VisibleRows() * FItemHeight};
}

int TComboBox::RowAt(TPoint listPoint) const
{
    TRect rows = RowsRect();
    if (!rows.Contains(listPoint))
        return -1;
    // For example, y = 30 with rows.Top 1 and ItemHeight 13 gives (30 - 1) / 13 = 2, so the point
    // is on row FTopIndex + 2. A row past the last item, as with the single row of an empty list,
    // gives -1.
    int index = FTopIndex + (listPoint.Y - rows.Top) / FItemHeight;
    return index < FItems.Count() ? index : -1;
}

void TComboBox::OpenList()
{
    if (!Enabled())
        return;
    // Each opening starts from the top; SetHighlighted then scrolls the selected item into view.
    FTopIndex = 0;
    PlaceList();
    AccessNotify(this, aeStates);
    SetHighlighted(FItemIndex);
    Invalidate();
}

void TComboBox::PlaceList()
{
    // The list is not a form, so its scroll bar has no parent: the list paints
    // it and hands it the mouse events that land on it.
    if (FItems.Count() > FDropDownCount) {
        // The bar exists only while there are more items than DropDownCount rows, and it is kept
        // across placements.
        if (!FScrollBar) {
            FScrollBar = std::make_unique<TScrollBar>(nullptr);
            // The bar's change feeds SetTopIndex, which sets the bar's position back; SetTopIndex
            // returns early when the value is unchanged, which ends the round trip.
            FScrollBar->OnChange = [this](TObject*) { SetTopIndex(FScrollBar->Position()); };
        }
    } else {
        FScrollBar.reset();
        FBarPressed = false;
    }
    int rows = VisibleRows();
    int height = rows * FItemHeight + 2 * kListBorder;
    // Keeps the top row in range for the current item count and number of rows.
    FTopIndex = std::clamp(FTopIndex, 0, MaxTopIndex());
    if (FScrollBar) {
        FScrollBar->SetBounds(Width() - kListBorder - TScrollBar::kDefaultWidth, kListBorder, TScrollBar::kDefaultWidth, rows * FItemHeight);
        FScrollBar->SetParams(FTopIndex, 0, FItems.Count() - 1, rows);
    }

    // Under the combo box; above it when the screen ends first.
    TPoint origin = ClientToScreen({0, 0});
    // For example, 8 rows of 13 pixels and two 1-pixel borders make the list 106 pixels high.
    FDropDown.DropFrom(Bounds(origin.X, origin.Y, Width(), Height()), Width(), height);
}

void TComboBox::CloseList()
{
    // Cleared even when the list is already closed, so a held field press never outlasts a close.
    FFieldPressed = false;
    if (!DroppedDown())
        return;
    FDropDown.Close();
    // Dropping the bar also ends a scroll it was repeating.
    FScrollBar.reset();
    FBarPressed = false;
    // With no highlight, no item reports the focus any more.
    FHighlighted = -1;
    Invalidate();
    ItemStatesChanged();
    // The focus is back on the combo box.
    AccessNotify(this, Focused() ? aeFocus : aeStates);
}

void TComboBox::SetTopIndex(int value)
{
    value = std::clamp(value, 0, MaxTopIndex());
    if (value == FTopIndex)
        return;
    FTopIndex = value;
    if (FScrollBar)
        FScrollBar->SetPosition(value);
    FDropDown.Invalidate();
}

// A positive notch scrolls toward the top: from top row 10, one notch gives 10 - 3 = 7.
// SetTopIndex clamps the result at 0 and at MaxTopIndex.
void TComboBox::ScrollList(int notches) { SetTopIndex(FTopIndex - kWheelRows * notches); }

void TComboBox::SetHighlighted(int index)
{
    const int old = FHighlighted;
    FHighlighted = index;
    // Only indices that have item objects are announced: the old item loses its focus state and
    // the new one gains the focus.
    if (old != index && old >= 0 && old < static_cast<int>(FAccessItems.size()))
        AccessNotify(FAccessItems[static_cast<size_t>(old)].get(), aeStates);
    if (old != index && index >= 0 && index < static_cast<int>(FAccessItems.size())) {
        AccessNotify(FAccessItems[static_cast<size_t>(index)].get(), aeFocus);
        AccessNotify(this, aeSelection);
    }
    // Scrolls just far enough to keep the highlighted row visible. For example, index 15 with top
    // 0 and 8 rows gives top 8, making 15 the last visible row.
    if (index >= 0 && index < FTopIndex)
        SetTopIndex(index);
    else if (index >= FTopIndex + VisibleRows())
        SetTopIndex(index - VisibleRows() + 1);
    FDropDown.Invalidate();
}

void TComboBox::PickHighlighted()
{
    // Read first, because CloseList resets FHighlighted to -1.
    int index = FHighlighted;
    CloseList();
    SelectByUser(index);
}

bool TComboBox::ListKeyDown(unsigned key, TShiftState shift)
{
    switch (key) {
    case VK_RETURN:
        PickHighlighted();
        return true;
    case VK_ESCAPE:
        CloseList();
        return true;
    case VK_F4:
        // Alt+F4 is returned unhandled so it can reach the form; F4 alone picks the highlighted
        // item and closes the list.
        if (shift & ssAlt)
            return false;
        PickHighlighted();
        return true;
    default:
        break;
    }
    // Alt+Up and Alt+Down close the list with the highlighted item.
    if ((key == VK_UP || key == VK_DOWN) && (shift & ssAlt)) {
        PickHighlighted();
        return true;
    }
    // Other Alt or Ctrl combinations pass through. The remaining keys step the highlight, and keys
    // StepTarget does not know are returned unhandled.
    if (shift & (ssAlt | ssCtrl))
        return false;
    int target = StepTarget(key, FHighlighted);
    if (target < 0)
        return false;
    SetHighlighted(target);
    return true;
}

void TComboBox::ForwardToScrollBar(unsigned msg, TPoint listPoint)
{
    // Presses and moves carry the left button as held, and the release carries no button. The
    // point is moved from list coordinates into the bar's own.
    WPARAM shift = msg == WM_LBUTTONUP ? 0 : static_cast<WPARAM>(ssLeft);
    FScrollBar->Perform(msg, shift, MakeLParam(listPoint.X - FScrollBar->Left(), listPoint.Y - FScrollBar->Top()));
    FDropDown.Invalidate();
}

void TComboBox::ListEvent(const TEvent& event)
{
    TPoint p = event.Pos;
    // While the bar holds the mouse, moves and the left release go to the bar alone and all other
    // events are dropped.
    if (FBarPressed && FScrollBar) {
        if (event.Type == TEventType::MouseMove) {
            ForwardToScrollBar(WM_MOUSEMOVE, p);
        } else if (event.Type == TEventType::MouseUp && event.Button == 0) {
            FBarPressed = false;
            ForwardToScrollBar(WM_LBUTTONUP, p);
        }
        return;
    }
    switch (event.Type) {
    case TEventType::MouseMove: {
        int row = RowAt(p);
        if (row >= 0 && row != FHighlighted)
            SetHighlighted(row);
        break;
    }
    case TEventType::MouseDown:
        // While the list is open a press anywhere reaches it; outside it, the list closes.
        if (!TRect{0, 0, FDropDown.ScreenRect().Width(), FDropDown.ScreenRect().Height()}.Contains(p)) {
            CloseList();
            break;
        }
        // A left press on the bar starts its capture. A press elsewhere inside the list does
        // nothing until the release.
        if (event.Button == 0 && FScrollBar && FScrollBar->BoundsRect().Contains(p)) {
            FBarPressed = true;
            ForwardToScrollBar(WM_LBUTTONDOWN, p);
        }
        break;
    case TEventType::MouseUp: {
        // A press on the field may end here when the system gives the release to the list.
        if (FFieldPressed) {
            FFieldPressed = false;
            Invalidate();
        }
        // A release over a row picks it, whether the press began in the list or on the field.
        int row = RowAt(p);
        if (event.Button == 0 && row >= 0) {
            // Set directly because PickHighlighted reads FHighlighted; the list closes right
            // after, so no highlight notice is sent.
            FHighlighted = row;
            PickHighlighted();
        }
        break;
    }
    case TEventType::MouseWheel:
        // The wheel delta is taken as a count of notches.
        ScrollList(event.WheelDelta);
        break;
    default:
        break;
    }
}

void TComboBox::TrackFromField(int x, int y, bool release)
{
    TRect drop = FDropDown.ScreenRect();
    TPoint screen = ClientToScreen({x, y});
    // The field point goes through screen coordinates into list coordinates; with the list closed
    // there is no row.
    int row = DroppedDown() ? RowAt({screen.X - drop.Left, screen.Y - drop.Top}) : -1;
    if (!release) {
        if (row >= 0 && row != FHighlighted)
            SetHighlighted(row);
        return;
    }
    // A release over a row picks it; elsewhere the list stays open for a click.
    FFieldPressed = false;
    Invalidate();
    if (row >= 0) {
        FHighlighted = row;
        PickHighlighted();
    }
}

void TComboBox::PaintList(TCanvas& canvas)
{
    // The list window's own size, with its origin at 0,0.
    TRect all{0, 0, FDropDown.ScreenRect().Width(), FDropDown.ScreenRect().Height()};
    canvas.Brush.Style = bsSolid;
    canvas.Brush.Color = clWindowFrame;
    canvas.FrameRect(all);
    TRect rows = RowsRect();
    canvas.Brush.Color = Color();
    // Fills the whole inner height left of the bar, including below the last item when there are
    // fewer items than rows.
    canvas.FillRect({kListBorder, kListBorder, rows.Right, all.Bottom - kListBorder});
    canvas.Font.Assign(Font());
    // Stops at the last item, so an empty list draws no text.
    for (int i = 0; i < VisibleRows() && FTopIndex + i < FItems.Count(); ++i) {
        int index = FTopIndex + i;
        TRect row{rows.Left, rows.Top + i * FItemHeight, rows.Right, rows.Top + (i + 1) * FItemHeight};
        bool lit = index == FHighlighted;
        if (lit) {
            canvas.Brush.Style = bsSolid;
            canvas.Brush.Color = clHighlight;
            canvas.FillRect(row);
        }
        canvas.Font.SetColor(lit ? clHighlightText : Font().Color());
        canvas.Brush.Style = bsClear;
        TRect text{row.Left + kTextIndent, row.Top, row.Right, row.Bottom};
        canvas.DrawText(FItems[index], text, tfLeft | tfVerticalCenter | tfSingleLine | tfNoPrefix);
    }
    if (FScrollBar) {
        // The bar has no parent to paint it, so it is drawn here at its offset and clipped to its
        // bounds.
        canvas.SetOrigin({FScrollBar->Left(), FScrollBar->Top()});
        canvas.SetClipRect(FScrollBar->BoundsRect());
        FScrollBar->PaintControl(canvas);
    }
}

}
