#pragma once

#include "vcl/access/AccessModule.h"
#include "vcl/access/atk/AtkBridge.h"

typedef struct _GDBusConnection GDBusConnection;
typedef struct _GVariant GVariant;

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
    void Read();
    // Takes the properties present in a dictionary of them and starts or stops the bridge.
    void Apply(GVariant* properties);
    static void StatusChanged(GDBusConnection*, const char*, const char*, const char*, const char*, GVariant*,
        void* self);

    TAccessHost& FHost;
    TAtkBridge FBridge;
    GDBusConnection* FConnection = nullptr;
    unsigned FSubscription = 0;
    bool FEnabled = false;
    bool FScreenReader = false;
};

}
