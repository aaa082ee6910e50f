#!/usr/bin/env bash
# Drives the real program in a real X server as a person would, with the
# pointer and keys of a real X client (xdotool). Usage: desktop.sh PROGRAM bare|openbox
set -u
program=$1
mode=$2
source "$(dirname "$0")/xserver.sh"

"$program" >"$work/out" 2>&1 &
app=$!
pids+=($app)

visible() { xdotool search --onlyvisible --name "^$1\$"; }
# Client position and size; xwininfo's absolute position is right under a reparenting window manager.
geometry() {
    xwininfo -id "$1" | awk '/Absolute upper-left X/ {print "X=" $NF} /Absolute upper-left Y/ {print "Y=" $NF} /Width:/ {print "WIDTH=" $NF} /Height:/ {print "HEIGHT=" $NF}'
}
frame() { # left right top bottom, zeros without a window manager
    local f
    f=$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= //p' | tr -d ',')
    echo "${f:-0 0 0 0}"
}

wait_for 20 visible Setup || fail "no window titled Setup"
main=$(visible Setup | head -n1)
eval "$(geometry "$main")"
read -r fl fr ft fb <<<"$(frame "$main")"
outer_w=$((WIDTH + fl + fr))
outer_h=$((HEIGHT + ft + fb))
[ "$outer_w" -eq 1280 ] && [ "$outer_h" -eq 1024 ] || fail "main window is ${outer_w}x${outer_h}, not the work area 1280x1024"
client_x=$X
client_y=$Y
echo "main window: client ${WIDTH}x${HEIGHT} at $X,$Y, frame $fl $fr $ft $fb"
xprop -id "$main" _NET_WM_ICON | grep -q "Icon (48 x 48)" || fail "the main window carries no 48 x 48 icon"

# The help window opens by itself; Enter starts the tour at the LED Display.
wait_for 10 visible "Instructions for Settings utility" || fail "the help window did not appear"
help=$(visible "Instructions for Settings utility" | head -n1)
xdotool windowactivate --sync "$help" 2>/dev/null || xdotool windowfocus --sync "$help"
xdotool key Return
wait_for 5 visible "LED Display" || fail "Enter in the help window did not open the LED Display popup"
wait_for 5 sh -c "! xdotool search --onlyvisible --name '^Instructions for Settings utility\$' | grep -q ." || fail "the help window stayed"

# Circles: the board image centres itself on the outer size, below the menu bar.
image_x=$((client_x + (outer_w - 600) / 2))
image_y=$((client_y + 20 + (outer_h - 352) / 2))
shift_x=$(((outer_w - 600) / 2 - 83))
shift_y=$(((outer_h - 352) / 2 - 141))
away() { xdotool mousemove 5 $((client_y + 1000)); }

# Hovering each group opens its popup where its panel stood, shifted with the board image; leaving closes it.
for group in "Offset Calibration:230:282:208:520" "Gain Calibration:257:205:496:520" "Power Connector:32:299:0:520"; do
    IFS=: read -r title cx cy px py <<<"$group"
    away
    xdotool mousemove $((image_x + cx)) $((image_y + cy))
    wait_for 5 visible "$title" || fail "hovering did not open \"$title\""
    popup=$(visible "$title" | head -n1)
    eval "$(geometry "$popup")"
    read -r pl pr pt pb <<<"$(frame "$popup")"
    want_x=$((px + shift_x))
    want_y=$((py + shift_y))
    got_x=$((X - pl))
    got_y=$((Y - pt))
    [ $((got_x - want_x)) -le 1 ] && [ $((want_x - got_x)) -le 1 ] && [ $((got_y - want_y)) -le 1 ] && [ $((want_y - got_y)) -le 1 ] \
        || fail "\"$title\" popup at $got_x,$got_y, expected $want_x,$want_y"
    away
    wait_for 5 sh -c "! xdotool search --onlyvisible --name '^$title\$' | grep -q ." || fail "leaving did not close \"$title\""
done

# A click pins: the popup stays after the pointer leaves.
xdotool mousemove $((image_x + 230)) $((image_y + 282)) click 1
wait_for 5 visible "Offset Calibration" || fail "clicking did not open the popup"
away
sleep 0.5
visible "Offset Calibration" >/dev/null || fail "a clicked popup closed when the pointer left"
visible "LED Display" >/dev/null || fail "opening a popup closed another group's"

# Alt+S opens the Settings menu (one more window of the program shows), Esc twice closes it.
xdotool mousemove $((client_x + 1200)) $((client_y + 900)) click 1
count() { xdotool search --onlyvisible --name "" 2>/dev/null | wc -l; }
before=$(count)
xdotool key alt+s
wait_for 5 sh -c "[ \$(xdotool search --onlyvisible --name '' 2>/dev/null | wc -l) -gt $before ]" || fail "Alt+S opened no menu"
xdotool key Escape Escape

# File > Exit ends the program with status 0.
xdotool key alt+f Return
for _ in $(seq 50); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
kill -0 "$app" 2>/dev/null && fail "File > Exit did not end the program"
wait "$app"
status=$?
[ "$status" -eq 0 ] || fail "the program ended with status $status: $(cat "$work/out")"
echo "PASS ($mode)"
