#pragma once

#include "vcl/core/Component.h"
#include "vcl/core/Events.h"

#include <string>
#include <vector>

namespace vcl {

class TMenu;

// One menu command or submenu. Captions are kept exactly as set; "&" marks
// the access letter ("&&" is a plain ampersand), "-" makes a separator.
class TMenuItem : public TComponent {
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

private:
    friend class TMenu;
    void Changed();

    std::string FCaption;
    bool FChecked = false;
    bool FEnabled = true;
    bool FVisible = true;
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

private:
    TMenuItem* FItems;
};

class TMainMenu : public TMenu {
public:
    using TMenu::TMenu;
    VCL_CLASS_NAME(TMainMenu)
};

// The caption without access-key marks: "&&" becomes "&", a single "&" goes.
std::string StripHotkey(const std::string& caption);

}
