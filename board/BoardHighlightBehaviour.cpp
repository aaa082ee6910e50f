#include "board/BoardHighlight.h"

#include "board/PopupForm.h"
#include "board/RadioPanel.h"
#include "vcl/forms/Application.h"
#include "vcl/forms/Screen.h"

using namespace vcl;

namespace {
// WParam of an enter or leave that a circle relays to the other members of its group;
// the mouse's own notifications carry 0.
constexpr WPARAM kRelayedInGroup = 1;
}

void TBoardHighlight::WndProc(TMessage& message)
{
    // The notifications stop here: the board image never sees its circles' enter and leave.
    if (message.Msg == CM_MOUSEENTER)
        CMMouseEnter(message);
    else if (message.Msg == CM_MOUSELEAVE)
        CMMouseLeave(message);
    else if (message.Msg == CM_SYSCOLORCHANGE)
        FLooksStale = FFirstPaintDone;
    else
        TGraphicControl::WndProc(message);
}

void TBoardHighlight::CMMouseEnter(TMessage& message)
{
    if (FHover)
        return;
    FHover = true;
    Invalidate();
    if (FCreatePopup)
        ShowPopup();
    // A notification relayed from another member is not relayed again.
    if (message.WParam == kRelayedInGroup)
        return;
    for (TBoardHighlight* member : GroupMembers())
        member->Perform(CM_MOUSEENTER, kRelayedInGroup, 0);
}

void TBoardHighlight::CMMouseLeave(TMessage& message)
{
    if (!FHover)
        return;
    if (FPopup && !FPinned) {
        TPoint p;
        GetCursorPos(p);
        if (Bounds(0, 0, FPopup->Width(), FPopup->Height()).Contains({p.X - FPopup->Left(), p.Y - FPopup->Top()})) {
            // The mouse went from the circle into the popup.
            FPopup->SetCloseOnLeave(true);
            PinGroup();
        } else {
            FPopup->Close();
        }
    }
    if (message.WParam == kRelayedInGroup)
        return;
    for (TBoardHighlight* member : GroupMembers())
        member->Perform(CM_MOUSELEAVE, kRelayedInGroup, 0);
}

void TBoardHighlight::Click()
{
    TGraphicControl::Click();
    PinGroup();
}

void TBoardHighlight::Press(WPARAM wParam, LPARAM lParam)
{
    Perform(CM_MOUSEENTER, wParam, lParam);
    Click();
    Perform(CM_MOUSELEAVE, wParam, lParam);
}

std::string TBoardHighlight::AccessDescription() const
{
    std::string text;
    if (!FRadioPanel)
        return text;
    for (int i = 0; i < FRadioPanel->Lines().Count(); ++i)
        text += (i > 0 ? " " : "") + FRadioPanel->Lines()[i];
    return text;
}

// Only a visible popup is pinned: a click on a circle whose popup was closed
// under the mouse would otherwise check the menu entry of a hidden popup.
void TBoardHighlight::PinGroup()
{
    if (FPopup && FPopup->Visible()) {
        FPinned = true;
        CheckMenuEntry(true);
    }
    for (TBoardHighlight* member : GroupMembers())
        member->PinPopup();
}

void TBoardHighlight::PinPopup()
{
    if (!FPopup || !FPopup->Visible())
        return;
    FPinned = true;
    CheckMenuEntry(true);
    FPopup->SetFocus();
}

void TBoardHighlight::ShowPopup()
{
    if (FPopup) {
        if (!FPopup->Visible())
            FPinned = false;
        FPopup->Show();
        return;
    }
    // Another member's popup, or any form with the group's caption and tag, serves the group.
    for (int i = 0; i < vcl::Screen->FormCount(); ++i) {
        TCustomForm* form = vcl::Screen->Forms(i);
        if (form->Caption() == FPlainTitle && form->Tag() == static_cast<int>(FHighlightType))
            return;
    }
    BuildPopup();
}

void TBoardHighlight::PopupClose(TObject*, TCloseAction&)
{
    CheckMenuEntry(false);
    FPopup->SetCloseOnLeave(false);
    Unlight();
    for (TBoardHighlight* member : GroupMembers())
        member->Unlight();
}

void TBoardHighlight::Unlight()
{
    FHover = false;
    Invalidate();
}

void TBoardHighlight::DoneClick(TObject*)
{
    if (FPopup)
        FPopup->Close();
}

void TBoardHighlight::SetPopupActive(bool active) { UpdatePopupActive(active, true); }

void TBoardHighlight::UpdatePopupActive(bool active, bool relay)
{
    FPopupActive = active;
    BringToFront();
    Invalidate();
    if (!relay || !Parent() || !Parent()->ClassNameIs("TBoardImage"))
        return;
    // Each member moves to the end of the list when updated, so the count
    // shrinks instead of the index growing: every control is visited once.
    TWinControl* parent = Parent();
    int index = 0;
    int count = parent->ControlCount();
    while (index < count) {
        auto* circle = dynamic_cast<TBoardHighlight*>(parent->Controls(index));
        if (circle != this && SameGroup(circle)) {
            circle->UpdatePopupActive(active, false);
            --count;
        } else {
            ++index;
        }
    }
}
