#pragma once

#include "vcl/controls/Control.h"
#include "vcl/core/Types.h"

#include <vector>

namespace vcl {

class TCustomForm;

// The screen and the desktop state: the forms in creation order, the active
// form, the control under the mouse and the control that captured it.
class TScreen : public TControlWatcher {
public:
    TScreen();
    ~TScreen();
    TScreen(const TScreen&) = delete;
    TScreen& operator=(const TScreen&) = delete;

    // The whole screen; popups and drop-downs are kept inside it.
    TRect DesktopRect() const;
    int Width() const { return DesktopRect().Width(); }
    int Height() const { return DesktopRect().Height(); }
    TRect WorkAreaRect() const;
    int FormCount() const { return static_cast<int>(FForms.size()); }
    TCustomForm* Forms(int index) const { return FForms.at(static_cast<size_t>(index)); }

    // Called by a form's constructor and destructor; a form removed is no longer active.
    void AddForm(TCustomForm* form);
    void RemoveForm(TCustomForm* form);

    // Activation: one active form at a time. Sends WM_ACTIVATE to the old
    // and the new form and raises their activation events.
    TCustomForm* ActiveForm() const { return FActiveForm; }
    void SetActiveForm(TCustomForm* form, bool byClick);

    // Mouse tracking, driven by the forms' input handling: the control under
    // the cursor gets CM_MOUSEENTER, the one it left CM_MOUSELEAVE.
    TControl* MouseControl() const { return FMouseControl; }
    void TrackMouse(TControl* under);
    void SetCaptureControl(TControl* control) { FCaptureControl = control; }
    TControl* CaptureControl() const { return FCaptureControl; }
    // Told by a control's destructor: forgets every reference to it.
    void ControlDestroying(TControl* control) override;
    // Called by the application when the backend reports a new screen size or work area.
    void FollowScreenChange();
    // Called by the application when the backend reports new desktop
    // settings (backend::Backend().DesktopSettings()): the one place where
    // they reach the program's windows. At a new scale every form is laid
    // out again, keeping its logical place.
    void FollowSettingsChange();
    // Called as the application ends: no control is under the mouse or holds it, and none is told.
    void ForgetMouse();

private:
    std::vector<TCustomForm*> FForms;
    TCustomForm* FActiveForm = nullptr;
    TControl* FMouseControl = nullptr;
    TControl* FCaptureControl = nullptr;
};

extern TScreen* Screen;

}
