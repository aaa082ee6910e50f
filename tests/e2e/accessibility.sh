#!/usr/bin/env bash
# What a screen reader finds: the program in a private X server and session
# bus with the accessibility bus switched on, read and driven by a pyatspi
# client (accessibility.py); the desktop's switch turned off and on again
# while it runs; forced on with the switch off; started with the switch off,
# loading none of the bridge until it is switched on; a message box read and
# answered the same way (message_box_check). Then, without a session bus,
# the program starts no bus of its own; forced on without its bridge module,
# it runs on without one. The program itself links none of the bridge's
# libraries.
set -u
program=$1
box_program=$2
here=$(dirname "$0")
mode=accessibility
# The switches set here stay in memory, not in the user's settings.
export GSETTINGS_BACKEND=memory
if [ -z "${MDQ_INSIDE_SESSION:-}" ]; then
    MDQ_INSIDE_SESSION=1 exec dbus-run-session -- bash "$0" "$@"
fi
source "$here/processes.sh"
desktop=bare
source "$here/xserver.sh"

source "$here/accessibility_bus.sh"
# Starts COMMAND... with its output in $work/LOG: launch LOG COMMAND...; its process is $program_pid.
launch() {
    local log=$1
    shift
    "$@" >"$work/$log" 2>&1 &
    program_pid=$!
    pids+=($program_pid)
}
switch IsEnabled true

launch program.log "$program"
/usr/bin/python3 "$here/accessibility.py" program || fail "$(cat "$work/program.log")"

# Off when both properties are false, on when either is true; each time the
# program runs on, and on the bus its frame can be read again.
on_bus() {
    /usr/bin/python3 -c 'import pyatspi, sys
apps = [a for a in pyatspi.Registry.getDesktop(0) if a is not None and a.name == "mdq20-setup"]
sys.exit(not any(w is not None and w.name == "Setup" for a in apps for w in a))'
}
off_bus() { ! on_bus; }
while read -r property value expected; do
    switch "$property" "$value"
    if [ "$expected" = on ]; then
        wait_for 10 on_bus || fail "$property $value: the program is not back on the bus"
    else
        wait_for 10 off_bus || fail "$property $value: the program is still on the bus"
    fi
    kill -0 $program_pid || fail "$property $value: the program ended: $(cat "$work/program.log")"
done <<'CASES'
IsEnabled false off
ScreenReaderEnabled true on
IsEnabled true on
ScreenReaderEnabled false on
IsEnabled false off
IsEnabled true on
CASES
stop $program_pid
forget $program_pid

# Forced on, with the desktop's switch off.
switch IsEnabled false
launch forced-on.log env MDQ20_ACCESSIBILITY=1 "$program"
wait_for 10 on_bus || fail "forced on, the program is not on the bus: $(cat "$work/forced-on.log")"
stop $program_pid
forget $program_pid

# With the desktop's switch off the program reads it itself and loads nothing
# of the bridge; switched on while it runs, it loads the bridge and comes on the bus.
launch switched-off.log "$program"
wait_for 10 sh -c 'xwininfo -root -tree | grep -q "\"Setup\""' || fail "the program did not start with the switch off"
sleep 1
loaded=$(grep -oE '[^/ ]*(mdq20-access|libglib|libatk|libdbus)[^/ ]*$' /proc/$program_pid/maps | sort -u || true)
[ -z "$loaded" ] || fail "with the switch off, the program loaded the bridge's libraries: $loaded"
switch IsEnabled true
wait_for 10 on_bus || fail "switched on while it runs, the program is not on the bus: $(cat "$work/switched-off.log")"
stop $program_pid
forget $program_pid

launch box.log "$box_program"
/usr/bin/python3 "$here/accessibility.py" message-box || fail "$(cat "$work/box.log")"
stop $program_pid
forget $program_pid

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
stop $alone
forget $alone

# Forced on without its bridge module beside it: said once, and the program runs on.
mkdir "$work/bin"
cp "$program" "$work/bin/"
MDQ20_ACCESSIBILITY=1 "$work/bin/$(basename "$program")" >"$work/forced.log" 2>&1 &
forced=$!
pids+=($forced)
wait_for 10 sh -c 'xwininfo -root -tree | grep -q "\"Setup\""' || fail "the program did not start without its module"
wait_for 10 grep -q 'accessibility is off' "$work/forced.log" || fail "nothing said of the missing module"
kill -0 $forced || fail "the program ended without its module: $(cat "$work/forced.log")"
[ "$(grep -c 'accessibility is off' "$work/forced.log")" = 1 ] ||
    fail "more than one word of the missing module: $(cat "$work/forced.log")"

# Only the module links the bridge's libraries.
linked=$(readelf -d "$program" | grep -E 'NEEDED.*lib(glib|gio|gobject|atk|atk-bridge|dbus)' || true)
[ -z "$linked" ] || fail "the program links the bridge's libraries: $linked"
echo "PASS"
