#include "vcl/forms/Form.h"

#include "vcl/core/Exceptions.h"
#include "vcl/forms/Application.h"
#include "vcl/forms/Screen.h"

#include <vector>

namespace vcl {

namespace {

// The innermost form in ShowModal: a click on a form it disabled brings it back to the front.
TCustomForm* gModalForm = nullptr;

// A form may be destroyed while a modal loop runs; only forms still on the screen's list are touched afterwards.
bool FormExists(const TCustomForm* form)
{
    for (int i = 0; i < Screen->FormCount(); ++i) {
        if (Screen->Forms(i) == form)
            return true;
    }
    return false;
}

}

int TCustomForm::ShowModal()
{
    if (Visible() || FModal)
        throw EInvalidOperation("Cannot make a visible window modal");
    // A press held on another form ends here, as the platform cancels the
    // capture of a window it disables; its release would otherwise go nowhere.
    if (TControl* capture = Screen->CaptureControl()) {
        Screen->SetCaptureControl(nullptr);
        capture->Perform(WM_CANCELMODE);
    }
    TCustomForm* previousActive = Screen->ActiveForm();
    TCustomForm* outerModal = gModalForm;
    // Only the forms showing now are disabled; one shown while this form is up takes input.
    std::vector<TCustomForm*> disabled;
    for (int i = 0; i < Screen->FormCount(); ++i) {
        TCustomForm* form = Screen->Forms(i);
        if (form != this && form->Visible() && !form->FModalDisabled) {
            form->FModalDisabled = true;
            disabled.push_back(form);
        }
    }
    FModal = true;
    FModalResult = mrNone;
    gModalForm = this;
    // The other forms take input again before this one hides, so that hiding
    // can hand the activation back to them.
    auto finish = [&] {
        gModalForm = outerModal;
        FModal = false;
        for (TCustomForm* form : disabled) {
            if (FormExists(form))
                form->FModalDisabled = false;
        }
        Hide();
        if (previousActive && FormExists(previousActive) && previousActive->Visible())
            previousActive->SetFocus();
    };
    try {
        Show();
        for (;;) {
            if (FModalResult != mrNone && CloseModal())
                break;
            Application->HandleMessage();
            if (FModalResult == mrNone && (Application->Terminated() || !Visible())) {
                FModalResult = mrCancel;
                break;
            }
        }
    } catch (...) {
        finish();
        throw;
    }
    finish();
    return FModalResult;
}

// OnClose decides whether the answer ends the loop: caNone keeps the form up
// and clears the answer, caFree deletes the form once the loop has returned.
bool TCustomForm::CloseModal()
{
    TCloseAction action = caHide;
    if (OnClose)
        OnClose(this, action);
    if (action == caNone) {
        FModalResult = mrNone;
        return false;
    }
    if (action == caFree)
        PostMessage(Handle(), CM_RELEASE, 0, 0);
    return true;
}

// A form disabled by a modal one ignores the mouse and its close box, and
// passes keys on to the modal form. A click on it, which the window system
// answers by activating it, puts the modal form back in front and active.
bool TCustomForm::HandleBlockedEvent(const TEvent& event)
{
    switch (event.Type) {
    case TEventType::MouseMove:
        Screen->TrackMouse(nullptr);
        return true;
    case TEventType::MouseDown:
    case TEventType::Activated:
        if (gModalForm && gModalForm->Visible())
            gModalForm->SetFocus();
        return true;
    case TEventType::KeyDown:
    case TEventType::KeyUp:
    case TEventType::Text:
        // Keys typed ahead go where the focus is when they are read: to the modal form.
        if (gModalForm && gModalForm->CanFocus())
            gModalForm->HandleEvent(event);
        return true;
    case TEventType::MouseUp:
    case TEventType::MouseWheel:
    case TEventType::CloseRequest:
        return true;
    default:
        return false;
    }
}

}
