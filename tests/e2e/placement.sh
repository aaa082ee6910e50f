#!/usr/bin/env bash
# Where the program's windows go on a desktop, as a person sees it: the main
# window maximized over the work area, restored and maximized again from its
# title bar, never resized by its frame; Technical Support placed by the window
# manager; a screen shrunk with xrandr keeping the windows on it.
# Usage: placement.sh PROGRAM DESKTOP (bare, or a desktop xserver.sh starts)
set -u
program=$1
mode=$2
here=$(dirname "$0")
# Large enough to shrink: Xvfb's RandR offers sizes up to the one it started with.
screen_size=1920x1200
source "$here/xserver.sh"
source "$here/screen.sh"
source "$here/checks.sh"

help_title="Instructions for Settings utility"
support_title="Technical Support"
frames() { [ "$mode" != bare ]; }
wm_check() {
    if frames; then check "$@"; else skip "$1" "no window manager"; fi
}

# The work area as X Y W H: the window manager's, else the whole screen.
work_area() {
    local area
    area=$(property root _NET_WORKAREA | tr -d ',' | awk '{print $1, $2, $3, $4}')
    [ -n "$area" ] || area="0 0 $(xwininfo -root | awk '/Width:/ {w = $NF} /Height:/ {h = $NF} END {print w, h}')"
    echo "$area"
}
# The outer rectangle of window $1, frame included, as X Y W H.
outer() {
    local X Y W H fl fr ft fb
    eval "$(geometry "$1")"
    read -r fl fr ft fb <<<"$(frame "$1")"
    echo "$((X - fl)) $((Y - ft)) $((W + fl + fr)) $((H + ft + fb))"
}
covers_work_area() {
    local got want
    got=$(outer "$main")
    want=$(work_area)
    why="outer rectangle $got, work area $want"
    [ "$got" = "$want" ]
}
# Window $1 lies wholly on the screen, frame included.
on_screen() {
    local x y w h sw sh
    read -r x y w h <<<"$(outer "$1")"
    read -r sw sh <<<"$(xwininfo -root | awk '/Width:/ {w = $NF} /Height:/ {h = $NF} END {print w, h}')"
    why="outer rectangle $x $y $w $h on a ${sw}x$sh screen"
    [ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ $((x + w)) -le "$sw" ] && [ $((y + h)) -le "$sh" ]
}
# Window $1 (the main window when not given) is maximized.
state_has() { [[ "$(property "${1:-$main}" _NET_WM_STATE)" == *_NET_WM_STATE_MAXIMIZED_VERT* ]]; }
maximized() {
    why="_NET_WM_STATE is $(property "$main" _NET_WM_STATE)"
    state_has
}
restored() {
    why="_NET_WM_STATE is $(property "$main" _NET_WM_STATE)"
    ! state_has
}
# The main window shows the card's photograph, not a blank: a fair part of the
# board's 600 × 352 pixels are its green.
board_shown() {
    local share X Y W H green
    import -window "$main" -depth 8 "ppm:$work/main.ppm" 2>/dev/null || { why="its pixels cannot be read"; return 1; }
    share=$(pixels green "$work/main.ppm")
    eval "$(geometry "$main")"
    green=$(awk -v s="$share" -v n=$((W * H)) 'BEGIN {printf "%d", s * n}')
    why="$green pixels of board green"
    [ "$green" -ge $((600 * 352 / 4)) ]
}
# A double click on the title bar of window $1 (the main window when not given), as a person toggles maximizing.
title_double_click() {
    local id=${1:-$main} X Y W H fl fr ft fb
    eval "$(geometry "$id")"
    read -r fl fr ft fb <<<"$(frame "$id")"
    xdotool mousemove $((X + W / 4)) $((Y - ft / 2)) click --repeat 2 --delay 100 1
}
# Window $1 is not maximized; window $1's outer rectangle is $2.
unmaximized() { ! state_has "$1"; }
outer_is() { [ "$(outer "$1")" = "$2" ]; }
# The window manager lets the person maximize window $1.
offers_maximizing() { [[ "$(property "$1" _NET_WM_ALLOWED_ACTIONS)" == *_NET_WM_ACTION_MAXIMIZE_VERT* ]]; }
# Window $1, maximized and restored from its title bar, returns to its rectangle before.
maximize_restores() {
    local before
    before=$(outer "$1")
    title_double_click "$1"
    wait_for 5 state_has "$1" || { why="the double click did not maximize it"; return 1; }
    sleep 0.3
    title_double_click "$1"
    wait_for 5 unmaximized "$1" || { why="the second double click did not restore it"; return 1; }
    wait_for 3 outer_is "$1" "$before"
    why="outer rectangle $before became $(outer "$1")"
    outer_is "$1" "$before"
}
restore_then_maximize() {
    title_double_click
    wait_for 5 restored || { why="the double click did not restore it: $why"; return 1; }
    wait_for 3 covers_work_area || { why="restored, $why"; return 1; }
    on_screen "$main" || { why="restored, $why"; return 1; }
    sleep 0.3
    title_double_click
    wait_for 5 maximized || { why="the second double click did not maximize it: $why"; return 1; }
    wait_for 3 covers_work_area || { why="maximized again, $why"; return 1; }
    wait_for 3 board_shown || { why="maximized again, $why"; return 1; }
}
# Tries to resize the main window as the window manager lets a person: a drag of
# the frame's bottom right corner, or (openbox) Alt and the right button anywhere.
size_kept_after() {
    local before after x y w h
    before=$(outer "$main")
    read -r x y w h <<<"$before"
    if [ "$1" = alt-drag ]; then
        xdotool mousemove $((x + w - 300)) $((y + h - 300)) keydown alt mousedown 3
        sleep 0.2
        xdotool mousemove_relative -- 150 150
        sleep 0.2
        xdotool mousemove_relative -- -300 -300 mouseup 3 keyup alt
    else
        xdotool mousemove $((x + w - 1)) $((y + h - 1)) mousedown 1
        sleep 0.2
        xdotool mousemove_relative -- -150 -150
        sleep 0.2
        xdotool mousemove_relative -- -150 -150 mouseup 1
    fi
    sleep 0.5
    after=$(outer "$main")
    why="outer rectangle $before became $after"
    [ "$before" = "$after" ]
}
not_resized() {
    local how=$1
    size_kept_after "$how" || return 1
    # Openbox restores a maximized window that a drag begins to resize.
    if ! restored; then
        title_double_click
        wait_for 5 restored || { why="it did not restore: $why"; return 1; }
    fi
    sleep 0.3
    size_kept_after "$how" || { why="restored, $why"; return 1; }
    title_double_click
    wait_for 5 maximized || { why="it did not maximize again: $why"; return 1; }
}
# WM_NORMAL_HINTS of window $1 carry a user or program position ($2 yes) or neither ($2 no).
position_hints() {
    local hints
    hints=$(xprop -id "$1" WM_NORMAL_HINTS)
    why=$(echo "$hints" | grep -i "specified location" | tr -s '\t\n' '  ')
    why="WM_NORMAL_HINTS: ${why:-no position}"
    if [ "$2" = yes ]; then
        grep -q "program specified location" <<<"$hints"
    else
        ! grep -qi "specified location" <<<"$hints"
    fi
}
# Shrinks the screen to $1 (W×H) through RandR, as a display change does.
shrink_screen() {
    xrandr --newmode "$1" 0 "${1%x*}" 0 0 0 "${1#*x}" 0 0 0 2>/dev/null
    xrandr --addmode screen "$1" && xrandr --output screen --mode "$1"
}

xdotool mousemove 40 1100
"$program" >"$work/out" 2>&1 &
pids+=($!)
wait_for 20 visible Setup || fail "no window titled Setup"
main=$(visible Setup | head -n1)
wait_for 10 visible "$help_title" || fail "the help window did not appear"
help=$(visible "$help_title" | head -n1)
sleep 0.5
wm_check "the help window, maximized and restored, returns to its size and place" maximize_restores "$help"
# The help window, which the program centres on the board, goes to the bottom
# right, where a smaller screen leaves it off.
xdotool windowmove "$help" 1500 950
sleep 0.5

check "the main window covers the work area" wait_for 3 covers_work_area
wm_check "the main window is maximized" maximized
check "the main window shows the board" wait_for 5 board_shown
check "the help window, centred by the program, carries its position" position_hints "$help" yes
wm_check "a double click on the title restores the main window over the work area, another maximizes it" restore_then_maximize
wm_check "restoring and maximizing again works a second time" restore_then_maximize
if [ "$mode" = openbox ]; then
    check "Alt and a right-button drag resize the main window neither maximized nor restored" not_resized alt-drag
fi
wm_check "a drag of the frame's corner resizes the main window neither maximized nor restored" not_resized corner-drag

if wayland; then
    skip "a screen shrunk by RandR" "Xwayland's screen is the compositor's outputs, which xrandr does not change"
else
    shrink_screen 1280x800 || fail "xrandr cannot shrink the screen to 1280x800"
    check "on a screen shrunk to 1280x800 the main window covers the new work area" wait_for 5 covers_work_area
    check "on the shrunk screen the main window shows the board" wait_for 5 board_shown
    check "on the shrunk screen the help window is back on the screen" wait_for 5 on_screen "$help"
fi

# Start, at the bottom of the help window, closes it and opens the tour's first popup.
eval "$(geometry "$help")"
xdotool mousemove $((X + W / 2)) $((Y + H - 20)) click 1
wait_for 5 visible "LED Display"
# A click on the empty end of the menu bar activates the main window for its keys.
eval "$(geometry "$main")"
xdotool mousemove $((X + W - 40)) $((Y + 10)) click 1
sleep 0.3
xdotool key alt+h t
if check "Help > Technical Support opens the support window" wait_for 5 visible "$support_title"; then
    support=$(visible "$support_title" | head -n1)
    check "Technical Support carries no position: the window manager places it" position_hints "$support" no
    check "Technical Support opens on the screen" on_screen "$support"
fi
popup=$(visible "LED Display" | head -n1)
if ! frames; then
    skip "the LED Display popup, maximized and restored, returns to its size and place" "no window manager"
elif ! offers_maximizing "$popup"; then
    skip "the LED Display popup, maximized and restored, returns to its size and place" "$desktop offers no maximizing of it"
else
    check "the LED Display popup, maximized and restored, returns to its size and place" maximize_restores "$popup"
fi
finish
