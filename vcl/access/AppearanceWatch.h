#pragma once

#include "vcl/access/BusConnection.h"
#include "vcl/backend/DesktopLook.h"
#include "vcl/core/Messages.h"

#include <functional>
#include <memory>
#include <string>

namespace vcl::access {

// Follows the desktop's appearance as the settings portal publishes it
// (org.freedesktop.portal.Desktop, namespace org.freedesktop.appearance:
// contrast and reduced-motion): reads both at start and takes each
// SettingChanged after. The portal serves programs outside sandboxes too.
// Every call goes without auto-start, so a desktop without a running portal
// starts none for us and nothing changes; without a session bus
// (DBUS_SESSION_BUS_ADDRESS unset) nothing is even connected. Made after the
// application's message loop, destroyed before it.
class TAppearanceWatch {
public:
    // changed is called from the message loop, never inside the backend's
    // wait, with each value the portal answered or told.
    explicit TAppearanceWatch(std::function<void(const backend::TPortalAppearance&)> changed);
    ~TAppearanceWatch();
    TAppearanceWatch(const TAppearanceWatch&) = delete;
    TAppearanceWatch& operator=(const TAppearanceWatch&) = delete;

    bool Connected() const { return FBus && FBus->Connected(); }

private:
    void Received(const TDBusMessage& message);
    void WndProc(TMessage& message);

    std::function<void(const backend::TPortalAppearance&)> FChanged;
    HWND FWindow = 0;
    std::unique_ptr<TBusConnection> FBus;
    // What the portal said since the last posted message was taken.
    backend::TPortalAppearance FTold;
};

}
