#!/usr/bin/env bash
# Another client writes on the root what it likes: configure events of the
# root (any client may send one) of 16383 × 16383 and a storm of 10,000 of
# them; a window manager's check that names the root itself, with
# _NET_CURRENT_DESKTOP 0xFFFFFFFF and a _NET_WORKAREA whose x + width passes
# INT_MAX. The program goes on: its window answers a window manager's ping
# within a second, its peak memory does not grow by a screen-sized buffer,
# the card stays on the screen, the sanitizer build reports nothing, and
# SIGTERM ends it cleanly. Usage: hostile_root.sh PROGRAM SEND_CONFIGURE PING_WINDOW
set -u
program=$1
send_configure=$2
ping_window=$3
mode=bare
screen_size=1024x768
source "$(dirname "$0")/xserver.sh"
source "$(dirname "$0")/screen.sh"
source "$(dirname "$0")/checks.sh"

"$program" >"$work/out" 2>&1 &
app=$!
pids+=("$app")
wait_for 20 visible Setup || fail "no window titled Setup"
main=$(visible Setup | head -n1)
wait_for 10 shows_card || fail "the card is not on the screen"
root=$(xwininfo -root | awk '/Window id:/ {print $4}')
peak_mb() { awk '/^VmHWM:/ {print int($2 / 1024)}' "/proc/$app/status"; }
before=$(peak_mb)

# After each attack: running, answering, no larger, the card shown, nothing reported.
goes_on() {
    sleep 1
    kill -0 "$app" 2>/dev/null || { why="the program ended: $(head -c 600 "$work/out")"; return 1; }
    "$ping_window" "$main" 1000 || { why="no answer to a ping within a second"; return 1; }
    local after
    after=$(peak_mb)
    [ "$after" -lt $((before + 100)) ] || { why="peak memory grew from $before MB to $after MB"; return 1; }
    wait_for 5 shows_card || { why="the card is not on the screen ($(pixels green "$work/shot.ppm") green)"; return 1; }
    ! grep -q 'runtime error\|Sanitizer' "$work/out" || { why="$(head -c 600 "$work/out")"; return 1; }
}
forged_size() { "$send_configure" "$root" 0 0 16383 16383 && goes_on; }
forged_storm() { "$send_configure" "$root" 0 0 65535 65535 10000 && goes_on; }
desktop_index() {
    xprop -root -f _NET_SUPPORTING_WM_CHECK 32x -set _NET_SUPPORTING_WM_CHECK "$root" &&
        xprop -root -f _NET_WORKAREA 32c -set _NET_WORKAREA 0,0,1024,768,0,0,1024,700 &&
        xprop -root -f _NET_CURRENT_DESKTOP 32c -set _NET_CURRENT_DESKTOP 4294967295 && goes_on
}
work_area_overflow() {
    xprop -root -f _NET_WORKAREA 32c -set _NET_WORKAREA 2147483600,0,2147483647,768 &&
        xprop -root -f _NET_CURRENT_DESKTOP 32c -set _NET_CURRENT_DESKTOP 0 && goes_on
}
ends() {
    kill -TERM "$app"
    ends_within 3 "$app" || { why="still running 3 s after SIGTERM"; return 1; }
    why="status $status: $(head -c 600 "$work/out")"
    [ "$status" -eq 0 ]
}

check "a root configure event of 16383 x 16383 from another client" forged_size
check "a storm of 10,000 root configure events from another client" forged_storm
check "_NET_CURRENT_DESKTOP 0xFFFFFFFF" desktop_index
check "_NET_WORKAREA with x + width past INT_MAX" work_area_overflow
check "SIGTERM then ends it cleanly" ends
finish
