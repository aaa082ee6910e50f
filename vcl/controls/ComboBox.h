#pragma once

#include "vcl/controls/GraphicControl.h"
#include "vcl/core/InputEvent.h"
#include "vcl/core/Strings.h"
#include "vcl/loop/DropDown.h"

#include <memory>
#include <string>
#include <vector>

namespace vcl {

class TComboBox;
class TScrollBar;

// csDropDown is kept for form descriptions; it behaves as csDropDownList,
// since the combo box has no text editor: the user picks from the list only.
enum TComboBoxStyle { csDropDown, csDropDownList };

// The combo box's items; every change reaches the combo box.
class TComboBoxStrings : public TStrings {
public:
    explicit TComboBoxStrings(TComboBox* combo) : FCombo(combo) {}

protected:
    void Changed() override;

private:
    TComboBox* FCombo;
};

// One item of a combo box's list to assistive technology: a list item
// named by its text whose one action picks it, as a click on its row does.
class TComboBoxItemAccess : public TAccessible {
public:
    TComboBoxItemAccess(TComboBox* combo, int index) : FCombo(combo), FIndex(index) {}
    TAccessRole AccessRole() const override { return arListItem; }
    std::string AccessName() const override;
    TAccessStates AccessStates() const override;
    TRect AccessScreenRect() const override;
    TAccessible* AccessParent() const override;
    TAccessInterfaces AccessInterfaces() const override { return aiAction; }
    int AccessActionCount() const override { return 1; }
    std::string AccessActionName(int) const override { return "click"; }
    void DoAccessAction(int) override;

private:
    TComboBox* FCombo;
    int FIndex;
};

// A selector with a sunken field showing the selected item and a drop button.
// A click on it, Alt+Down or F4 drops a list down under it (DropDownCount rows
// of ItemHeight pixels, a scroll bar when there are more items) where the
// mouse and the keys choose an item. On the closed box the arrow keys, Home,
// End, Page Up/Down, the wheel and typed letters change the selection
// directly. OnChange is raised only for such changes by the user, never when
// the program sets ItemIndex.
class TComboBox : public TCustomControl {
public:
    explicit TComboBox(TComponent* owner);
    ~TComboBox() override;
    VCL_CLASS_NAME(TComboBox)

    TComboBoxStyle Style() const { return FStyle; }
    void SetStyle(TComboBoxStyle value) { FStyle = value; }
    TStrings& Items() { return FItems; }
    const TStrings& Items() const { return FItems; }
    // Copies the lines of source.
    void SetItems(const TStrings& source) { FItems.Assign(source); }
    // -1 for no selection. Setting it repaints and raises no OnChange; an
    // index outside the items clears the selection.
    int ItemIndex() const { return FItemIndex; }
    void SetItemIndex(int value);
    // The selected item's text; empty with no selection.
    std::string Text() const;
    int ItemHeight() const { return FItemHeight; }
    void SetItemHeight(int value);
    int DropDownCount() const { return FDropDownCount; }
    void SetDropDownCount(int value);

    bool DroppedDown() const { return FDropDown.IsOpen(); }
    // Opens or closes the list; closing this way changes nothing.
    void SetDroppedDown(bool value);
    // The open list's place on the screen.
    TRect DropDownScreenRect() const { return FDropDown.ScreenRect(); }
    // The item lit in the open list (-1 none), and the item in its top row.
    int HighlightedIndex() const { return FHighlighted; }
    int TopIndex() const { return FTopIndex; }
    // The list's scroll bar while the open list has more items than rows, else nullptr.
    TScrollBar* ListScrollBar() const;

    TNotifyEvent OnChange;

    // Takes the mouse wheel (the form offers it to the control under the
    // cursor first) and closes the list when the combo box is hidden.
    void WndProc(TMessage& message) override;
    // Called by the form reader after loading; drops an ItemIndex the items do not reach.
    void Loaded() override;

    // A combo box named by the label before it in its parent, its items as
    // children, expanded while its list is down; its action drops the list
    // down or closes it, and selecting a child picks that item as the user
    // would (ComboBoxAccess.cpp). While the list is down the highlighted item
    // has the focus and is the selected one, as in a desktop's own lists.
    TAccessRole AccessRole() const override { return arComboBox; }
    std::string AccessName() const override { return {}; }
    TAccessStates AccessStates() const override;
    TAccessible* AccessLabelledBy() const override;
    std::vector<TAccessible*> AccessChildren() const override;
    TAccessInterfaces AccessInterfaces() const override { return aiAction | aiSelection; }
    int AccessActionCount() const override { return 1; }
    std::string AccessActionName(int) const override { return "press"; }
    void DoAccessAction(int) override;
    // The item the list shows selected: while it is down the highlighted one.
    int AccessSelectedChild() const override { return DroppedDown() ? FHighlighted : FItemIndex; }
    bool SelectAccessChild(int index) override;

protected:
    // Called when the user changed the selection; raises OnChange.
    virtual void Change();
    void Paint() override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    void KeyDown(unsigned& key, TShiftState shift) override;
    void KeyPress(char32_t& ch) override;
    void FocusChanged(bool focused) override;
    void EnabledChanged() override;
    // The open list follows the combo box when it moves or resizes.
    void BoundsChanged(bool resized) override;

private:
    friend class TComboBoxStrings;
    friend class TComboBoxItemAccess;
    // Keeps one item object an item, and tells of the change.
    void SyncAccessItems();
    // Tells every item's states, as the selection or the highlight moved.
    void ItemStatesChanged();
    void SelectionChanged();

    void ItemsChanged();
    // Selects index for the user: repaints and raises OnChange when it differs.
    void SelectByUser(int index);
    // The item after from (wrapping) whose text starts with ch, or -1.
    int FindByLetter(char32_t ch, int from) const;
    // Where the keys that step through the items lead from index: -1 when key is none of them.
    int StepTarget(unsigned key, int index) const;
    TRect ButtonRect() const;
    void DrawButton(TCanvas& canvas, TRect r);

    // The drop-down list, in ComboBoxList.cpp.
    void OpenList();
    void PlaceList();
    void CloseList();
    int VisibleRows() const;
    int MaxTopIndex() const;
    TRect RowsRect() const;
    int RowAt(TPoint listPoint) const;
    void SetTopIndex(int value);
    // Scrolls the open list for a turn of the wheel; positive notches turn it away from the user.
    void ScrollList(int notches);
    void SetHighlighted(int index);
    void PickHighlighted();
    bool ListKeyDown(unsigned key, TShiftState shift);
    void ListEvent(const TEvent& event);
    void TrackFromField(int x, int y, bool release);
    void ForwardToScrollBar(unsigned msg, TPoint listPoint);
    void PaintList(TCanvas& canvas);

    TComboBoxStyle FStyle = csDropDown;
    TComboBoxStrings FItems;
    int FItemIndex = -1;
    int FItemHeight = 13;
    int FDropDownCount = 8;
    TDropDownWindow FDropDown;
    std::unique_ptr<TScrollBar> FScrollBar;
    int FHighlighted = -1;
    int FTopIndex = 0;
    // The mouse went down on the field and is still held: the list follows it
    // and a release over a row picks that row.
    bool FFieldPressed = false;
    // The mouse went down on the list's scroll bar and is still held.
    bool FBarPressed = false;
    std::vector<std::unique_ptr<TComboBoxItemAccess>> FAccessItems;
};

}
