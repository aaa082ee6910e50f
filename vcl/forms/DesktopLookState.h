#pragma once

#include "vcl/backend/DesktopLook.h"

namespace vcl {

// The desktop's look as the program follows it. What XSETTINGS and the
// settings portal last said is kept, so that a change from either is combined
// with the other (backend::ChooseDesktopLook) before it takes effect.

// Called by TApplication::Initialize with the backend's settings, and by
// whatever follows XSETTINGS live with the settings read after each change.
void ApplyXSettingsLook(const backend::TXSettings& settings);
// Called by the settings portal's watch with what the portal answered or
// told of a change; a value it left unset keeps what was known.
void ApplyPortalAppearance(const backend::TPortalAppearance& appearance);

// The one place a look takes effect: the palette's contrast and the caret's
// blink time are set, every control of every form gets CM_SYSCOLORCHANGE,
// and every form repaints whole. A look equal to the one in use changes
// nothing, so the program without such settings paints as it always has.
void ApplyDesktopLook(const backend::TDesktopLook& look);
backend::TDesktopLook CurrentDesktopLook();

}
