#!/usr/bin/env bash
# A display that stops answering while the program runs (its server stopped):
# one SIGTERM or SIGINT, as a session manager sends, still ends the program
# within 3 seconds. Usage: display_frozen.sh PROGRAM
set -u
program=$1
mode=frozen
desktop=bare
screen_size=1024x768
source "$(dirname "$0")/xserver.sh"
source "$(dirname "$0")/screen.sh"
source "$(dirname "$0")/checks.sh"
xvfb=${pids[0]}

ends_on() {
    "$program" >"$work/out" 2>&1 &
    app=$!
    pids+=("$app")
    wait_for 20 visible Setup || { why="no window titled Setup"; return 1; }
    kill -STOP "$xvfb"
    kill -s "$1" "$app"
    ends_within 3 "$app"
    local ended=$?
    kill -CONT "$xvfb"
    why="still running 3 s after SIG$1"
    return $ended
}

for signal in TERM INT; do
    check "one SIG$signal ends the program while its display is stopped" ends_on "$signal"
done
finish
