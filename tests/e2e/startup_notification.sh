#!/usr/bin/env bash
# A start from the desktop entry with startup notification, as a launcher does
# it: the entry asks for it, the program is started with DESKTOP_STARTUP_ID,
# its main window carries the id in _NET_STARTUP_ID, and once that window is
# on the screen the program ends the launch with the "remove" message on the
# root, which a listener there reads as a launcher would.
# Usage: startup_notification.sh PROGRAM LISTENER DESKTOP_ENTRY
set -u
program=$1
listener=$2
entry=$3
mode=openbox
source "$(dirname "$0")/xserver.sh"
source "$(dirname "$0")/screen.sh"
source "$(dirname "$0")/checks.sh"

# An id as launchers make them, with a space and a quote that the message must escape.
id='mdq20-setup-1 at "host"_TIME4242'

check "the desktop entry asks for startup notification" grep -qx "StartupNotify=true" "$entry"
"$listener" 20 >"$work/messages" 2>&1 &
pids+=($!)
wait_for 5 grep -q listening "$work/messages" || fail "the listener did not start"
DESKTOP_STARTUP_ID=$id "$program" >"$work/out" 2>&1 &
pids+=($!)
wait_for 20 visible Setup || fail "no window titled Setup"
main=$(visible Setup | head -n1)
removed() { grep -q "^remove: " "$work/messages"; }
carries_id() {
    local value
    value=$(property "$main" _NET_STARTUP_ID)
    why="_NET_STARTUP_ID is ${value:-unset}"
    [ "$value" = "\"${id//\"/\\\"}\"" ]
}
ends_launch() {
    wait_for 10 removed || { why="no message: $(tail -n 3 "$work/messages")"; return 1; }
    why="the message is $(grep "^remove: " "$work/messages")"
    grep -qxF "remove: ID=\"${id//\"/\\\"}\"" "$work/messages"
}
check "the main window carries the startup id" carries_id
check "the program ends the launch with the remove message once its window is shown" ends_launch
finish
