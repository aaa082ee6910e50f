#include "vcl/access/atk/AccessStatus.h"

#include <gio/gio.h>

#include <memory>

namespace vcl::access {

TAccessStatus::TAccessStatus(TAccessHost& host, TAccessMode mode) : FHost(host), FBridge(host)
{
    if (mode == amForced)
        FBridge.Start();
    else
        Read();
}

TAccessStatus::~TAccessStatus()
{
    if (FSubscription)
        g_dbus_connection_signal_unsubscribe(FConnection, FSubscription);
    if (FConnection)
        g_object_unref(FConnection);
}

// The module is loaded only with a session bus, so connecting launches none.
void TAccessStatus::Read()
{
    FConnection = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
    if (!FConnection)
        return;
    // Subscribed first, so that no change between the read and the subscription is lost.
    FSubscription = g_dbus_connection_signal_subscribe(FConnection, "org.a11y.Bus",
        "org.freedesktop.DBus.Properties", "PropertiesChanged", "/org/a11y/bus", "org.a11y.Status",
        G_DBUS_SIGNAL_FLAGS_NONE, reinterpret_cast<GDBusSignalCallback>(StatusChanged), this, nullptr);
    FBridge.ServeMainContext();
    // The launcher that owns the status is asked only when it runs: no activation.
    GVariant* reply = g_dbus_connection_call_sync(FConnection, "org.a11y.Bus", "/org/a11y/bus",
        "org.freedesktop.DBus.Properties", "GetAll", g_variant_new("(s)", "org.a11y.Status"),
        G_VARIANT_TYPE("(a{sv})"), G_DBUS_CALL_FLAGS_NO_AUTO_START, 1000, nullptr, nullptr);
    if (!reply)
        return;
    GVariant* properties = g_variant_get_child_value(reply, 0);
    Apply(properties);
    g_variant_unref(properties);
    g_variant_unref(reply);
}

void TAccessStatus::Apply(GVariant* properties)
{
    gboolean value = FALSE;
    if (g_variant_lookup(properties, "IsEnabled", "b", &value))
        FEnabled = value;
    if (g_variant_lookup(properties, "ScreenReaderEnabled", "b", &value))
        FScreenReader = value;
    if (FEnabled || FScreenReader)
        FBridge.Start();
    else
        FBridge.Stop();
}

// Called from GLib's dispatch inside the wait: the change is taken as a posted message.
void TAccessStatus::StatusChanged(GDBusConnection*, const char*, const char*, const char*, const char*,
    GVariant* parameters, void* self)
{
    auto* status = static_cast<TAccessStatus*>(self);
    std::shared_ptr<GVariant> changed(g_variant_get_child_value(parameters, 1), g_variant_unref);
    status->FHost.Post([status, changed] { status->Apply(changed.get()); });
}

}
