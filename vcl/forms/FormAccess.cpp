/*
 * Describes the form to assistive technology: a dialog or frame role, the control's states plus
 * active, focused and modal, the outer bounds mapped through the current scale, and its children
 * with the menu bar placed ahead of the controls.
 */
#include "vcl/backend/Backend.h"
#include "vcl/forms/Form.h"
#include "vcl/forms/MenuBar.h"

namespace vcl {

TAccessRole TCustomForm::AccessRole() const
{
    return FModal || FBorderStyle == bsDialog ? arDialog : arFrame;
}

TAccessStates TCustomForm::AccessStates() const
{
    TAccessStates states = TControl::AccessStates();
    if (FActive)
        states |= asActive;
    // With no control to hold it, the active form itself has the keyboard.
    if (FActive && !FActiveControl && !MenuTracking())
        states |= asFocused;
    if (FModal)
        states |= asModal;
    return states;
}

TRect TCustomForm::AccessScreenRect() const { return backend::CurrentScale().Edges(BoundsRect()); }

std::vector<TAccessible*> TCustomForm::AccessChildren() const
{
    std::vector<TAccessible*> children;
    // The menu bar is listed only while a main menu is set, so a form without one exposes just its
    // controls.
    if (FMenu)
        children.push_back(FMenuBar.get());
    const auto controls = TWinControl::AccessChildren();
    children.insert(children.end(), controls.begin(), controls.end());
    return children;
}

}
