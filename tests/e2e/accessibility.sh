#!/usr/bin/env bash
# What a screen reader finds: the program in a private X server and session
# bus with the accessibility bus switched on, read and driven by a pyatspi
# client (accessibility.py); the desktop's switch turned off and on again
# while it runs; forced on with the switch off; started with the switch off,
# loading none of the bridge until it is switched on; a message box read and
# answered the same way (message_box_check). With the accessibility bus
# stopped (SIGSTOP) and the switch turned on, the window goes on answering a
# window manager's ping, and the program says in one line that the bus does
# not answer, then joins it once it answers again. Started before the
# desktop's accessibility launcher, which comes with the switch on, the
# program joins its bus. Then, without a session bus, the program joins the
# accessibility bus published on the display and starts no bus of its own;
# forced on without its bridge module, it runs on without one. The program
# itself links none of the bridge's libraries.
set -u
program=$1
box_program=$2
ping_window=$3
broken_modules=("$4" "$5")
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
# Ended by SIGTERM, it exits cleanly; the sanitizer build's leak check at
# exit finds nothing left of the switches (it would fail the exit).
ends_cleanly() {
    kill -TERM "$1"
    ends_within 5 "$1" || fail "$2: still running 5 s after SIGTERM"
    [ "$status" -eq 0 ] || fail "$2: status $status: $(grep -v '^    #' "$work/$3" | head -c 2000)"
}
ends_cleanly $program_pid "after six switches" program.log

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

# The accessibility bus stops answering, then the switch turns on: the
# window answers every ping within a second while the program waits for the
# bus, gives up in one line, and joins once the bus answers again.
main_window() { xwininfo -root -tree | awk '/"Setup"/ {print $1; exit}'; }
switch IsEnabled false
launch stalled.log "$program"
wait_for 10 sh -c 'xwininfo -root -tree | grep -q "\"Setup\""' || fail "the program did not start before the stall"
# The bus of the launcher that owns org.a11y.Bus (the session bus may have started one of its own too).
owner=$(dbus-send --session --dest=org.freedesktop.DBus --print-reply /org/freedesktop/DBus \
    org.freedesktop.DBus.GetConnectionUnixProcessID string:org.a11y.Bus | awk '/uint32/ {print $2}')
a11y_bus=$(pgrep -P "$owner" dbus-daemon) || fail "no accessibility bus under the launcher"
kill -STOP $a11y_bus
switch IsEnabled true
for _ in $(seq 10); do
    "$ping_window" "$(main_window)" 1000 ||
        { kill -CONT $a11y_bus; fail "the window did not answer a ping with the accessibility bus stopped"; }
    sleep 0.3
done
wait_for 5 grep -q 'accessibility is off: the accessibility bus at .* does not answer' "$work/stalled.log" ||
    { kill -CONT $a11y_bus; fail "nothing said of the stopped accessibility bus: $(cat "$work/stalled.log")"; }
kill -CONT $a11y_bus
[ "$(grep -c 'accessibility is off' "$work/stalled.log")" = 1 ] || fail "more than one line: $(cat "$work/stalled.log")"
switch IsEnabled false
switch IsEnabled true
wait_for 10 on_bus || fail "the program did not join the accessibility bus once it answered: $(cat "$work/stalled.log")"
ends_cleanly $program_pid "after a stalled accessibility bus" stalled.log

# The desktop's launcher comes after the program, with accessibility on: the
# program joins its bus, with nothing done to it.
stop $launcher
forget $launcher
[ "$owner" = "$launcher" ] || kill "$owner"
wait_for 10 sh -c '! dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus | grep -q true' || fail "the accessibility launcher did not end"
launch before-launcher.log "$program"
wait_for 10 sh -c 'xwininfo -root -tree | grep -q "\"Setup\""' || fail "the program did not start without a launcher"
/usr/libexec/at-spi-bus-launcher --launch-immediately --a11y=1 >"$work/launcher2.log" 2>&1 &
launcher=$!
pids+=($launcher)
wait_for 10 on_bus || fail "the program did not join the accessibility bus that came after it: $(cat "$work/before-launcher.log")"
stop $program_pid
forget $program_pid

launch box.log "$box_program"
/usr/bin/python3 "$here/accessibility.py" message-box || fail "$(cat "$work/box.log")"
stop $program_pid
forget $program_pid

# Without a session bus, as a program run as another user: the program joins
# the accessibility bus the launcher published on the display, starts no
# process and launches no session bus.
xprop -root AT_SPI_BUS | grep -q 'unix:' || fail "the launcher published no AT_SPI_BUS on the display"
env -u DBUS_SESSION_BUS_ADDRESS "$program" >"$work/alone.log" 2>&1 &
alone=$!
pids+=($alone)
wait_for 10 sh -c 'xwininfo -root -tree | grep -q "\"Setup\""' || fail "the program did not start without a session bus"
wait_for 10 on_bus || fail "without a session bus, the program did not join the published accessibility bus: $(cat "$work/alone.log")"
kill -0 $alone || fail "the program ended without a session bus: $(cat "$work/alone.log")"
children=$(pgrep -P $alone || true)
[ -z "$children" ] || fail "the program started processes without a session bus: $(ps -o pid,args -p "$children")"
if xprop -root | grep -q '^_DBUS_SESSION_BUS'; then fail "a session bus was launched on the display"; fi
stop $alone
forget $alone

# Forced on without its bridge module beside it, or with a broken one in its
# place (an entry point that gives no bridge, a function no library has):
# said once, and the program runs on.
mkdir -p "$work/bin"
cp "$program" "$work/bin/"
module_dir=$(cd "$(dirname "$program")/.." && ls -d lib/*/mdq20-setup)
for module in "" "${broken_modules[@]}"; do
    rm -rf "$work/lib"
    if [ -n "$module" ]; then
        mkdir -p "$work/$module_dir"
        cp "$module" "$work/$module_dir/mdq20-access.so"
    fi
    what=${module:-no module}
    MDQ20_ACCESSIBILITY=1 "$work/bin/$(basename "$program")" >"$work/forced.log" 2>&1 &
    forced=$!
    pids+=($forced)
    wait_for 10 sh -c 'xwininfo -root -tree | grep -q "\"Setup\""' || fail "$what: the program did not start"
    wait_for 10 grep -q 'accessibility is off' "$work/forced.log" || fail "$what: nothing said of it"
    kill -0 $forced || fail "$what: the program ended: $(cat "$work/forced.log")"
    [ "$(grep -c 'accessibility is off' "$work/forced.log")" = 1 ] || fail "$what: more than one line: $(cat "$work/forced.log")"
    ends_cleanly $forced "$what" forced.log
    wait_for 10 sh -c '! xwininfo -root -tree | grep -q "\"Setup\""' || fail "$what: the window stayed"
done

# Only the module links the bridge's libraries.
linked=$(readelf -d "$program" | grep -E 'NEEDED.*lib(glib|gio|gobject|atk|atk-bridge|dbus)' || true)
[ -z "$linked" ] || fail "the program links the bridge's libraries: $linked"
echo "PASS"
