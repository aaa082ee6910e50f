#pragma once

#include "vcl/core/Messages.h"

#include <memory>

typedef struct _GDBusConnection GDBusConnection;
typedef struct _GVariant GVariant;

namespace vcl::access {

class TAtkBridge;

// Puts the program on the desktop's accessibility bus when the desktop asks
// for it: the session bus's org.a11y.Status says IsEnabled or
// ScreenReaderEnabled, read once the first frame is out and followed while
// the program runs, or MDQ20_ACCESSIBILITY=1 forces it at once. Without a
// session bus (no DBUS_SESSION_BUS_ADDRESS) nothing connects, so no bus is
// ever launched. Made after the application, destroyed before it.
class TAccessSwitch {
public:
    TAccessSwitch();
    ~TAccessSwitch();
    TAccessSwitch(const TAccessSwitch&) = delete;
    TAccessSwitch& operator=(const TAccessSwitch&) = delete;

    bool BridgeStarted() const;

private:
    void WndProc(TMessage& message);
    void ReadStatus();
    static void StatusChanged(GDBusConnection*, const char*, const char*, const char*, const char*, GVariant*,
        void* self);

    std::unique_ptr<TAtkBridge> FBridge;
    HWND FWindow = 0;
    GDBusConnection* FConnection = nullptr;
    unsigned FSubscription = 0;
};

}
