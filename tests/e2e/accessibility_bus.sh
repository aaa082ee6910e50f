# Sourced by the accessibility end-to-end scripts, inside their own session
# bus and X server: starts the accessibility bus with its registry (its
# launcher's process is $launcher) and defines switch, which sets one of the desktop's accessibility switches as
# a desktop's settings do: switch IsEnabled|ScreenReaderEnabled true|false.
/usr/libexec/at-spi-bus-launcher --launch-immediately >"$work/launcher.log" 2>&1 &
launcher=$!
pids+=($launcher)
wait_for 10 dbus-send --session --dest=org.a11y.Bus --print-reply /org/a11y/bus org.a11y.Bus.GetAddress \
    || fail "the accessibility bus did not start: $(cat "$work/launcher.log")"
switch() {
    dbus-send --session --dest=org.a11y.Bus --print-reply /org/a11y/bus org.freedesktop.DBus.Properties.Set \
        string:org.a11y.Status "string:$1" "variant:boolean:$2" >/dev/null || fail "cannot set $1 to $2"
}
