/*
 * Starts the ATK bridge when the desktop's accessibility switch is on. Nothing is made without a
 * non-empty session bus address. If the environment variable tested in the constructor equals "1",
 * the bridge starts at once. Otherwise a one-millisecond timer on a private message window puts
 * off the read to the first idle. The timer handler kills the timer and calls ReadStatus, which
 * connects with GDBus, reads org.a11y.Status without activating its owner, subscribes to its
 * changes and starts the bridge if either property is true. Change signals only ever start the
 * bridge, by posting the start through it.
 */
#include "vcl/access/atk/AccessSwitch.h"

#include "vcl/access/atk/AtkBridge.h"
#include "vcl/loop/MessageLoop.h"

#include <gio/gio.h>

#include <cstdlib>
#include <cstring>

namespace vcl::access {

namespace {

constexpr unsigned kStatusTimer = 1;

bool Enabled(GVariant* properties)
{
    gboolean enabled = FALSE;
    gboolean screenReader = FALSE;
    // A missing property, or one that is not a boolean, keeps FALSE, so an absent status counts as
    // off.
    g_variant_lookup(properties, "IsEnabled", "b", &enabled);
    g_variant_lookup(properties, "ScreenReaderEnabled", "b", &screenReader);
    return enabled || screenReader;
}

bool HasSessionBus()
{
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    // A variable that is set but empty counts as no bus.
    return address && *address;
}

}

TAccessSwitch::TAccessSwitch()
{
    if (!HasSessionBus())
        return;
    FBridge = std::make_unique<TAtkBridge>();
    const char* forced = std::getenv("MDQ20_ACCESSIBILITY");
    if (forced && std::strcmp(forced, "1") == 0) {
        FBridge->Start();
        return;
    }
    // Timers fire when nothing else waits: after the first frame is presented.
    FWindow = AllocateHWnd([this](TMessage& message) { WndProc(message); });
    SetTimer(FWindow, kStatusTimer, 1);
}

TAccessSwitch::~TAccessSwitch()
{
    if (FSubscription)
        g_dbus_connection_signal_unsubscribe(FConnection, FSubscription);
    if (FConnection)
        g_object_unref(FConnection);
    if (FWindow)
        DeallocateHWnd(FWindow);
}

bool TAccessSwitch::BridgeStarted() const { return FBridge && FBridge->Started(); }

void TAccessSwitch::WndProc(TMessage& message)
{
    if (message.Msg != WM_TIMER) {
        message.Result = DefWindowProc(FWindow, message.Msg, message.WParam, message.LParam);
        return;
    }
    // The timer is killed first so the read runs once rather than on every idle.
    KillTimer(FWindow, kStatusTimer);
    ReadStatus();
}

void TAccessSwitch::ReadStatus()
{
    FConnection = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
    if (!FConnection)
        return;
    // The launcher that owns the status is asked only when it runs: no activation.
    GVariant* reply = g_dbus_connection_call_sync(FConnection, "org.a11y.Bus", "/org/a11y/bus",
        "org.freedesktop.DBus.Properties", "GetAll", g_variant_new("(s)", "org.a11y.Status"),
        G_VARIANT_TYPE("(a{sv})"), G_DBUS_CALL_FLAGS_NO_AUTO_START, 1000, nullptr, nullptr);
    // The subscription is made even when the read failed, so a later change can still start the
    // bridge.
    FSubscription = g_dbus_connection_signal_subscribe(FConnection, "org.a11y.Bus",
        "org.freedesktop.DBus.Properties", "PropertiesChanged", "/org/a11y/bus", "org.a11y.Status",
        G_DBUS_SIGNAL_FLAGS_NONE, reinterpret_cast<GDBusSignalCallback>(StatusChanged), this, nullptr);
    // GLib's context must be served in the wait for the subscription's signals to be dispatched at
    // all.
    FBridge->ServeMainContext();
    if (!reply)
        return;
    GVariant* properties = g_variant_get_child_value(reply, 0);
    if (Enabled(properties))
        FBridge->Start();
    g_variant_unref(properties);
    g_variant_unref(reply);
}

// Called from GLib's dispatch inside the wait: the start runs as a posted message.
void TAccessSwitch::StatusChanged(GDBusConnection*, const char*, const char*, const char*, const char*,
    GVariant* parameters, void* self)
{
    auto* access = static_cast<TAccessSwitch*>(self);
    // PropertiesChanged carries the interface, the changed properties and the invalidated names;
    // child 1 is the changed dictionary, so a change that sets both false does nothing here.
    GVariant* changed = g_variant_get_child_value(parameters, 1);
    if (Enabled(changed)) {
        TAtkBridge* bridge = access->FBridge.get();
        bridge->Post([bridge] { bridge->Start(); });
    }
    g_variant_unref(changed);
}

}
