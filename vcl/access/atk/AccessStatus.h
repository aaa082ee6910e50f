#pragma once

#include "vcl/access/AccessModule.h"
#include "vcl/access/atk/AtkBridge.h"

#include <dbus/dbus.h>

#include <optional>

namespace vcl::access {

// The module's bridge and its switch. Forced, the bridge starts at once and
// stays on. Otherwise it follows the desktop's switch as Qt does: the session
// bus's org.a11y.Status, read when the module is made and followed while the
// program runs; the bridge is on while IsEnabled or ScreenReaderEnabled is
// true and leaves the bus when both turn false.
class TAccessStatus : public TAccessModule {
public:
    TAccessStatus(TAccessHost& host, TAccessMode mode);
    ~TAccessStatus() override;

    const TAtkBridge& Bridge() const { return FBridge; }

private:
    // The switch's properties as a message tells them; one not told is empty.
    struct TSwitch {
        std::optional<bool> Enabled;
        std::optional<bool> ScreenReader;
    };
    void Read();
    // Takes the properties told and starts or stops the bridge.
    void Apply(TSwitch told);
    static TSwitch Told(DBusMessageIter* properties);
    static DBusHandlerResult StatusChanged(DBusConnection*, DBusMessage* message, void* self);

    TAccessHost& FHost;
    TAtkBridge FBridge;
    DBusConnection* FConnection = nullptr;
    bool FEnabled = false;
    bool FScreenReader = false;
};

}
