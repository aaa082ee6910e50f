#!/usr/bin/env bash
# Without an X display the program says so in one line and exits with status 1.
set -u
program=$1
output=$(env -u DISPLAY -u WAYLAND_DISPLAY "$program" 2>&1)
status=$?
lines=$(printf '%s\n' "$output" | wc -l)
echo "status $status, output: $output"
[ "$status" -eq 1 ] || { echo "FAIL: expected status 1"; exit 1; }
[ "$lines" -eq 1 ] || { echo "FAIL: expected one line"; exit 1; }
case "$output" in
    *"cannot open the X display"*) echo "PASS" ;;
    *) echo "FAIL: unexpected message"; exit 1 ;;
esac
