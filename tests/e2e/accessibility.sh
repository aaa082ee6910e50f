#!/usr/bin/env bash
# What a screen reader finds: the program in a private X server and session
# bus with the accessibility bus switched on, read and driven by a pyatspi
# client (accessibility.py); a message box read and answered the same way
# (message_box_check). Then, without a session bus, the program starts no bus
# of its own.
set -u
program=$1
box_program=$2
here=$(dirname "$0")
mode=accessibility
if [ -z "${MDQ_INSIDE_SESSION:-}" ]; then
    MDQ_INSIDE_SESSION=1 exec dbus-run-session -- bash "$0" "$@"
fi
source "$here/processes.sh"
desktop=bare
source "$here/xserver.sh"

/usr/libexec/at-spi-bus-launcher --launch-immediately >"$work/launcher.log" 2>&1 &
pids+=($!)
wait_for 10 dbus-send --session --dest=org.a11y.Bus --print-reply /org/a11y/bus org.a11y.Bus.GetAddress \
    || fail "the accessibility bus did not start: $(cat "$work/launcher.log")"
# The desktop's switch, as a desktop's accessibility setting turns it on.
dbus-send --session --dest=org.a11y.Bus --print-reply /org/a11y/bus org.freedesktop.DBus.Properties.Set \
    string:org.a11y.Status string:IsEnabled variant:boolean:true >/dev/null || fail "cannot switch accessibility on"

"$program" >"$work/program.log" 2>&1 &
program_pid=$!
pids+=($program_pid)
/usr/bin/python3 "$here/accessibility.py" program || fail "$(cat "$work/program.log")"
stop $program_pid
forget $program_pid

"$box_program" >"$work/box.log" 2>&1 &
box_pid=$!
pids+=($box_pid)
/usr/bin/python3 "$here/accessibility.py" message-box || fail "$(cat "$work/box.log")"
stop $box_pid
forget $box_pid

# Without a session bus: the program runs as before and launches no bus.
env -u DBUS_SESSION_BUS_ADDRESS "$program" >"$work/alone.log" 2>&1 &
alone=$!
pids+=($alone)
wait_for 10 sh -c 'xwininfo -root -tree | grep -q "\"Setup\""' || fail "the program did not start without a session bus"
sleep 1
kill -0 $alone || fail "the program ended without a session bus: $(cat "$work/alone.log")"
children=$(pgrep -P $alone || true)
[ -z "$children" ] || fail "the program started processes without a session bus: $(ps -o pid,args -p "$children")"
if xprop -root | grep -q '^_DBUS_SESSION_BUS'; then fail "a session bus was launched on the display"; fi
echo "PASS"
