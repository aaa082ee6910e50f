/*
 * Keeps one global screen object holding the forms, the active form, the control under the mouse
 * and the capturing control. It registers itself as the control watcher for its lifetime, so a
 * destroyed control is dropped from the mouse and capture references. Activation and mouse
 * tracking share one order: store the new value, notify the old one, then notify the new one only
 * if that handler has not replaced it.
 */
#include "vcl/forms/Screen.h"

#include "vcl/backend/Backend.h"
#include "vcl/forms/Form.h"

#include <algorithm>

namespace vcl {

namespace {
TScreen gScreen;
}

TScreen* Screen = &gScreen;

TScreen::TScreen() { SetControlWatcher(this); }

TScreen::~TScreen() { SetControlWatcher(nullptr); }

TRect TScreen::DesktopRect() const { return backend::Backend().ScreenRect(); }

TRect TScreen::WorkAreaRect() const { return backend::Backend().WorkArea(); }

void TScreen::AddForm(TCustomForm* form) { FForms.push_back(form); }

void TScreen::RemoveForm(TCustomForm* form)
{
    if (FActiveForm == form)
        FActiveForm = nullptr;
    // Erase-remove drops every copy of the pointer.
    FForms.erase(std::remove(FForms.begin(), FForms.end(), form), FForms.end());
}

void TScreen::SetActiveForm(TCustomForm* form, bool byClick)
{
    if (form == FActiveForm)
        return;
    TCustomForm* old = FActiveForm;
    FActiveForm = form;
    // The old form's handler may activate another form, in which case the form passed in is not
    // told it became active.
    if (old)
        old->ActivationChanged(false, false);
    if (form && FActiveForm == form)
        form->ActivationChanged(true, byClick);
}

void TScreen::TrackMouse(TControl* under)
{
    if (under == FMouseControl)
        return;
    TControl* old = FMouseControl;
    FMouseControl = under;
    if (old)
        old->Perform(CM_MOUSELEAVE);
    // The leave handler may have moved the mouse control on.
    if (under && FMouseControl == under)
        under->Perform(CM_MOUSEENTER);
}

void TScreen::ControlDestroying(TControl* control)
{
    if (FMouseControl == control)
        FMouseControl = nullptr;
    if (FCaptureControl == control)
        FCaptureControl = nullptr;
}

void TScreen::ForgetMouse()
{
    FMouseControl = nullptr;
    FCaptureControl = nullptr;
}

}
