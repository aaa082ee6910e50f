/*
 * Describes controls to assistive technology. A control reports its caption without hotkey marks,
 * states taken from Enabled, Visible and IsShowing, and its place on screen; a windowed control
 * adds its children as accessible children, focus states and a way to take the focus.
 */
#include "vcl/backend/Backend.h"
#include "vcl/controls/ControlHost.h"
#include "vcl/controls/Hotkey.h"

namespace vcl {

std::string TControl::AccessName() const { return StripHotkey(Caption()); }

TAccessStates TControl::AccessStates() const
{
    TAccessStates states = 0;
    if (Enabled())
        states |= asEnabled | asSensitive;
    if (Visible())
        states |= asVisible;
    if (IsShowing())
        states |= asShowing;
    return states;
}

TRect TControl::AccessScreenRect() const
{
    // A control outside any host tree has no screen position, so it reports an empty rectangle.
    if (!Host())
        return {};
    const TPoint origin = ClientToScreen({0, 0});
    return backend::CurrentScale().Edges(Bounds(origin.X, origin.Y, Width(), Height()));
}

TAccessible* TControl::AccessParent() const { return Parent(); }

std::vector<TAccessible*> TWinControl::AccessChildren() const
{
    std::vector<TAccessible*> children;
    for (int i = 0; i < ControlCount(); ++i)
        children.push_back(Controls(i));
    return children;
}

TAccessStates TWinControl::AccessStates() const
{
    TAccessStates states = TControl::AccessStates();
    if (TabStop() && CanFocus())
        states |= asFocusable;
    // While the host's menu is tracked, the focused control leaves asFocused out.
    if (Focused() && !Host()->MenuTracking())
        states |= asFocused;
    return states;
}

bool TWinControl::AccessGrabFocus()
{
    if (!CanFocus())
        return false;
    SetFocus();
    return true;
}

}
