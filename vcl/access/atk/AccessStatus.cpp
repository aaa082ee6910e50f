#include "vcl/access/atk/AccessStatus.h"

#include <atspi/atspi.h>

#include <cstring>

namespace vcl::access {

namespace {

constexpr const char* kStatusRule = "type='signal',sender='org.a11y.Bus',path='/org/a11y/bus',"
                                    "interface='org.freedesktop.DBus.Properties',member='PropertiesChanged',"
                                    "arg0='org.a11y.Status'";

}

// libdbus rather than GDBus, which atk-bridge does not need: GIO and the
// thread GDBus starts would cost a megabyte and a half even with the switch off.
TAccessStatus::TAccessStatus(TAccessHost& host, TAccessMode mode) : FHost(host), FBridge(host)
{
    if (mode == amForced)
        FBridge.Start();
    else
        Read();
}

TAccessStatus::~TAccessStatus()
{
    if (!FConnection)
        return;
    dbus_connection_remove_filter(FConnection, StatusChanged, this);
    dbus_connection_close(FConnection);
    dbus_connection_unref(FConnection);
}

// The module is loaded only with a session bus, so connecting launches none.
void TAccessStatus::Read()
{
    FConnection = dbus_bus_get_private(DBUS_BUS_SESSION, nullptr);
    if (!FConnection)
        return;
    dbus_connection_set_exit_on_disconnect(FConnection, FALSE);
    // Subscribed first, so that no change between the read and the subscription is lost.
    dbus_bus_add_match(FConnection, kStatusRule, nullptr);
    dbus_connection_add_filter(FConnection, StatusChanged, this, nullptr);
    atspi_dbus_connection_setup_with_g_main(FConnection, nullptr);
    FBridge.ServeMainContext();
    DBusMessage* call = dbus_message_new_method_call("org.a11y.Bus", "/org/a11y/bus",
        "org.freedesktop.DBus.Properties", "GetAll");
    const char* interface = "org.a11y.Status";
    dbus_message_append_args(call, DBUS_TYPE_STRING, &interface, DBUS_TYPE_INVALID);
    // The launcher that owns the status is asked only when it runs: no activation.
    dbus_message_set_auto_start(call, FALSE);
    DBusMessage* reply = dbus_connection_send_with_reply_and_block(FConnection, call, 1000, nullptr);
    dbus_message_unref(call);
    if (!reply)
        return;
    DBusMessageIter properties;
    if (dbus_message_iter_init(reply, &properties))
        Apply(Told(&properties));
    dbus_message_unref(reply);
}

void TAccessStatus::Apply(TSwitch told)
{
    FEnabled = told.Enabled.value_or(FEnabled);
    FScreenReader = told.ScreenReader.value_or(FScreenReader);
    if (FEnabled || FScreenReader)
        FBridge.Start();
    else
        FBridge.Stop();
}

// Reads a dictionary of properties (a{sv}) for the two the switch has.
TAccessStatus::TSwitch TAccessStatus::Told(DBusMessageIter* properties)
{
    TSwitch told;
    if (dbus_message_iter_get_arg_type(properties) != DBUS_TYPE_ARRAY)
        return told;
    DBusMessageIter entries;
    for (dbus_message_iter_recurse(properties, &entries); dbus_message_iter_get_arg_type(&entries) == DBUS_TYPE_DICT_ENTRY;
         dbus_message_iter_next(&entries)) {
        DBusMessageIter entry;
        DBusMessageIter variant;
        const char* name = nullptr;
        dbus_bool_t value = FALSE;
        dbus_message_iter_recurse(&entries, &entry);
        if (dbus_message_iter_get_arg_type(&entry) != DBUS_TYPE_STRING)
            continue;
        dbus_message_iter_get_basic(&entry, &name);
        dbus_message_iter_next(&entry);
        dbus_message_iter_recurse(&entry, &variant);
        if (dbus_message_iter_get_arg_type(&variant) != DBUS_TYPE_BOOLEAN)
            continue;
        dbus_message_iter_get_basic(&variant, &value);
        if (std::strcmp(name, "IsEnabled") == 0)
            told.Enabled = value;
        else if (std::strcmp(name, "ScreenReaderEnabled") == 0)
            told.ScreenReader = value;
    }
    return told;
}

// Called from GLib's dispatch inside the wait: the change is taken as a posted message.
DBusHandlerResult TAccessStatus::StatusChanged(DBusConnection*, DBusMessage* message, void* self)
{
    DBusMessageIter arguments;
    if (!dbus_message_is_signal(message, "org.freedesktop.DBus.Properties", "PropertiesChanged")
        || !dbus_message_has_path(message, "/org/a11y/bus") || !dbus_message_iter_init(message, &arguments)
        || dbus_message_iter_get_arg_type(&arguments) != DBUS_TYPE_STRING)
        return DBUS_HANDLER_RESULT_NOT_YET_HANDLED;
    const char* interface = nullptr;
    dbus_message_iter_get_basic(&arguments, &interface);
    if (std::strcmp(interface, "org.a11y.Status") != 0)
        return DBUS_HANDLER_RESULT_NOT_YET_HANDLED;
    dbus_message_iter_next(&arguments);
    auto* status = static_cast<TAccessStatus*>(self);
    status->FHost.Post([status, told = Told(&arguments)] { status->Apply(told); });
    return DBUS_HANDLER_RESULT_HANDLED;
}

}
