#include "vcl/backend/x11/X11DesktopSettings.h"

#include <X11/Xatom.h>
#include <X11/Xresource.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace vcl::backend {

namespace {

// The value of Xft.dpi as the resource manager reads the database (RESOURCE_MANAGER).
std::string ResourceDpi(Display* display, Window root, Atom resourceManager)
{
    // The root's property as it is now: XResourceManagerString keeps the one read when the display opened.
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::string resources;
    if (XGetWindowProperty(display, root, resourceManager, 0, 1 << 20, False,
            XA_STRING, &type, &format, &count, &after, &data) == Success && data && type == XA_STRING && format == 8)
        resources.assign(reinterpret_cast<const char*>(data), count);
    if (data)
        XFree(data);
    if (resources.empty())
        return {};
    XrmInitialize();
    XrmDatabase database = XrmGetStringDatabase(resources.c_str());
    std::string dpi;
    char* valueType = nullptr;
    XrmValue value{};
    if (database && XrmGetResource(database, "Xft.dpi", "Xft.Dpi", &valueType, &value) && value.addr)
        dpi.assign(value.addr, strnlen(value.addr, value.size));
    if (database)
        XrmDestroyDatabase(database);
    return dpi;
}

}

TX11DesktopSettings::TX11DesktopSettings(Display* display, Window root) : FDisplay(display), FRoot(root)
{
    std::string selection = "_XSETTINGS_S" + std::to_string(DefaultScreen(display));
    char* names[] = {selection.data(), const_cast<char*>("_XSETTINGS_SETTINGS"), const_cast<char*>("MANAGER"),
        const_cast<char*>("RESOURCE_MANAGER")};
    Atom atoms[4] = {};
    XInternAtoms(display, names, 4, False, atoms);
    FSelection = atoms[0];
    FSettingsProperty = atoms[1];
    FManager = atoms[2];
    FResourceManager = atoms[3];
}

void TX11DesktopSettings::Read()
{
    // The daemon's window is watched before its property is read, so a
    // change after the read is reported; one that ends in between makes the
    // read fail, and the daemon counts as absent.
    const Window owner = FSelection ? XGetSelectionOwner(FDisplay, FSelection) : 0;
    if (owner != FOwner) {
        if (FOwner)
            XSelectInput(FDisplay, FOwner, NoEventMask);
        FOwner = owner;
        if (FOwner)
            XSelectInput(FDisplay, FOwner, PropertyChangeMask | StructureNotifyMask);
    }
    TXSettings settings;
    if (FOwner) {
        Atom type = 0;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        const int status = XGetWindowProperty(FDisplay, FOwner, FSettingsProperty, 0, 1 << 20, False,
            FSettingsProperty, &type, &format, &count, &after, &data);
        if (status == Success && type == FSettingsProperty && format == 8 && after == 0)
            settings = ParseXSettings(data, count);
        if (data)
            XFree(data);
    }
    const std::string dpi = ResourceDpi(FDisplay, FRoot, FResourceManager);
    FCurrent = DesktopSettingsOf({std::getenv("MDQ20_SCALE"), std::getenv("GDK_SCALE"), settings, dpi.c_str()});
}

bool TX11DesktopSettings::Handle(const XEvent& event)
{
    bool relevant = false;
    switch (event.type) {
    case ClientMessage:
        // A new daemon announces itself on the root (the manager selection convention).
        relevant = event.xclient.window == FRoot && event.xclient.message_type == FManager
            && static_cast<Atom>(event.xclient.data.l[1]) == FSelection;
        break;
    case PropertyNotify:
        relevant = (event.xproperty.window == FOwner && FOwner && event.xproperty.atom == FSettingsProperty)
            || (event.xproperty.window == FRoot && event.xproperty.atom == FResourceManager);
        break;
    case DestroyNotify:
        // The daemon ended: its window is gone and asks for nothing any more.
        if (FOwner && event.xdestroywindow.window == FOwner) {
            FOwner = 0;
            relevant = true;
        }
        break;
    default:
        break;
    }
    if (!relevant)
        return false;
    const TDesktopSettings was = FCurrent;
    Read();
    return !(FCurrent == was);
}

}
