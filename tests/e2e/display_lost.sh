#!/usr/bin/env bash
# When the X server goes away under it, the program says so in one line and ends with status 1.
set -u
program=$1
work=$(mktemp -d)
trap 'kill $xvfb $app 2>/dev/null; rm -rf "$work"' EXIT
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(head -n1 "$work/display")"
"$program" >"$work/out" 2>&1 &
app=$!
timeout 20 xdotool search --sync --name '^Setup$' >/dev/null || { echo "FAIL: no window"; exit 1; }
kill "$xvfb"
for _ in $(seq 50); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
kill -0 "$app" 2>/dev/null && { echo "FAIL: the program kept running without its display"; exit 1; }
wait "$app"
status=$?
echo "status $status: $(cat "$work/out")"
[ "$status" -eq 1 ] && grep -q "the X display went away" "$work/out" && [ "$(wc -l <"$work/out")" -eq 1 ] && echo PASS || { echo FAIL; exit 1; }
