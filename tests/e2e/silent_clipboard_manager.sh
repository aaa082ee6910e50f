#!/usr/bin/env bash
# Ended by SIGTERM while it owns the clipboard and a clipboard manager runs
# that never answers: the program gives up the hand-over and exits cleanly,
# with a normal exit's status, before the limit on ending after a signal.
# Usage: silent_clipboard_manager.sh PROGRAM SILENT_CLIPBOARD_MANAGER
set -u
program=$1
manager=$2
mode=bare
here=$(dirname "$0")
source "$here/xserver.sh"
source "$here/screen.sh"
source "$here/checks.sh"

help_title="Instructions for Settings utility"
"$manager" >"$work/manager.out" 2>&1 &
pids+=($!)
wait_for 10 grep -q ready "$work/manager.out" || fail "the silent clipboard manager did not start: $(cat "$work/manager.out")"
"$program" >"$work/out" 2>&1 &
app=$!
pids+=($app)
wait_for 20 visible "$help_title" || fail "the help window did not appear"
help=$(visible "$help_title" | head -n1)
eval "$(geometry "$help")"
xdotool mousemove $((X + 150)) $((Y + 50)) click 1
xdotool key ctrl+a ctrl+c
copied() { xclip -o -selection clipboard 2>/dev/null | grep -q 'Settings Program'; }
wait_for 5 copied || fail "the help text did not reach the clipboard"

ends() {
    kill -TERM "$app"
    ends_within 3 "$app" || { why="still running 3 s after SIGTERM"; return 1; }
    why="status $status: $(head -c 600 "$work/out")"
    [ "$status" -eq 0 ]
}
check "SIGTERM with a silent clipboard manager ends the program with status 0" ends
finish
