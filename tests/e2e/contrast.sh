#!/usr/bin/env bash
# The desktop's contrast preference, followed by the program on a bare X server:
#   portal    a session bus of the test's own. With no portal running, though the bus could
#             start one, the program starts none and keeps its normal look. Beside a stand-in
#             portal answering contrast 1 it opens in the high-contrast look, follows the
#             portal's SettingChanged to 0 back to the normal look, and to 1 again.
#   settings  no session bus; a settings daemon (xsettingsd) publishing GNOME's
#             Net/ThemeName "HighContrast" at start.
# The look is judged from screenshots of the help window, its whole text in view: its
# face colour, and the contrast ratio each colour of its text reaches against the text's
# grey (4.5 : 1 asked of every one in the high-contrast look).
# Usage: contrast.sh PROGRAM portal|settings
set -u
program=$1
mode=$2
here=$(dirname "$0")
screen_size=1280x1024
desktop=bare
source "$here/xserver.sh"
source "$here/screen.sh"
source "$here/checks.sh"
help_title="Instructions for Settings utility"
normal_face=D4D0C8
high_face=FFFFFF
text_grey=DDDDDD

# Starts the program and waits for its help window, which is made tall enough for its whole text.
start_program() {
    "$program" >"$work/program.log" 2>&1 &
    program_pid=$!
    pids+=($program_pid)
    wait_for 20 visible "$help_title" || fail "no help window: $(cat "$work/program.log")"
    help=$(visible "$help_title" | head -n1)
    xdotool windowsize "$help" 640 900
    sleep 1
}
stop_program() {
    stop "$program_pid"
    forget "$program_pid"
}
# Shoots the screen into $work/$1.ppm.
shoot_as() { shoot "$work/$1.ppm"; }
# The help window of screenshot $1 shows face colour $2: a fair share of its pixels.
face_is() {
    local X Y W H share
    eval "$(geometry "$help")"
    read -r share _ <<<"$(pixels content "$work/$1.ppm" "$X" "$Y" "$W" "$H" "$2")"
    why="$share of the help window is $2"
    awk -v s="$share" 'BEGIN {exit !(s >= 0.05)}'
}
# Every colour of the help text in screenshot $1 reaches 4.5 : 1 against its grey; yellow,
# red, blue and the body's dark text are all found.
text_readable() {
    local X Y W H ratios
    eval "$(geometry "$help")"
    ratios=$(pixels contrast "$work/$1.ppm" "$X" "$Y" "$W" "$H" "$text_grey" | tr '\n' ' ')
    why="strongest ratios: $ratios"
    awk -v r="$ratios" 'BEGIN {
        n = split(r, a, " "); found = 0
        for (i = 1; i < n; i += 2) { if (a[i + 1] < 4.5) exit 1; found++ }
        exit !(found == 4)
    }'
}
# The yellow words of screenshot $1 are as faint as the normal look has them.
yellow_faint() {
    local X Y W H ratio
    eval "$(geometry "$help")"
    ratio=$(pixels contrast "$work/$1.ppm" "$X" "$Y" "$W" "$H" "$text_grey" | awk '$1 == "yellow" {print $2}')
    why="yellow at ${ratio:-none} : 1"
    [ -n "$ratio" ] && awk -v r="$ratio" 'BEGIN {exit !(r < 2)}'
}
# Waits a few seconds for the help window to show face colour $1, then shoots it as $2.
wait_for_face() {
    local end=$((SECONDS + 5))
    while shoot_as "$2" && ! face_is "$2" "$1"; do
        [ $SECONDS -lt $end ] || return 1
        sleep 0.2
    done
}

case "$mode" in
    portal)
        # A bus that would start the portal for any call that lets it: the service only leaves a mark.
        mkdir -p "$work/services"
        printf '[D-BUS Service]\nName=org.freedesktop.portal.Desktop\nExec=/bin/sh -c "touch %s/activated; sleep 30"\n' \
            "$work" >"$work/services/org.freedesktop.portal.Desktop.service"
        cat >"$work/bus.conf" <<CONF
<busconfig>
  <type>session</type>
  <listen>unix:dir=$work</listen>
  <servicedir>$work/services</servicedir>
  <policy context="default"><allow send_destination="*" eavesdrop="true"/><allow eavesdrop="true"/><allow own="*"/></policy>
</busconfig>
CONF
        dbus-daemon --config-file="$work/bus.conf" --fork --print-address=1 --print-pid=1 >"$work/bus" || fail "no session bus"
        pids+=("$(sed -n 2p "$work/bus")")
        export DBUS_SESSION_BUS_ADDRESS=$(sed -n 1p "$work/bus")

        start_program
        shoot_as alone
        check "with no portal running the look is the normal one" face_is alone "$normal_face"
        check "with no portal running the yellow words are as faint as ever" yellow_faint alone
        check "no portal is started for the program" test ! -e "$work/activated"
        stop_program

        /usr/bin/python3 "$here/stand_in_portal.py" 1 >"$work/portal.log" 2>&1 &
        portal_pid=$!
        pids+=($portal_pid)
        wait_for 10 grep -q ready "$work/portal.log" || fail "the stand-in portal did not start: $(cat "$work/portal.log")"
        start_program
        check "with the portal's contrast 1 the program opens in the high-contrast look" wait_for_face "$high_face" high
        check "every colour of the help text is readable in the high-contrast look" text_readable high
        kill -USR1 "$portal_pid"
        check "the portal's change to 0 brings the normal look back" wait_for_face "$normal_face" back
        check "the yellow words are the normal look's again" yellow_faint back
        kill -USR1 "$portal_pid"
        check "the portal's change to 1 brings the high-contrast look again" wait_for_face "$high_face" again
        check "every colour of the help text is readable again" text_readable again
        ;;
    settings)
        unset DBUS_SESSION_BUS_ADDRESS
        printf 'Net/ThemeName "HighContrast"\nNet/CursorBlink 0\n' >"$work/xsettingsd.conf"
        xsettingsd -c "$work/xsettingsd.conf" >"$work/xsettingsd.log" 2>&1 &
        daemon=$!
        pids+=($daemon)
        wait_for 10 grep -q "Took ownership" "$work/xsettingsd.log" || fail "xsettingsd did not start: $(cat "$work/xsettingsd.log")"
        start_program
        shoot_as high
        check "with the HighContrast theme published the program opens in the high-contrast look" face_is high "$high_face"
        check "every colour of the help text is readable in the high-contrast look" text_readable high
        # Followed live: the daemon publishes another theme, and the normal look comes back.
        printf 'Net/ThemeName "Adwaita"\nNet/CursorBlink 0\n' >"$work/xsettingsd.conf"
        kill -HUP "$daemon"
        check "the daemon's change to another theme brings the normal look back" wait_for_face "$normal_face" back
        check "the yellow words are the normal look's again" yellow_faint back
        ;;
    *) fail "unknown way (portal or settings)" ;;
esac
finish
