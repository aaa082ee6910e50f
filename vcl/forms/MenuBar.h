#pragma once

#include "vcl/controls/Menus.h"
#include "vcl/core/Events.h"
#include "vcl/core/InputEvent.h"
#include "vcl/graphics/Font.h"
#include "vcl/loop/DropDown.h"

#include <vector>

namespace vcl {

class TCanvas;
class TCustomForm;
class TMainMenu;

// The menu bar of a form, drawn at the top of its surface, with its drop-down
// menus. It opens by mouse, by Alt + an access letter, by Alt alone and by F10,
// and is then driven by the arrow keys, Enter, Esc and access letters.
class TMenuBar : public TMenuView {
public:
    static constexpr int kBarHeight = 20;
    static constexpr int kEntryHeight = 19;
    static constexpr int kSeparatorHeight = 9;
    static constexpr int kBorder = 3;

    explicit TMenuBar(TCustomForm* form);
    ~TMenuBar() override;

    void SetMenu(TMainMenu* menu);
    // 0 when there is no menu or no visible top-level item.
    int Height() const;
    void Paint(TCanvas& canvas);

    // Called by the form with each of its mouse and key events; true when the menu used it.
    bool HandleMouse(const TEvent& event);
    bool HandleKey(unsigned key, TShiftState shift, bool down);
    void CancelTracking();

    bool Tracking() const { return FSelected >= 0; }
    // The top-level item selected on the bar (-1 none), whether its menu is
    // dropped down, and the highlighted entry in it (-1 none).
    int SelectedIndex() const { return FSelected; }
    bool DroppedDown() const { return FDropDown.IsOpen(); }
    int HighlightedEntry() const { return FHighlighted; }
    // A top-level item's place on the bar, in surface coordinates.
    TRect ItemRect(int index) const;
    // The open drop-down's place on the screen, and an entry's place in it.
    TRect DropDownScreenRect() const { return FDropDown.ScreenRect(); }
    TRect EntryRect(int index) const;

    // The bar to assistive technology (MenuBarAccess.cpp): a menu bar in its
    // form, the parent of the top-level items.
    TAccessRole AccessRole() const override { return arMenuBar; }
    std::string AccessName() const override { return {}; }
    TAccessStates AccessStates() const override;
    TRect AccessScreenRect() const override;
    TAccessible* AccessParent() const override;
    std::vector<TAccessible*> AccessChildren() const override;
    TRect ItemScreenRect(const TMenuItem* item) const override;
    void ActivateItem(TMenuItem* item) override;
    bool ItemLit(const TMenuItem* item) const override;

private:
    std::vector<TMenuItem*> TopItems() const;
    int TopIndexAt(TPoint surfacePoint) const;
    void Select(int index, bool dropDown);
    void OpenDropDown();
    void PaintDropDown(TCanvas& canvas);
    // The open menu's entries: separators, the highlight, check marks and captions.
    void PaintEntries(TCanvas& canvas, TMenuItem& open);
    void DropDownEvent(const TEvent& event);
    int EntryAt(TPoint p) const;
    void MoveHighlight(int step);
    // Changes the highlighted entry and tells assistive technology: the entry
    // that goes dark, and the one lit as the focus.
    void SetHighlighted(int index);
    // What holds the keyboard while no menu is tracked: the form's focused
    // control, or the form when it has none.
    TAccessible* KeyboardOwner() const;
    void Pick(TMenuItem* item);
    TMenuItem* SelectedItem() const;
    void InvalidateBar();

    TCustomForm* FForm;
    TMainMenu* FMenu = nullptr;
    TFont FFont;
    int FSelected = -1;
    int FHighlighted = -1;
    bool FAltPending = false;
    TDropDownWindow FDropDown;
};

}
