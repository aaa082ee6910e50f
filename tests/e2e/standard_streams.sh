#!/usr/bin/env bash
# Started with standard streams closed, as some launchers do, while libraries
# print on them (fontconfig's debugging output on stdout, its warning about an
# unknown element of its configuration on stderr): the window appears with the
# card on it, and one SIGTERM ends the program cleanly. A closed stream whose
# number the X connection took would carry that text into the X protocol.
# Standard output and error on a pipe whose reader is gone, with a line to
# say (accessibility forced on with no bus to join): the program goes on
# without its output, not killed by SIGPIPE.
# Usage: standard_streams.sh PROGRAM
set -u
program=$1
mode=bare
screen_size=1024x768
source "$(dirname "$0")/xserver.sh"
source "$(dirname "$0")/screen.sh"
source "$(dirname "$0")/checks.sh"

cat >"$work/fonts.conf" <<'CONF'
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <include>/etc/fonts/fonts.conf</include>
  <unknown-element-to-warn-about/>
</fontconfig>
CONF

# Starts the program with the redirections $1 (say "2>&-"), waits for its window
# and its card, then sends one SIGTERM.
runs_and_ends() {
    (
        export FONTCONFIG_FILE="$work/fonts.conf" FC_DEBUG=1
        eval "exec \"\$program\" $1"
    ) &
    app=$!
    pids+=("$app")
    wait_for 20 visible Setup || { why="no window titled Setup"; stop "$app"; forget "$app"; return 1; }
    wait_for 10 shows_card || { why="the card is not on the screen ($(pixels green "$work/shot.ppm") green)"; stop "$app"; forget "$app"; return 1; }
    kill -TERM "$app"
    ends_within 3 "$app" || { why="still running 3 s after SIGTERM"; return 1; }
    why="status $status"
    [ "$status" -eq 0 ]
}

check "with stdout closed" runs_and_ends '>&- 2>/dev/null'
check "with stderr closed" runs_and_ends '2>&- >/dev/null'
check "with stdin, stdout and stderr closed" runs_and_ends '<&- >&- 2>&-'
pipe_gone() {
    export MDQ20_ACCESSIBILITY=1 DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent/bus
    runs_and_ends '> >(exit 0) 2>&1'
    local result=$?
    unset MDQ20_ACCESSIBILITY DBUS_SESSION_BUS_ADDRESS
    return $result
}
check "with stdout and stderr on a pipe whose reader is gone" pipe_gone
finish
