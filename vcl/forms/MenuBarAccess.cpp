/*
 * Describes the menu bar and its items to assistive technology: its states, screen rects, parent
 * and children, which item is lit, and activation by a client. Screen rects are the
 * surface-coordinate layout of ItemRect and EntryRect moved by the form's or the list's screen
 * origin, then passed through the backend's current scale. SetHighlighted and KeyboardOwner are
 * the notification helpers the bar's tracking code calls as selection moves.
 */
#include "vcl/backend/Backend.h"
#include "vcl/controls/Menus.h"
#include "vcl/forms/Form.h"
#include "vcl/forms/MenuBar.h"

namespace vcl {

// Always enabled and sensitive; visible and showing only while the bar has height, that is, a
// visible top-level item.
TAccessStates TMenuBar::AccessStates() const
{
    TAccessStates states = asEnabled | asSensitive;
    if (Height() > 0)
        states |= asVisible;
    if (Height() > 0 && FForm->IsShowing())
        states |= asShowing;
    return states;
}

TRect TMenuBar::AccessScreenRect() const
{
    const TPoint origin = FForm->SurfaceScreenOrigin();
    return backend::CurrentScale().Edges(Bounds(origin.X, origin.Y, FForm->SurfaceBounds().Width(), Height()));
}

TAccessible* TMenuBar::AccessParent() const { return FForm; }

std::vector<TAccessible*> TMenuBar::AccessChildren() const
{
    std::vector<TAccessible*> children;
    for (TMenuItem* item : TopItems())
        children.push_back(item);
    return children;
}

TRect TMenuBar::ItemScreenRect(const TMenuItem* item) const
{
    const auto items = TopItems();
    for (size_t i = 0; i < items.size(); ++i) {
        if (items[i] == item) {
            const TPoint origin = FForm->SurfaceScreenOrigin();
            return backend::CurrentScale().Edges(ItemRect(static_cast<int>(i)).Offset(origin.X, origin.Y));
        }
    }
    // Besides the top-level items, only an entry of the open list has a rect; IndexOf counts over
    // all entries, as EntryRect does. Anything else gets an empty rect.
    TMenuItem* open = SelectedItem();
    if (!open || item->Parent() != open || !FDropDown.IsOpen())
        return {};
    const TRect list = FDropDown.ScreenRect();
    return backend::CurrentScale().Edges(EntryRect(open->IndexOf(item)).Offset(list.Left, list.Top));
}

bool TMenuBar::ItemLit(const TMenuItem* item) const
{
    const TMenuItem* open = SelectedItem();
    if (!open)
        return false;
    if (item == open)
        return true;
    // Checked against the count, as FHighlighted may outlast a change to the menu.
    return FHighlighted >= 0 && FHighlighted < open->Count() && open->Items(FHighlighted) == item;
}

void TMenuBar::SetHighlighted(int index)
{
    // Repeating the same index sends no notifications.
    if (index == FHighlighted)
        return;
    TMenuItem* open = SelectedItem();
    const int dark = FHighlighted;
    FHighlighted = index;
    // Indices outside the open item's entries notify nothing.
    if (open && dark >= 0 && dark < open->Count())
        AccessNotify(open->Items(dark), aeStates);
    if (open && index >= 0 && index < open->Count())
        AccessNotify(open->Items(index), aeFocus);
}

TAccessible* TMenuBar::KeyboardOwner() const
{
    TWinControl* control = FForm->ActiveControl();
    return control ? static_cast<TAccessible*>(control) : FForm;
}

// A top-level item is selected with its list dropped; any other item is picked, ending tracking
// and clicking it.
void TMenuBar::ActivateItem(TMenuItem* item)
{
    const auto items = TopItems();
    for (size_t i = 0; i < items.size(); ++i) {
        if (items[i] == item) {
            Select(static_cast<int>(i), true);
            return;
        }
    }
    Pick(item);
}

}
