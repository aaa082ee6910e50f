#include "vcl/backend/Backend.h"
#include "vcl/controls/ComboBox.h"

namespace vcl {

std::string TComboBoxItemAccess::AccessName() const { return FCombo->Items()[FIndex]; }

TAccessStates TComboBoxItemAccess::AccessStates() const
{
    TAccessStates states = asSelectable | asVisible;
    if (FCombo->Enabled())
        states |= asEnabled | asSensitive;
    if (FIndex == FCombo->ItemIndex())
        states |= asSelected;
    if (!AccessScreenRect().IsEmpty())
        states |= asShowing;
    return states;
}

TRect TComboBoxItemAccess::AccessScreenRect() const
{
    if (!FCombo->DroppedDown())
        return {};
    const int row = FIndex - FCombo->TopIndex();
    if (row < 0 || row >= FCombo->VisibleRows())
        return {};
    const TRect list = FCombo->DropDownScreenRect();
    const TRect rows = FCombo->RowsRect();
    const int top = list.Top + rows.Top + row * FCombo->ItemHeight();
    return backend::CurrentScale().Edges({list.Left + rows.Left, top, list.Left + rows.Right, top + FCombo->ItemHeight()});
}

TAccessible* TComboBoxItemAccess::AccessParent() const { return FCombo; }

void TComboBoxItemAccess::DoAccessAction(int) { FCombo->SelectAccessChild(FIndex); }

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
    if (static_cast<int>(FAccessItems.size()) == FItems.Count())
        return;
    while (static_cast<int>(FAccessItems.size()) > FItems.Count())
        FAccessItems.pop_back();
    while (static_cast<int>(FAccessItems.size()) < FItems.Count())
        FAccessItems.push_back(std::make_unique<TComboBoxItemAccess>(this, static_cast<int>(FAccessItems.size())));
    AccessNotify(this, aeChildren);
}

void TComboBox::SelectionChanged()
{
    AccessNotify(this, aeName);
    AccessNotify(this, aeSelection);
}

}
