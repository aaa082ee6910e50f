#pragma once

#include "vcl/backend/DesktopSettings.h"

#include <X11/Xlib.h>

namespace vcl::backend {

// The desktop's settings for this display, followed while the program runs:
// the variables, the settings daemon's XSETTINGS (the _XSETTINGS_SETTINGS
// property of the _XSETTINGS_Sn selection's owner) and the resource Xft.dpi
// (RESOURCE_MANAGER on the root). A daemon that starts, ends, or rewrites its
// settings, and a new resource database, are seen as they happen.
class TX11DesktopSettings {
public:
    TX11DesktopSettings(Display* display, Window root);

    // Reads every source anew and watches the daemon now owning the
    // selection. Called by the backend once the root reports PropertyNotify
    // and StructureNotify to it (the daemon announces itself to the root's
    // StructureNotify), so that no change between the two goes unseen.
    void Read();
    const TDesktopSettings& Current() const { return FCurrent; }

    // Called by the backend with every event; true when the event changed Current().
    bool Handle(const XEvent& event);

private:
    Display* FDisplay;
    Window FRoot;
    Atom FSelection = 0;
    Atom FSettingsProperty = 0;
    Atom FManager = 0;
    Atom FResourceManager = 0;
    // The daemon's window whose property and end we watch; 0 without one.
    Window FOwner = 0;
    TDesktopSettings FCurrent;
};

}
