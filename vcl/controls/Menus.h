#pragma once

#include "vcl/controls/Hotkey.h"
#include "vcl/core/Accessible.h"
#include "vcl/core/Component.h"
#include "vcl/core/Events.h"

#include <string>
#include <vector>

namespace vcl {

class TMenu;
class TMenuItem;

// Where a menu is shown (the menu bar): the parent of its top-level items to
// assistive technology, their places on the screen and what picking one does.
class TMenuView : public TAccessible {
public:
    // Device pixels; empty while the item is not shown.
    virtual TRect ItemScreenRect(const TMenuItem* item) const = 0;
    // Opens a submenu's drop-down, or picks a command as a click would.
    virtual void ActivateItem(TMenuItem* item) = 0;
    // Whether the item is lit: the title selected on the bar or the entry highlighted in its open menu.
    virtual bool ItemLit(const TMenuItem* item) const = 0;

protected:
    ~TMenuView() override = default;
};

// One menu command or submenu. Captions are kept exactly as set; "&" marks
// the access letter ("&&" is a plain ampersand), "-" makes a separator.
class TMenuItem : public TComponent, public TAccessible {
public:
    explicit TMenuItem(TComponent* owner);
    ~TMenuItem() override;
    VCL_CLASS_NAME(TMenuItem)

    const std::string& Caption() const { return FCaption; }
    void SetCaption(const std::string& caption);
    bool Checked() const { return FChecked; }
    void SetChecked(bool value);
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool value);
    bool Visible() const { return FVisible; }
    void SetVisible(bool value);
    bool IsLine() const { return FCaption == "-"; }
    // A check item toggles its mark; assistive technology reads it as one even while unchecked.
    bool Checkable() const { return FCheckable; }
    void SetCheckable(bool value) { FCheckable = value; }
    // The lower-case access letter, or 0 when the caption marks none.
    char AccessKey() const;

    int Count() const { return static_cast<int>(FItems.size()); }
    TMenuItem* Items(int index) const { return FItems.at(static_cast<size_t>(index)); }
    TMenuItem* Parent() const { return FParent; }
    int MenuIndex() const;
    int IndexOf(const TMenuItem* item) const;
    void Add(TMenuItem* item);
    void Insert(int index, TMenuItem* item);
    void Remove(TMenuItem* item);
    // The menu the item belongs to, through its parents.
    TMenu* GetParentMenu() const;

    // Raises OnClick; called when the user picks the item.
    virtual void Click();
    TNotifyEvent OnClick;

    // A menu, a command, a check item or a separator, named by its caption,
    // with one action: what picking it does.
    TAccessRole AccessRole() const override;
    std::string AccessName() const override { return IsLine() ? std::string() : StripHotkey(FCaption); }
    TAccessStates AccessStates() const override;
    TRect AccessScreenRect() const override;
    TAccessible* AccessParent() const override;
    std::vector<TAccessible*> AccessChildren() const override;
    TAccessInterfaces AccessInterfaces() const override { return IsLine() ? 0u : TAccessInterfaces(aiAction); }
    int AccessActionCount() const override { return IsLine() ? 0 : 1; }
    std::string AccessActionName(int) const override { return "click"; }
    // The access letter, with Alt on the menu bar, its way from the bar, no accelerator.
    TAccessKeyBinding AccessKeyBinding(int) const override;
    void DoAccessAction(int) override;

private:
    friend class TMenu;
    void Changed();
    void ChildrenChanged();
    // The key that picks the item where it shows; empty without an access letter.
    std::string MnemonicKey() const;

    std::string FCaption;
    bool FChecked = false;
    bool FEnabled = true;
    bool FVisible = true;
    bool FCheckable = false;
    TMenuItem* FParent = nullptr;
    TMenu* FMenu = nullptr;
    std::vector<TMenuItem*> FItems;
};

class TMenu : public TComponent {
public:
    explicit TMenu(TComponent* owner);
    ~TMenu() override;
    VCL_CLASS_NAME(TMenu)

    // The invisible root whose items are the top-level entries.
    TMenuItem* Items() const { return FItems; }
    // Raised after any item of the menu changed, was added or removed.
    TNotifyEvent OnChange;
    void Changed();
    // The view that shows the menu; null while none does.
    TMenuView* View() const { return FView; }
    void SetView(TMenuView* view) { FView = view; }

private:
    TMenuItem* FItems;
    TMenuView* FView = nullptr;
};

class TMainMenu : public TMenu {
public:
    using TMenu::TMenu;
    VCL_CLASS_NAME(TMainMenu)
};

}
