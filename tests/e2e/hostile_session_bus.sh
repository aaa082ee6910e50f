#!/usr/bin/env bash
# A session bus that floods the program with small valid messages, and one
# that takes the connection and never answers while accessibility is forced
# on (so that the program looks for the accessibility bus there):
# the window answers a window manager's ping within a second throughout, the
# program's peak memory stays put, and SIGTERM ends it cleanly.
# Usage: hostile_session_bus.sh PROGRAM PING_WINDOW
set -u
program=$1
ping_window=$2
mode=bare
screen_size=1024x768
here=$(dirname "$0")
source "$here/xserver.sh"
source "$here/screen.sh"
source "$here/checks.sh"

# Runs the program against a session bus that behaves as $1 says, with MDQ20_ACCESSIBILITY=$2.
stands() {
    local bus="$work/$1.bus"
    /usr/bin/python3 "$here/fake_session_bus.py" "$1" "$bus" >"$work/$1.out" 2>&1 &
    pids+=($!)
    wait_for 5 grep -q ready "$work/$1.out" || { why="the fake bus did not start"; return 1; }
    MDQ20_ACCESSIBILITY=$2 DBUS_SESSION_BUS_ADDRESS="unix:path=$bus" "$program" >"$work/out" 2>&1 &
    local app=$!
    pids+=($app)
    wait_for 20 visible Setup || { why="no window titled Setup: $(head -c 600 "$work/out")"; return 1; }
    local main peak
    main=$(visible Setup | head -n1)
    peak=$(awk '/^VmHWM:/ {print int($2 / 1024)}' "/proc/$app/status")
    for _ in $(seq 10); do
        "$ping_window" "$main" 1000 || { why="no answer to a ping within a second"; return 1; }
        sleep 0.3
    done
    local after
    after=$(awk '/^VmHWM:/ {print int($2 / 1024)}' "/proc/$app/status")
    [ "$after" -lt $((peak + 50)) ] || { why="peak memory grew from $peak MB to $after MB"; return 1; }
    kill -TERM "$app"
    ends_within 3 "$app" || { why="still running 3 s after SIGTERM"; return 1; }
    why="status $status: $(head -c 600 "$work/out")"
    [ "$status" -eq 0 ]
}

check "a session bus that floods" stands flood 0
check "a session bus that never answers, accessibility forced on" stands stall 1
finish
