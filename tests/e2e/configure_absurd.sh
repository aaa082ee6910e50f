#!/usr/bin/env bash
# A configure event of 65535 × 65535 sent to the main window by another client:
# the program neither ends nor takes memory for a buffer of that size, and the
# next configure event of its real size brings its picture back.
# Usage: configure_absurd.sh PROGRAM SEND_CONFIGURE
set -u
program=$1
send_configure=$2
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
peak_mb() { awk '/^VmHWM:/ {print int($2 / 1024)}' "/proc/$app/status"; }
before=$(peak_mb)

survives() {
    "$send_configure" "$main" 0 0 65535 65535 || { why="the event could not be sent"; return 1; }
    sleep 2
    kill -0 "$app" 2>/dev/null || { why="the program ended: $(head -c 300 "$work/out")"; return 1; }
    local after
    after=$(peak_mb)
    why="peak memory grew from $before MB to $after MB"
    [ "$after" -lt $((before + 100)) ]
}
repaints() {
    local X Y W H
    eval "$(geometry "$main")"
    "$send_configure" "$main" "$X" "$Y" "$W" "$H" || { why="the event could not be sent"; return 1; }
    wait_for 10 shows_card || { why="the card did not come back ($(pixels green "$work/shot.ppm") green)"; return 1; }
}
ends() {
    kill -TERM "$app"
    ends_within 3 "$app" || { why="still running 3 s after SIGTERM"; return 1; }
    why="status $status: $(head -c 300 "$work/out")"
    [ "$status" -eq 0 ]
}

check "a configure event of 65535 x 65535: the program goes on without a buffer of that size" survives
check "a configure event of the real size brings the picture back" repaints
check "SIGTERM then ends it cleanly" ends
finish
