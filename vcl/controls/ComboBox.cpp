/*
 * Implements a drop-down selector. TComboBoxStrings forwards item edits to ItemsChanged, which
 * keeps the index in range and refits an open list. The program sets the index through
 * SetItemIndex, which does not call Change itself; the user's keys, wheel and typed letters go
 * through SelectByUser, which does call Change. FDropDown paints and reacts through the PaintList
 * and ListEvent callbacks. OpenList and CloseList open and close it, and the list is closed on
 * focus loss, disabling, hiding and cancel mode.
 */
#include "vcl/controls/ComboBox.h"

#include "vcl/controls/Frame3D.h"
#include "vcl/controls/ScrollBar.h"
#include "vcl/core/Keys.h"
#include "vcl/core/TextEncoding.h"

#include <algorithm>

namespace vcl {

namespace {

// Whether text starts with the typed character; letters A to Z match in either case.
bool StartsWithTyped(const std::string& text, char32_t typed)
{
    // Only ASCII A to Z are folded. Other characters are UTF-8 encoded and compared byte for byte,
    // and no multibyte sequence contains bytes in 'A' to 'Z'. For example, typed 'B' becomes the
    // prefix "b", which matches both "bolt" and "Bolt".
    auto fold = [](char32_t c) { return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c; };
    std::string prefix;
    AppendUtf8(prefix, fold(typed));
    // An item shorter than the encoded character, including an empty item, never matches.
    if (text.size() < prefix.size())
        return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        if (fold(static_cast<unsigned char>(text[i])) != static_cast<unsigned char>(prefix[i]))
            return false;
    }
    return true;
}

}

void TComboBoxStrings::Changed() { FCombo->ItemsChanged(); }

TComboBox::TComboBox(TComponent* owner)
    : TCustomControl(owner)
    , FItems(this)
{
    SetControlStyle(ControlStyle() | csOpaque);
    SetTabStop(true);
    SetColor(clWindow);
    SetBounds(0, 0, 145, 21);
    // The drop-down's drawing and input are handled by the combo box's own PaintList and
    // ListEvent.
    FDropDown.OnPaint = [this](TCanvas& canvas) { PaintList(canvas); };
    FDropDown.OnEvent = [this](const TEvent& event) { ListEvent(event); };
}

TComboBox::~TComboBox() = default;

void TComboBox::SetItemIndex(int value)
{
    // While loading, the items may come after the index; Loaded checks it.
    if (!HasState(csLoading) && (value < -1 || value >= FItems.Count()))
        value = -1;
    if (value == FItemIndex)
        return;
    FItemIndex = value;
    Invalidate();
    // Keeps the open list's highlight on the new selection.
    if (DroppedDown())
        SetHighlighted(value);
    SelectionChanged();
}

void TComboBox::Loaded()
{
    TCustomControl::Loaded();
    // Items loaded after the index may be fewer than it expects, so an index past the end is
    // cleared.
    if (FItemIndex >= FItems.Count())
        FItemIndex = -1;
}

std::string TComboBox::Text() const
{
    if (FItemIndex < 0 || FItemIndex >= FItems.Count())
        return {};
    return FItems[FItemIndex];
}

void TComboBox::SetItemHeight(int value)
{
    // Both values are kept at least 1, and an open list is refitted to the new value.
    value = std::max(value, 1);
    if (value == FItemHeight)
        return;
    FItemHeight = value;
    if (DroppedDown())
        PlaceList();
}

void TComboBox::SetDropDownCount(int value)
{
    value = std::max(value, 1);
    if (value == FDropDownCount)
        return;
    FDropDownCount = value;
    if (DroppedDown())
        PlaceList();
}

void TComboBox::ItemsChanged()
{
    // Shrinking the items below the index clears the selection without calling Change; for
    // example, index 4 with the items cut to 3 becomes -1.
    if (FItemIndex >= FItems.Count() && !HasState(csLoading))
        FItemIndex = -1;
    Invalidate();
    SyncAccessItems();
    if (DroppedDown()) {
        // With no items left, the highlight becomes -1.
        FHighlighted = std::min(FHighlighted, FItems.Count() - 1);
        PlaceList();
    }
}

void TComboBox::SetDroppedDown(bool value)
{
    if (value == DroppedDown())
        return;
    if (value)
        OpenList();
    else
        CloseList();
}

void TComboBox::Change()
{
    if (OnChange)
        OnChange(this);
}

void TComboBox::SelectByUser(int index)
{
    // An index that is out of range or unchanged does not call Change.
    if (index < 0 || index >= FItems.Count() || index == FItemIndex)
        return;
    FItemIndex = index;
    Invalidate();
    SelectionChanged();
    Change();
}

int TComboBox::FindByLetter(char32_t ch, int from) const
{
    int count = FItems.Count();
    for (int step = 1; step <= count; ++step) {
        // The search starts after from and wraps around, and the double modulo keeps from = -1 in
        // range. With 4 items and from 2 it tries 3, 0, 1, then 2. With no items the loop does not
        // run and the result is -1.
        int index = ((from + step) % count + count) % count;
        if (StartsWithTyped(FItems[index], ch))
            return index;
    }
    return -1;
}

int TComboBox::StepTarget(unsigned key, int index) const
{
    int last = FItems.Count() - 1;
    if (last < 0)
        return -1;
    // A page is one row less than the visible rows and at least 1; with 8 visible rows, PageDown
    // moves 7.
    int page = std::max(VisibleRows() - 1, 1);
    int target;
    switch (key) {
    case VK_UP:
    case VK_LEFT:
        target = index - 1;
        break;
    case VK_DOWN:
    case VK_RIGHT:
        target = index + 1;
        break;
    case VK_PRIOR:
        target = index - page;
        break;
    case VK_NEXT:
        target = index + page;
        break;
    case VK_HOME:
        target = 0;
        break;
    case VK_END:
        target = last;
        break;
    default:
        return -1;
    }
    // Clamping starts an unselected box (-1) at 0 for both Up and Down.
    return std::clamp(target, 0, last);
}

void TComboBox::WndProc(TMessage& message)
{
    switch (message.Msg) {
    case WM_MOUSEWHEEL: {
        // Positive notches turn the wheel away from the user: up the list.
        int notches = static_cast<int>(message.WParam);
        if (DroppedDown())
            ScrollList(notches);
        else if (Enabled() && FItems.Count() > 0)
            SelectByUser(std::clamp(FItemIndex - notches, 0, FItems.Count() - 1));
        // The wheel message is always consumed, even when disabled or empty, and never reaches
        // TCustomControl.
        message.Result = 1;
        return;
    }
    case CM_VISIBLECHANGED:
        // A zero WParam closes the list; other values pass through without closing it.
        if (message.WParam == 0)
            CloseList();
        break;
    case WM_CANCELMODE:
        CloseList();
        break;
    default:
        break;
    }
    TCustomControl::WndProc(message);
}

void TComboBox::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    TCustomControl::MouseDown(button, shift, x, y);
    if (button != mbLeft)
        return;
    if (DroppedDown()) {
        // A press while the list is open only closes it and does not set FFieldPressed.
        CloseList();
        return;
    }
    // Once FFieldPressed is set, MouseMove and MouseUp route a drag from the field through
    // TrackFromField, and only the release passes true.
    FFieldPressed = true;
    OpenList();
}

void TComboBox::MouseMove(TShiftState shift, int x, int y)
{
    TCustomControl::MouseMove(shift, x, y);
    if (FFieldPressed)
        TrackFromField(x, y, false);
}

void TComboBox::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    if (button == mbLeft && FFieldPressed)
        TrackFromField(x, y, true);
    TCustomControl::MouseUp(button, shift, x, y);
}

void TComboBox::KeyDown(unsigned& key, TShiftState shift)
{
    TCustomControl::KeyDown(key, shift);
    if (key == 0)
        return;
    if (DroppedDown()) {
        // While the list is open, keys go to ListKeyDown and are consumed only when it handles
        // them.
        if (ListKeyDown(key, shift))
            key = 0;
        return;
    }
    // F4 without Alt or Ctrl, or Alt with Up or Down, opens the list.
    bool toggle = (key == VK_F4 && !(shift & (ssAlt | ssCtrl)))
        || ((key == VK_DOWN || key == VK_UP) && (shift & ssAlt));
    if (toggle) {
        OpenList();
        key = 0;
        return;
    }
    // Any other Alt or Ctrl combination is left unconsumed.
    if (shift & (ssAlt | ssCtrl))
        return;
    int target = StepTarget(key, FItemIndex);
    if (target < 0)
        return;
    SelectByUser(target);
    key = 0;
}

void TComboBox::KeyPress(char32_t& ch)
{
    TCustomControl::KeyPress(ch);
    // Control characters and DEL are ignored, as is any character when there are no items.
    if (ch < 0x20 || ch == 0x7F || FItems.Count() == 0)
        return;
    if (DroppedDown()) {
        // While the list is open, a letter moves only the highlight. While it is closed, the
        // letter selects an item, and -1 from a failed search is ignored by SelectByUser.
        int index = FindByLetter(ch, FHighlighted);
        if (index >= 0)
            SetHighlighted(index);
    } else {
        SelectByUser(FindByLetter(ch, FItemIndex));
    }
    // The character is consumed even when no item matched.
    ch = 0;
}

void TComboBox::FocusChanged(bool focused)
{
    // The list belongs to the focused combo box: losing the focus (another
    // control, Tab, the form deactivated) closes it without a change.
    if (!focused)
        CloseList();
    TCustomControl::FocusChanged(focused);
}

void TComboBox::EnabledChanged()
{
    if (!Enabled())
        CloseList();
    TCustomControl::EnabledChanged();
}

void TComboBox::BoundsChanged(bool resized)
{
    TCustomControl::BoundsChanged(resized);
    // An open list follows the control when it moves or resizes.
    if (DroppedDown())
        PlaceList();
}

TRect TComboBox::ButtonRect() const
{
    // Inside the two-pixel sunken border, as wide as a scroll bar.
    TRect inner{2, 2, Width() - 2, Height() - 2};
    // The clamp keeps the button inside the border on a narrow box; at width 10 the button spans
    // from 2 to 8.
    return {std::max(inner.Left, inner.Right - TScrollBar::kDefaultWidth), inner.Top, inner.Right, inner.Bottom};
}

void TComboBox::DrawButton(TCanvas& canvas, TRect r)
{
    bool pressed = FFieldPressed && DroppedDown();
    // The face first, the rings over it: they keep their width where the scale is not whole.
    // The button lies inside the field's two sunken rings, so its rings go on from them.
    TFrame3D frame{{r.Left - 2, r.Top - 2, r.Right + 2, r.Bottom + 2}, 2};
    canvas.Brush.Color = clBtnFace;
    canvas.FillRect(r);
    // A pressed face is inset by one ring instead of two.
    r = TFrame3D{r, pressed ? 1 : 2}.Inner();
    // The arrow: rows seven, five, three and one pixels wide, centred; a
    // pressed button shows it one pixel down and right. It is filled as a
    // triangle, at the surface's resolution.
    const double left = r.Left + (r.Width() - 7) / 2 + (pressed ? 1 : 0);
    const double top = r.Top + (r.Height() - 4) / 2 + (pressed ? 1 : 0);
    auto arrow = [&](int dx, int dy, TColor color) {
        canvas.Brush.Color = color;
        canvas.FillPolygon({{left + dx, top + dy}, {left + 7 + dx, top + dy}, {left + 3.5 + dx, top + 4 + dy}});
    };
    if (Enabled()) {
        arrow(0, 0, clBtnText);
    } else {
        // A highlight copy one pixel down and right under a shadow copy gives the disabled arrow
        // its etched look.
        arrow(1, 1, clBtnHighlight);
        arrow(0, 0, clBtnShadow);
    }
    if (pressed)
        Frame3D(canvas, frame, clBtnShadow, clBtnShadow);
    else
        RaisedEdge(canvas, frame);
}

void TComboBox::Paint()
{
    TCanvas& canvas = Canvas();
    TFrame3D frame{ClientRect()};
    const TRect r = TFrame3D{frame.Outer, 2}.Inner();
    canvas.Brush.Style = bsSolid;
    canvas.Brush.Color = Enabled() ? Color() : clBtnFace;
    canvas.FillRect(frame.Outer);
    TRect button = ButtonRect();
    DrawButton(canvas, button);

    // The field sits one pixel inside the border and stops one pixel before the button.
    TRect field{r.Left + 1, r.Top + 1, button.Left - 1, r.Bottom - 1};
    bool focused = Focused();
    if (focused && Enabled()) {
        canvas.Brush.Color = clHighlight;
        canvas.FillRect(field);
    }
    // Text is gray when disabled, highlight text on the highlight fill when focused, and otherwise
    // the font's colour.
    canvas.Font.SetColor(!Enabled() ? clGrayText : focused ? clHighlightText : Font().Color());
    canvas.Brush.Style = bsClear;
    TRect text{field.Left + 2, field.Top, field.Right, field.Bottom};
    // tfNoPrefix shows '&' in item text literally, with no hotkey underline.
    canvas.DrawText(Text(), text, tfLeft | tfVerticalCenter | tfSingleLine | tfNoPrefix);
    // The sunken rings are drawn last, over the fill.
    SunkenEdge(canvas, frame);
}

}
