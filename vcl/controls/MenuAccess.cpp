/*
 * Presents a menu item to assistive technology. Its role and states come from its caption, flags
 * and children. Its place, lit state and action go through the menu's view when one shows it;
 * otherwise the action is a plain Click.
 */
#include "vcl/controls/Menus.h"

namespace vcl {

TAccessRole TMenuItem::AccessRole() const
{
    // A separator caption counts before any children, and an item with children is a menu; a
    // checked item reads as a check item even if it is not checkable.
    if (IsLine())
        return arSeparator;
    if (Count() > 0)
        return arMenu;
    return FCheckable || FChecked ? arCheckMenuItem : arMenuItem;
}

TAccessStates TMenuItem::AccessStates() const
{
    TAccessStates states = 0;
    if (FEnabled)
        states |= asEnabled | asSensitive;
    if (FVisible)
        states |= asVisible;
    // The item is showing when the view reports a non-empty screen rect; without a view the rect
    // is empty.
    if (!AccessScreenRect().IsEmpty())
        states |= asShowing;
    if (!IsLine())
        states |= asSelectable;
    // The lit item is where the keyboard is while a menu is tracked.
    const TMenu* menu = GetParentMenu();
    if (menu && menu->View() && menu->View()->ItemLit(this))
        states |= asSelected | asFocused;
    if (AccessRole() == arCheckMenuItem)
        states |= asCheckable;
    if (FChecked)
        states |= asChecked;
    return states;
}

TRect TMenuItem::AccessScreenRect() const
{
    const TMenu* menu = GetParentMenu();
    return menu && menu->View() ? menu->View()->ItemScreenRect(this) : TRect{};
}

TAccessible* TMenuItem::AccessParent() const
{
    // Items inside a submenu report their parent item; top-level items and the root report the
    // view.
    if (FParent && FParent->FParent)
        return FParent;
    const TMenu* menu = GetParentMenu();
    return menu ? menu->View() : nullptr;
}

std::vector<TAccessible*> TMenuItem::AccessChildren() const
{
    std::vector<TAccessible*> children;
    for (TMenuItem* item : FItems) {
        if (item->Visible())
            children.push_back(item);
    }
    return children;
}

std::string TMenuItem::MnemonicKey() const
{
    const char key = AccessKey();
    if (!key)
        return {};
    // Top-level items open with Alt and the letter; entries of an open menu with the letter alone.
    return FParent && !FParent->FParent ? AltKeyName(key) : std::string(1, key);
}

TAccessKeyBinding TMenuItem::AccessKeyBinding(int) const
{
    TAccessKeyBinding binding;
    binding.Mnemonic = MnemonicKey();
    if (binding.Mnemonic.empty())
        return binding;
    // The loop walks up to the root, without including it, and puts each key in front: "&File"
    // then "&Save" gives the path "<Alt>f", "s". If any ancestor has no access letter, only the
    // mnemonic is returned.
    for (const TMenuItem* item = this; item->FParent; item = item->FParent) {
        std::string key = item->MnemonicKey();
        if (key.empty())
            return {binding.Mnemonic, {}, {}};
        binding.Path.insert(binding.Path.begin(), std::move(key));
    }
    return binding;
}

void TMenuItem::DoAccessAction(int)
{
    TMenu* menu = GetParentMenu();
    if (menu && menu->View())
        menu->View()->ActivateItem(this);
    else
        Click();
}

}
