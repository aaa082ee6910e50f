/*
 * Draws a form's menu bar across the top of its surface and the drop-down list of the selected
 * top-level item, and turns the form's mouse and key events into selection, highlighting and
 * clicks. Two indices hold the state: FSelected counts among the visible top-level items (-1 when
 * not tracking), and FHighlighted counts over all entries of that item's submenu, hidden ones
 * included (-1 for none). Select, OpenDropDown, MoveHighlight and CancelTracking change that state
 * and repaint. Layout is never cached: ItemRect and EntryRect measure again on each call. The
 * drop-down window calls back PaintDropDown and DropDownEvent, and Pick ends tracking before it
 * clicks.
 */
#include "vcl/forms/MenuBar.h"

#include "vcl/controls/Frame3D.h"
#include "vcl/controls/Menus.h"
#include "vcl/core/Keys.h"
#include "vcl/forms/Form.h"
#include "vcl/graphics/Canvas.h"

#include <algorithm>
#include <cctype>

namespace vcl {

namespace {

// Space on each side of a top-level caption: a caption 30 pixels wide makes an item 44 pixels
// wide.
constexpr int kItemPadding = 7;
// Column at the left of each drop-down entry kept for the check mark; captions start after it.
constexpr int kCheckColumn = 20;
// Room kept to the right of each entry's caption, which also widens the list.
constexpr int kRightMargin = 24;

// Only such entries can be highlighted, reached by the arrow keys or letters, or picked.
bool Selectable(const TMenuItem* item) { return item->Visible() && item->Enabled() && !item->IsLine(); }

// Letter and digit keys become the lowercase character compared with AccessKey, e.g. 'B' gives 'b'
// and '7' stays '7'; any other key gives 0, which the callers read as no letter.
char KeyToLetter(unsigned key)
{
    if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9'))
        return static_cast<char>(std::tolower(static_cast<int>(key)));
    return 0;
}

}

// The drop-down's handlers capture this, and FDropDown is a member, so they go when the bar goes.
TMenuBar::TMenuBar(TCustomForm* form)
    : FForm(form)
{
    FFont.SetName("Tahoma");
    FFont.SetHeight(-11);
    FFont.SetColor(clMenuText);
    FDropDown.OnPaint = [this](TCanvas& canvas) { PaintDropDown(canvas); };
    FDropDown.OnEvent = [this](const TEvent& event) { DropDownEvent(event); };
}

// Unhooks the menu so that it neither calls the OnChange lambda, which captures this, nor refers
// to this bar as its view afterwards.
TMenuBar::~TMenuBar()
{
    if (FMenu) {
        FMenu->OnChange = nullptr;
        FMenu->SetView(nullptr);
    }
}

// Tracking ends first because FSelected and FHighlighted index the old menu's items; the old menu
// is unhooked before the new one is taken.
void TMenuBar::SetMenu(TMainMenu* menu)
{
    CancelTracking();
    if (FMenu) {
        FMenu->OnChange = nullptr;
        FMenu->SetView(nullptr);
    }
    FMenu = menu;
    AccessNotify(this, aeChildren);
    if (FMenu) {
        FMenu->SetView(this);
        // Keeps the state valid as the menu changes: tracking ends when FSelected is past the new
        // visible items, the form relayouts, and an open list is rebuilt, or closed when the
        // selected item now has no entries.
        FMenu->OnChange = [this](TObject*) {
            if (FSelected >= static_cast<int>(TopItems().size()))
                CancelTracking();
            FForm->MenuChanged();
            if (FDropDown.IsOpen())
                OpenDropDown();
        };
    }
    FForm->MenuChanged();
}

// The visible top-level items in menu order; their positions are the indices FSelected, ItemRect
// and TopIndexAt use. Empty when there is no menu.
std::vector<TMenuItem*> TMenuBar::TopItems() const
{
    std::vector<TMenuItem*> items;
    if (!FMenu)
        return items;
    for (int i = 0; i < FMenu->Items()->Count(); ++i) {
        if (FMenu->Items()->Items(i)->Visible())
            items.push_back(FMenu->Items()->Items(i));
    }
    return items;
}

int TMenuBar::Height() const
{
    // Asked at every layout and paint: look for one visible item without collecting them.
    if (FMenu) {
        for (int i = 0; i < FMenu->Items()->Count(); ++i) {
            if (FMenu->Items()->Items(i)->Visible())
                return kBarHeight;
        }
    }
    return 0;
}

// Items are laid left to right from x = 0, each as wide as its StripHotkey caption plus padding on
// both sides: captions 20 and 30 wide give {0,0,34,20} and {34,0,78,20}. An index past the items
// gives an empty rect.
TRect TMenuBar::ItemRect(int index) const
{
    TCanvas measure;
    measure.Font.Assign(FFont);
    auto items = TopItems();
    int x = 0;
    for (int i = 0; i < static_cast<int>(items.size()); ++i) {
        int w = measure.TextWidth(StripHotkey(items[static_cast<size_t>(i)]->Caption())) + 2 * kItemPadding;
        if (i == index)
            return {x, 0, x + w, kBarHeight};
        x += w;
    }
    return {};
}

// A point outside the bar's rows gives -1 without measuring; otherwise each item's rect is tried
// in turn, each one measured again from the left.
int TMenuBar::TopIndexAt(TPoint p) const
{
    if (p.Y < 0 || p.Y >= Height())
        return -1;
    int count = static_cast<int>(TopItems().size());
    for (int i = 0; i < count; ++i) {
        if (ItemRect(i).Contains(p))
            return i;
    }
    return -1;
}

// Null when not tracking, or when FSelected is past the visible items after the menu changed.
TMenuItem* TMenuBar::SelectedItem() const
{
    auto items = TopItems();
    if (FSelected < 0 || FSelected >= static_cast<int>(items.size()))
        return nullptr;
    return items[static_cast<size_t>(FSelected)];
}

// Repaints only the strip as high as the bar across the whole surface width.
void TMenuBar::InvalidateBar() { FForm->InvalidateSurface({0, 0, FForm->SurfaceBounds().Width(), Height()}); }

// The whole width is filled, then each item; a disabled item keeps grey text even when selected.
void TMenuBar::Paint(TCanvas& canvas)
{
    int width = FForm->SurfaceBounds().Width();
    canvas.Brush.Style = bsSolid;
    canvas.Brush.Color = clMenu;
    canvas.FillRect({0, 0, width, Height()});
    canvas.Font.Assign(FFont);
    auto items = TopItems();
    for (int i = 0; i < static_cast<int>(items.size()); ++i) {
        TMenuItem* item = items[static_cast<size_t>(i)];
        TRect r = ItemRect(i);
        bool selected = i == FSelected;
        if (selected) {
            canvas.Brush.Color = clHighlight;
            canvas.FillRect(r);
        }
        canvas.Font.SetColor(!item->Enabled() ? clGrayText : selected ? clHighlightText : clMenuText);
        // A clear brush lets the highlight show behind the text; the solid style is restored for
        // the next fill.
        canvas.Brush.Style = bsClear;
        canvas.DrawText(item->Caption(), r, tfCenter | tfVerticalCenter | tfSingleLine);
        canvas.Brush.Style = bsSolid;
    }
}

// Entries stack from kBorder down in the list's own coordinates; hidden entries take no room.
// Item, separator, item give rows 3–22, 22–31 and 31–50. A hidden or out-of-range index, or a
// closed list, gives an empty rect.
TRect TMenuBar::EntryRect(int index) const
{
    TMenuItem* open = SelectedItem();
    if (!open || !FDropDown.IsOpen())
        return {};
    int y = kBorder;
    int width = FDropDown.ScreenRect().Width();
    for (int i = 0; i < open->Count(); ++i) {
        TMenuItem* entry = open->Items(i);
        if (!entry->Visible())
            continue;
        int h = entry->IsLine() ? kSeparatorHeight : kEntryHeight;
        if (i == index)
            return {kBorder, y, width - kBorder, y + h};
        y += h;
    }
    return {};
}

// The index counts over all entries, as FHighlighted does; the border and empty space give -1.
int TMenuBar::EntryAt(TPoint p) const
{
    TMenuItem* open = SelectedItem();
    if (!open)
        return -1;
    for (int i = 0; i < open->Count(); ++i) {
        if (open->Items(i)->Visible() && EntryRect(i).Contains(p))
            return i;
    }
    return -1;
}

// The highlight is cleared while FSelected still names the old item, so its notifications refer to
// that item's entries.
void TMenuBar::Select(int index, bool dropDown)
{
    if (index != FSelected) {
        SetHighlighted(-1);
        TMenuItem* dark = SelectedItem();
        const bool starting = FSelected < 0;
        FSelected = index;
        // The first selection takes the keyboard from its owner, whose states change.
        if (starting)
            AccessNotify(KeyboardOwner(), aeStates);
        if (dark)
            AccessNotify(dark, aeStates);
        if (TMenuItem* lit = SelectedItem())
            AccessNotify(lit, aeFocus);
        InvalidateBar();
    }
    // Runs even when the index is unchanged, so Select on the same item reopens and resizes its
    // list.
    if (dropDown)
        OpenDropDown();
    else
        FDropDown.Close();
}

// An item without entries closes the list, leaving the bar item selected with nothing dropped.
void TMenuBar::OpenDropDown()
{
    TMenuItem* open = SelectedItem();
    if (!open || open->Count() == 0) {
        FDropDown.Close();
        return;
    }
    TCanvas measure;
    measure.Font.Assign(FFont);
    int textWidth = 0;
    int height = 2 * kBorder;
    for (int i = 0; i < open->Count(); ++i) {
        TMenuItem* entry = open->Items(i);
        if (!entry->Visible())
            continue;
        height += entry->IsLine() ? kSeparatorHeight : kEntryHeight;
        textWidth = std::max(textWidth, measure.TextWidth(StripHotkey(entry->Caption())));
    }
    // Widest caption 60 gives 60 + 20 + 24 + 6 = 110; the list is never narrower than 100.
    int width = std::max(textWidth + kCheckColumn + kRightMargin + 2 * kBorder, 100);
    TRect item = ItemRect(FSelected);
    TPoint origin = FForm->SurfaceScreenOrigin();
    // The item's bar rect moved to screen coordinates is the place the list drops from.
    FDropDown.DropFrom(item.Offset(origin.X, origin.Y), width, height);
    AccessNotify(open, aeStates);
}

void TMenuBar::PaintDropDown(TCanvas& canvas)
{
    TMenuItem* open = SelectedItem();
    // The list's whole area in its own coordinates.
    TRect all{0, 0, FDropDown.ScreenRect().Width(), FDropDown.ScreenRect().Height()};
    canvas.Brush.Style = bsSolid;
    canvas.Brush.Color = clMenu;
    canvas.FillRect(all);
    if (open)
        PaintEntries(canvas, *open);
    // The classic raised border, light outside top-left and dark outside bottom-right, over
    // the entries: its rings keep their width where the scale is not whole.
    TFrame3D frame{all};
    Frame3D(canvas, frame, cl3DLight, cl3DDkShadow);
    Frame3D(canvas, frame, clBtnHighlight, clBtnShadow);
}

// Entry rects come from EntryRect, so they follow the same stacking as hit testing.
void TMenuBar::PaintEntries(TCanvas& canvas, TMenuItem& open)
{
    canvas.Pen.Style = psSolid;
    canvas.Font.Assign(FFont);
    for (int i = 0; i < open.Count(); ++i) {
        TMenuItem* entry = open.Items(i);
        if (!entry->Visible())
            continue;
        TRect r = EntryRect(i);
        if (entry->IsLine()) {
            // For a separator at rows 22–31: y = (22 + 31) / 2 - 1 = 25; dark line on row 25,
            // light on 26, inset one pixel each side.
            int y = (r.Top + r.Bottom) / 2 - 1;
            canvas.Pen.Color = clBtnShadow;
            canvas.MoveTo(r.Left + 1, y);
            canvas.LineTo(r.Right - 1, y);
            canvas.Pen.Color = clBtnHighlight;
            canvas.MoveTo(r.Left + 1, y + 1);
            canvas.LineTo(r.Right - 1, y + 1);
            continue;
        }
        bool lit = i == FHighlighted;
        if (lit) {
            canvas.Brush.Color = clHighlight;
            canvas.FillRect(r);
        }
        // Disabled wins over lit: a disabled entry stays grey.
        TColor ink = !entry->Enabled() ? clGrayText : lit ? clHighlightText : clMenuText;
        if (entry->Checked()) {
            // A check mark of two strokes three pixels high, its columns at x = 0 .. 6 from
            // rows -1, 0, 1, 0, -1, -2, -3 down; filled as an outline so that it is drawn at
            // the surface's resolution.
            const double cx = r.Left + 6;
            // Integer division: in a 19-pixel entry the mark's middle row is 9 below its top.
            const double cy = r.Top + r.Height() / 2;
            canvas.Brush.Color = ink;
            canvas.FillPolygon({{cx, cy - 1.5}, {cx + 2.5, cy + 1}, {cx + 7, cy - 3.5}, {cx + 7, cy - 0.5},
                {cx + 2.5, cy + 4}, {cx, cy + 1.5}});
        }
        canvas.Font.SetColor(ink);
        canvas.Brush.Style = bsClear;
        // The caption leaves the check column on the left and the margin on the right.
        TRect text{r.Left + kCheckColumn, r.Top, r.Right - kRightMargin, r.Bottom};
        canvas.DrawText(entry->Caption(), text, tfLeft | tfVerticalCenter | tfSingleLine);
        canvas.Brush.Style = bsSolid;
    }
}

// Steps cyclically, trying each entry at most once, so with none selectable the highlight stays.
void TMenuBar::MoveHighlight(int step)
{
    TMenuItem* open = SelectedItem();
    if (!open || open->Count() == 0)
        return;
    int count = open->Count();
    int index = FHighlighted;
    for (int tries = 0; tries < count; ++tries) {
        // With no highlight the first try is entry 0 going down, or the last going up. Adding
        // count keeps the remainder non-negative: 0 with step -1 in 4 entries gives (0 - 1 + 4) %
        // 4 = 3.
        index = index < 0 ? (step > 0 ? 0 : count - 1) : (index + step + count) % count;
        if (Selectable(open->Items(index))) {
            SetHighlighted(index);
            FDropDown.Invalidate();
            return;
        }
    }
}

void TMenuBar::Pick(TMenuItem* item)
{
    // The menu closes and hands the keyboard back before the item's handler runs.
    CancelTracking();
    item->Click();
}

// Always drops a pending Alt; returns early when nothing is selected and no list is open.
void TMenuBar::CancelTracking()
{
    FAltPending = false;
    if (FSelected < 0 && !FDropDown.IsOpen())
        return;
    // The highlight is cleared while the item is still selected, so notifications reach its
    // entries.
    SetHighlighted(-1);
    TMenuItem* open = SelectedItem();
    const bool tracked = FSelected >= 0;
    FSelected = -1;
    if (open)
        AccessNotify(open, aeStates);
    FDropDown.Close();
    InvalidateBar();
    // The keyboard goes back where it was before the menu took it.
    if (tracked && FForm->Active())
        AccessNotify(KeyboardOwner(), aeFocus);
}

// Positions are in surface coordinates. A press on the selected item with its list open closes the
// menu; a press on another item selects it and drops its list.
bool TMenuBar::HandleMouse(const TEvent& event)
{
    int index = TopIndexAt(event.Pos);
    bool onBar = event.Pos.Y >= 0 && event.Pos.Y < Height();
    switch (event.Type) {
    case TEventType::MouseDown:
        if (index >= 0) {
            if (index == FSelected && FDropDown.IsOpen())
                CancelTracking();
            else
                Select(index, true);
            return true;
        }
        // A press elsewhere on the form while tracking only ends tracking and is used up.
        if (Tracking()) {
            CancelTracking();
            return true;
        }
        return onBar;
    case TEventType::MouseMove:
        // Moving over another item switches the list only while one is open, so the list slides
        // along the bar.
        if (index >= 0 && FDropDown.IsOpen() && index != FSelected)
            Select(index, true);
        return onBar;
    case TEventType::MouseUp:
    case TEventType::MouseWheel:
        // Events in the bar's rows are used up even where no item lies.
        return onBar;
    default:
        return false;
    }
}

// Positions are in the list's own coordinates, with 0,0 at its top-left corner.
void TMenuBar::DropDownEvent(const TEvent& event)
{
    TMenuItem* open = SelectedItem();
    if (!open)
        return;
    // While the menu is open a press anywhere reaches it; outside it, the menu closes.
    const TRect own{0, 0, FDropDown.ScreenRect().Width(), FDropDown.ScreenRect().Height()};
    if (event.Type == TEventType::MouseDown && !own.Contains(event.Pos)) {
        CancelTracking();
        return;
    }
    int entry = EntryAt(event.Pos);
    if (event.Type == TEventType::MouseMove) {
        // Only selectable entries light; the list repaints only when the highlight changes.
        int lit = entry >= 0 && Selectable(open->Items(entry)) ? entry : -1;
        if (lit != FHighlighted) {
            SetHighlighted(lit);
            FDropDown.Invalidate();
        }
    } else if (event.Type == TEventType::MouseUp && event.Button == 0) {
        if (entry >= 0 && Selectable(open->Items(entry)))
            Pick(open->Items(entry));
    }
}

// With no visible top item every key passes through. Alt alone toggles the menu: its press sets
// FAltPending, any other key press clears it, so Alt+letter does not toggle on release.
bool TMenuBar::HandleKey(unsigned key, TShiftState shift, bool down)
{
    auto items = TopItems();
    if (items.empty())
        return false;
    int count = static_cast<int>(items.size());
    if (!down) {
        if (key == VK_MENU && FAltPending) {
            FAltPending = false;
            if (Tracking())
                CancelTracking();
            else
                Select(0, false);
            return true;
        }
        // Other releases are used only while tracking.
        return Tracking();
    }
    if (key == VK_MENU) {
        FAltPending = true;
        return true;
    }
    FAltPending = false;
    char letter = KeyToLetter(key);
    // Not tracking: F10 without Shift or Ctrl selects the first item with no list; Alt plus the
    // access letter of an enabled item drops its list with the first selectable entry lit.
    if (!Tracking()) {
        if (key == VK_F10 && !(shift & (ssShift | ssCtrl))) {
            Select(0, false);
            return true;
        }
        if ((shift & ssAlt) && letter) {
            for (int i = 0; i < count; ++i) {
                if (items[static_cast<size_t>(i)]->AccessKey() == letter && items[static_cast<size_t>(i)]->Enabled()) {
                    Select(i, true);
                    MoveHighlight(1);
                    return true;
                }
            }
        }
        return false;
    }
    bool dropped = FDropDown.IsOpen();
    TMenuItem* open = SelectedItem();
    switch (key) {
    // The first Esc closes only the list; a second one ends tracking.
    case VK_ESCAPE:
        if (dropped)
            FDropDown.Close();
        else
            CancelTracking();
        return true;
    case VK_F10:
        CancelTracking();
        return true;
    case VK_LEFT:
    case VK_RIGHT: {
        int step = key == VK_LEFT ? -1 : 1;
        // Wraps around: with 3 items, Left from 0 gives (0 - 1 + 3) % 3 = 2. An open list stays
        // open on the new item with its first entry lit.
        Select((FSelected + step + count) % count, dropped);
        if (dropped)
            MoveHighlight(1);
        return true;
    }
    case VK_DOWN:
    case VK_UP:
        if (!dropped) {
            OpenDropDown();
            // Up from no highlight lands on the last selectable entry.
            MoveHighlight(key == VK_DOWN ? 1 : -1);
        } else {
            MoveHighlight(key == VK_DOWN ? 1 : -1);
        }
        return true;
    case VK_RETURN:
        if (!dropped) {
            OpenDropDown();
            MoveHighlight(1);
        } else if (open && FHighlighted >= 0 && Selectable(open->Items(FHighlighted))) {
            Pick(open->Items(FHighlighted));
        }
        return true;
    default:
        break;
    }
    // In an open list a letter picks the first selectable entry with that access key at once; on
    // the bar alone it drops the matching item's list.
    if (letter) {
        if (dropped && open) {
            for (int i = 0; i < open->Count(); ++i) {
                if (Selectable(open->Items(i)) && open->Items(i)->AccessKey() == letter) {
                    Pick(open->Items(i));
                    return true;
                }
            }
        } else {
            for (int i = 0; i < count; ++i) {
                if (items[static_cast<size_t>(i)]->AccessKey() == letter) {
                    Select(i, true);
                    MoveHighlight(1);
                    return true;
                }
            }
        }
    }
    // While tracking every key press is used, even one that matches nothing, so none reaches the
    // form's controls.
    return true;
}

}
