/*
 * Exposes the combo box and its items to assistive technology. Each item object holds only the
 * combo box and an index, so its name, states and screen rectangle are read live from the combo
 * box on every query. SyncAccessItems keeps one object per item, and the notify helpers report
 * changes to children, states and selection. Picking a child goes through SelectByUser and closes
 * the list, as a click on its row does.
 */
#include "vcl/backend/Backend.h"
#include "vcl/controls/ComboBox.h"

namespace vcl {

std::string TComboBoxItemAccess::AccessName() const { return FCombo->Items()[FIndex]; }

TAccessStates TComboBoxItemAccess::AccessStates() const
{
    TAccessStates states = asSelectable | asVisible;
    if (FCombo->Enabled())
        states |= asEnabled | asSensitive;
    // Selection follows AccessSelectedChild, so while the list is down the highlighted item is
    // reported selected rather than ItemIndex.
    if (FIndex == FCombo->AccessSelectedChild())
        states |= asSelected;
    if (FCombo->DroppedDown() && FIndex == FCombo->HighlightedIndex())
        states |= asFocusable | asFocused;
    if (!AccessScreenRect().IsEmpty())
        states |= asShowing;
    return states;
}

TRect TComboBoxItemAccess::AccessScreenRect() const
{
    if (!FCombo->DroppedDown())
        return {};
    // The row is counted from the list's top row. For example, FIndex 10 with TopIndex 8 gives row
    // 2. Rows scrolled out of view give an empty rect, which AccessStates turns into no asShowing.
    const int row = FIndex - FCombo->TopIndex();
    if (row < 0 || row >= FCombo->VisibleRows())
        return {};
    const TRect list = FCombo->DropDownScreenRect();
    const TRect rows = FCombo->RowsRect();
    // rows.Top already includes the list border. With ItemHeight 13 and row 2 the item starts 1 +
    // 26 pixels below the list's top; the rect is then scaled by the current scale.
    const int top = list.Top + rows.Top + row * FCombo->ItemHeight();
    return backend::CurrentScale().Edges({list.Left + rows.Left, top, list.Left + rows.Right, top + FCombo->ItemHeight()});
}

TAccessible* TComboBoxItemAccess::AccessParent() const { return FCombo; }

void TComboBoxItemAccess::DoAccessAction(int) { FCombo->SelectAccessChild(FIndex); }

TAccessStates TComboBox::AccessStates() const
{
    TAccessStates states = TCustomControl::AccessStates() | asExpandable;
    // While the list is down its highlighted item has the focus.
    if (DroppedDown())
        states = (states & ~TAccessStates(asFocused)) | asExpanded;
    return states;
}

// The nearest label before the combo box among its parent's controls, the
// caption a person reads as its name.
TAccessible* TComboBox::AccessLabelledBy() const
{
    const TWinControl* parent = Parent();
    if (!parent)
        return nullptr;
    TAccessible* label = nullptr;
    // The loop stops at the combo box, so only earlier siblings count; the last visible label
    // found is the nearest one.
    for (int i = 0; i < parent->ControlCount() && parent->Controls(i) != this; ++i) {
        TControl* control = parent->Controls(i);
        if (control->AccessRole() == arLabel && control->Visible())
            label = control;
    }
    return label;
}

std::vector<TAccessible*> TComboBox::AccessChildren() const
{
    std::vector<TAccessible*> children;
    for (const auto& item : FAccessItems)
        children.push_back(item.get());
    return children;
}

void TComboBox::DoAccessAction(int)
{
    if (Enabled())
        SetDroppedDown(!DroppedDown());
}

bool TComboBox::SelectAccessChild(int index)
{
    if (!Enabled() || index < 0 || index >= FItems.Count())
        return false;
    SelectByUser(index);
    if (DroppedDown())
        CloseList();
    return true;
}

void TComboBox::SyncAccessItems()
{
    // Item objects are identified only by index, so an equal count means nothing is added, removed
    // or announced.
    if (static_cast<int>(FAccessItems.size()) == FItems.Count())
        return;
    while (static_cast<int>(FAccessItems.size()) > FItems.Count())
        FAccessItems.pop_back();
    while (static_cast<int>(FAccessItems.size()) < FItems.Count())
        FAccessItems.push_back(std::make_unique<TComboBoxItemAccess>(this, static_cast<int>(FAccessItems.size())));
    AccessNotify(this, aeChildren);
}

void TComboBox::ItemStatesChanged()
{
    for (const auto& item : FAccessItems)
        AccessNotify(item.get(), aeStates);
}

void TComboBox::SelectionChanged()
{
    ItemStatesChanged();
    AccessNotify(this, aeSelection);
}

}
