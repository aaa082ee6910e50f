/*
 * A menu item tree and its menu. Each TMenuItem holds its children and a pointer to its parent. A
 * TMenu owns an unseen root item whose FMenu points back to the menu, and GetParentMenu finds the
 * menu by walking up to that root. Item changes raise an accessibility notice and then the menu's
 * OnChange.
 */
#include "vcl/controls/Menus.h"

#include "vcl/core/Exceptions.h"

#include <algorithm>

namespace vcl {

TMenuItem::TMenuItem(TComponent* owner)
    : TComponent(owner)
{
}

TMenuItem::~TMenuItem()
{
    // Sub-items go with their parent item, whoever owns them.
    while (!FItems.empty()) {
        // The child's parent link is cleared first so that its destructor does not call Remove on
        // this item while the loop runs.
        TMenuItem* last = FItems.back();
        FItems.pop_back();
        last->FParent = nullptr;
        delete last;
    }
    if (FParent)
        FParent->Remove(this);
}

void TMenuItem::SetCaption(const std::string& caption)
{
    if (caption == FCaption)
        return;
    FCaption = caption;
    Changed();
    AccessNotify(this, aeName);
}

void TMenuItem::SetChecked(bool value)
{
    if (value == FChecked)
        return;
    FChecked = value;
    Changed();
}

void TMenuItem::SetEnabled(bool value)
{
    if (value == FEnabled)
        return;
    FEnabled = value;
    Changed();
}

void TMenuItem::SetVisible(bool value)
{
    if (value == FVisible)
        return;
    FVisible = value;
    Changed();
}

char TMenuItem::AccessKey() const { return HotkeyLetter(FCaption); }

int TMenuItem::MenuIndex() const { return FParent ? FParent->IndexOf(this) : -1; }

int TMenuItem::IndexOf(const TMenuItem* item) const
{
    auto it = std::find(FItems.begin(), FItems.end(), item);
    return it == FItems.end() ? -1 : static_cast<int>(it - FItems.begin());
}

void TMenuItem::Add(TMenuItem* item) { Insert(Count(), item); }

void TMenuItem::Insert(int index, TMenuItem* item)
{
    // An item has only one parent, and an index equal to Count appends.
    if (item->FParent)
        throw EInvalidOperation("Menu item already has a parent");
    if (index < 0 || index > Count())
        throw EInvalidOperation("Menu index out of range");
    FItems.insert(FItems.begin() + index, item);
    item->FParent = this;
    Changed();
    ChildrenChanged();
}

void TMenuItem::Remove(TMenuItem* item)
{
    auto it = std::find(FItems.begin(), FItems.end(), item);
    // Removing an item that is not a child does nothing.
    if (it == FItems.end())
        return;
    FItems.erase(it);
    item->FParent = nullptr;
    Changed();
    ChildrenChanged();
}

TMenu* TMenuItem::GetParentMenu() const
{
    const TMenuItem* item = this;
    while (item->FParent)
        item = item->FParent;
    // Only the root's FMenu is set, so a tree that is not under a menu gives null.
    return item->FMenu;
}

void TMenuItem::Click()
{
    if (OnClick)
        OnClick(this);
}

void TMenuItem::ChildrenChanged()
{
    // The root's children are the top-level items, whose parent is the menu's view.
    if (FParent)
        AccessNotify(this, aeChildren);
    else if (FMenu && FMenu->View())
        AccessNotify(FMenu->View(), aeChildren);
}

void TMenuItem::Changed()
{
    // No notices are raised while the item is being destroyed.
    if (HasState(csDestroying))
        return;
    AccessNotify(this, aeStates);
    if (TMenu* menu = GetParentMenu())
        menu->Changed();
}

TMenu::TMenu(TComponent* owner)
    : TComponent(owner)
    , FItems(new TMenuItem(nullptr))
{
    FItems->FMenu = this;
}

TMenu::~TMenu()
{
    // These are cleared before the tree is deleted, so nothing raised during the deletion reaches
    // OnChange or the view.
    OnChange = nullptr;
    FItems->FMenu = nullptr;
    delete FItems;
}

void TMenu::Changed()
{
    if (OnChange && !HasState(csDestroying))
        OnChange(this);
}

}
