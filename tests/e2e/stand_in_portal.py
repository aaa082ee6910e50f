#!/usr/bin/python3
"""A stand-in for the desktop's settings portal on the test's own session bus:
org.freedesktop.portal.Desktop with org.freedesktop.portal.Settings, publishing
org.freedesktop.appearance's contrast (given as the first argument) and nothing
else. Each SIGUSR1 turns the contrast over (1 to 0, 0 to 1) and sends
SettingChanged. Prints "ready" once it owns its name, and each contrast it
sends. Usage: stand_in_portal.py CONTRAST"""
import signal
import sys

from gi.repository import Gio, GLib

INTERFACE = """
<node>
  <interface name="org.freedesktop.portal.Settings">
    <method name="Read">
      <arg type="s" name="namespace" direction="in"/>
      <arg type="s" name="key" direction="in"/>
      <arg type="v" name="value" direction="out"/>
    </method>
    <method name="ReadOne">
      <arg type="s" name="namespace" direction="in"/>
      <arg type="s" name="key" direction="in"/>
      <arg type="v" name="value" direction="out"/>
    </method>
    <signal name="SettingChanged">
      <arg type="s" name="namespace"/>
      <arg type="s" name="key"/>
      <arg type="v" name="value"/>
    </signal>
    <property name="version" type="u" access="read"/>
  </interface>
</node>
"""
PATH = "/org/freedesktop/portal/desktop"
contrast = int(sys.argv[1])
connection = None


def call(conn, sender, path, interface, method, parameters, invocation):
    namespace, key = parameters.unpack()
    if namespace != "org.freedesktop.appearance" or key != "contrast":
        invocation.return_dbus_error("org.freedesktop.portal.Error.NotFound", "Requested setting not found")
        return
    value = GLib.Variant("u", contrast)
    # Read answers with the value in a second variant, as the real portal does.
    invocation.return_value(GLib.Variant("(v)", (GLib.Variant("v", value) if method == "Read" else value,)))


def get_property(conn, sender, path, interface, name):
    return GLib.Variant("u", 2)


def turn_over():
    global contrast
    contrast = 1 - contrast
    connection.emit_signal(None, PATH, "org.freedesktop.portal.Settings", "SettingChanged",
                           GLib.Variant("(ssv)", ("org.freedesktop.appearance", "contrast", GLib.Variant("u", contrast))))
    connection.flush_sync(None)
    print("contrast", contrast, flush=True)
    return GLib.SOURCE_CONTINUE


def acquired(conn, name):
    print("ready", flush=True)


connection = Gio.bus_get_sync(Gio.BusType.SESSION, None)
info = Gio.DBusNodeInfo.new_for_xml(INTERFACE).interfaces[0]
connection.register_object(PATH, info, call, get_property, None)
Gio.bus_own_name_on_connection(connection, "org.freedesktop.portal.Desktop", Gio.BusNameOwnerFlags.NONE, acquired, None)
loop = GLib.MainLoop()
GLib.unix_signal_add(GLib.PRIORITY_DEFAULT, signal.SIGUSR1, turn_over)
GLib.unix_signal_add(GLib.PRIORITY_DEFAULT, signal.SIGTERM, loop.quit)
loop.run()
