#!/usr/bin/python3
"""A stand-in for the desktop's accessibility launcher on a session bus.

serve ENABLED ADDRESS: owns org.a11y.Bus with org.a11y.Status's IsEnabled
  ENABLED (true/false) from the start and GetAddress answering ADDRESS; says
  "ready PID" once the name is owned, and serves until it is ended.
forge ENABLED: sends the PropertiesChanged signal the owner would send for
  IsEnabled ENABLED from a connection that owns nothing, then ends.
"""
import os
import sys

from gi.repository import Gio, GLib

INTERFACES = """
<node>
  <interface name="org.a11y.Bus">
    <method name="GetAddress"><arg type="s" direction="out"/></method>
  </interface>
  <interface name="org.a11y.Status">
    <property name="IsEnabled" type="b" access="readwrite"/>
    <property name="ScreenReaderEnabled" type="b" access="readwrite"/>
  </interface>
</node>
"""


def serve(enabled, address):
    node = Gio.DBusNodeInfo.new_for_xml(INTERFACES)
    bus = Gio.bus_get_sync(Gio.BusType.SESSION)

    def call(connection, sender, path, interface, method, parameters, invocation):
        invocation.return_value(GLib.Variant("(s)", (address,)))

    def get(connection, sender, path, interface, name):
        return GLib.Variant("b", enabled if name == "IsEnabled" else False)

    bus.register_object("/org/a11y/bus", node.interfaces[0], call, None, None)
    bus.register_object("/org/a11y/bus", node.interfaces[1], None, get, None)
    loop = GLib.MainLoop()

    def owned(*_):
        print("ready", os.getpid(), flush=True)

    Gio.bus_own_name_on_connection(bus, "org.a11y.Bus", Gio.BusNameOwnerFlags.NONE, owned, lambda *_: loop.quit())
    loop.run()


def forge(enabled):
    bus = Gio.bus_get_sync(Gio.BusType.SESSION)
    changed = GLib.Variant("(sa{sv}as)", ("org.a11y.Status", {"IsEnabled": GLib.Variant("b", enabled)}, []))
    bus.emit_signal(None, "/org/a11y/bus", "org.freedesktop.DBus.Properties", "PropertiesChanged", changed)
    bus.flush_sync(None)


if __name__ == "__main__":
    if sys.argv[1] == "serve":
        serve(sys.argv[2] == "true", sys.argv[3])
    else:
        forge(sys.argv[2] == "true")
