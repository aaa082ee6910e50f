/*
 * Keeps the last XSETTINGS and portal values and the look in effect, recombines the two sources on
 * each change, and spreads the resulting look to the palette, the caret and every form.
 */
#include "vcl/forms/DesktopLookState.h"

#include "vcl/controls/CaretBlink.h"
#include "vcl/forms/Form.h"
#include "vcl/forms/Screen.h"
#include "vcl/graphics/Color.h"

namespace vcl {

namespace {

backend::TXSettings gSettings;
backend::TPortalAppearance gPortal;
backend::TDesktopLook gLook;

void TellControls(TControl* control)
{
    // Depth first: a control gets the message before its children.
    control->Perform(CM_SYSCOLORCHANGE, 0, 0);
    if (auto* parent = dynamic_cast<TWinControl*>(control))
        for (int i = 0; i < parent->ControlCount(); ++i)
            TellControls(parent->Controls(i));
}

}

void ApplyXSettingsLook(const backend::TXSettings& settings)
{
    gSettings = settings;
    ApplyDesktopLook(backend::ChooseDesktopLook(gSettings, gPortal));
}

void ApplyPortalAppearance(const backend::TPortalAppearance& appearance)
{
    // A field is copied only when it tests true, so one the portal left unset keeps the earlier
    // value.
    if (appearance.HighContrast)
        gPortal.HighContrast = appearance.HighContrast;
    if (appearance.ReducedMotion)
        gPortal.ReducedMotion = appearance.ReducedMotion;
    ApplyDesktopLook(backend::ChooseDesktopLook(gSettings, gPortal));
}

void ApplyDesktopLook(const backend::TDesktopLook& look)
{
    if (look == gLook)
        return;
    gLook = look;
    SetSystemContrast(look.HighContrast ? ctHigh : ctNormal);
    SetCaretBlinkTime(look.CaretBlinkMs);
    // Contrast and blink time are set even before Screen exists; only the forms' notice needs it.
    if (!Screen)
        return;
    for (int i = 0; i < Screen->FormCount(); ++i) {
        TCustomForm* form = Screen->Forms(i);
        TellControls(form);
        form->InvalidateSurface(form->SurfaceBounds());
    }
}

backend::TDesktopLook CurrentDesktopLook() { return gLook; }

}
