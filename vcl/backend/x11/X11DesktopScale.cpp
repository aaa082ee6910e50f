/*
 * Works out a display's user-interface scale from environment variables, the XSETTINGS daemon's
 * settings and the resource database's Xft.dpi, and passes them together to ChooseScale.
 */
#include "vcl/backend/x11/X11DesktopScale.h"

#include "vcl/backend/Scale.h"

#include <X11/Xatom.h>
#include <X11/Xresource.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace vcl::backend {

TXSettings ReadXSettings(Display* display)
{
    // The selection name carries the default screen number: screen 0 gives _XSETTINGS_S0.
    std::string selection = "_XSETTINGS_S" + std::to_string(DefaultScreen(display));
    char* names[] = {selection.data(), const_cast<char*>("_XSETTINGS_SETTINGS")};
    Atom atoms[2];
    if (!XInternAtoms(display, names, 2, False, atoms))
        return {};
    const Window owner = XGetSelectionOwner(display, atoms[0]);
    if (owner == None)
        return {};
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    // The owner may be gone by now: the request then fails and the daemon counts as absent.
    const int status = XGetWindowProperty(display, owner, atoms[1], 0, 1 << 20, False, atoms[1], &type, &format,
                                          &count, &after, &data);
    TXSettings settings;
    // Only a whole property of the expected type in 8-bit format is parsed; a truncated read
    // (after nonzero) leaves the settings empty.
    if (status == Success && type == atoms[1] && format == 8 && after == 0)
        settings = ParseXSettings(data, count);
    if (data)
        XFree(data);
    return settings;
}

namespace {

// The value of Xft.dpi as the resource manager reads the database (RESOURCE_MANAGER).
std::string ResourceDpi(Display* display)
{
    const char* resources = XResourceManagerString(display);
    if (!resources)
        return {};
    // XrmInitialize comes before XrmGetStringDatabase; the string is the one Xlib kept when the
    // display opened.
    XrmInitialize();
    XrmDatabase database = XrmGetStringDatabase(resources);
    std::string dpi;
    char* type = nullptr;
    XrmValue value{};
    if (database && XrmGetResource(database, "Xft.dpi", "Xft.Dpi", &type, &value) && value.addr)
        dpi.assign(value.addr, strnlen(value.addr, value.size));
    if (database)
        XrmDestroyDatabase(database);
    return dpi;
}

}

TScale DesktopScale(Display* display, const TXSettings& settings)
{
    const std::string dpi = ResourceDpi(display);
    // An unset variable reaches ChooseScale as a null pointer.
    return ChooseScale({std::getenv("MDQ20_SCALE"), std::getenv("GDK_SCALE"), settings, dpi.c_str()});
}

}
