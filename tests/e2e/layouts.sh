#!/usr/bin/env bash
# Access keys with a keyboard whose first layout has no Latin letters: with
# Russian active (setxkbmap -layout ru,us), the keys marked S and O with Alt
# open the Settings and Options menus, as they do in desktop toolkits.
# Usage: layouts.sh PROGRAM bare|openbox|xfwm4|metacity
set -u
program=$1
mode=$2
here=$(dirname "$0")
source "$here/xserver.sh"
source "$here/screen.sh"
source "$here/checks.sh"

help_title="Instructions for Settings utility"
face=D4D0C8

# Presses keys $1 (xdotool names) and sets menu to the drop-down menu that opened, if any.
open_menu() {
    local before
    before=$(override_windows)
    xdotool key "$1"
    sleep 0.5
    menu=$(override_windows | grep -vxF -e "${before:-none}" | head -n1)
}
# A menu opened and shows its items; sets menu_x to its left edge.
menu_shown() {
    [ -n "$menu" ] || { why="no menu opened"; return 1; }
    shoot "$work/menu.ppm"
    shows_content "$work/menu.ppm" "$menu" "$face" || return 1
    local X Y W H
    eval "$(geometry "$menu")"
    menu_x=$X
}
close_menu() {
    xdotool key Escape Escape
    wait_for 2 hidden "$menu"
}

xdotool mousemove 40 500
"$program" >"$work/out" 2>&1 &
pids+=($!)
wait_for 20 visible Setup || fail "no window titled Setup"
wait_for 10 visible "$help_title" || fail "the help window did not appear"
main=$(visible Setup | head -n1)
help=$(visible "$help_title" | head -n1)
# Start closes the help window; a click on the main window's blank part makes it active.
eval "$(geometry "$help")"
xdotool mousemove $((X + W / 2)) $((Y + H - 20)) click 1
wait_for 5 visible "LED Display" || fail "Start opened no LED Display popup"
xdotool mousemove 40 500 click 1
sleep 0.3

# The layouts change while the program runs; Russian is the active group.
setxkbmap -layout ru,us || fail "setxkbmap could not set the layouts"
# Cyrillic yeru and shcha lie on the keys of S and O.
open_menu alt+Cyrillic_yeru
check "with Russian active, Alt and the key of S open the Settings menu" menu_shown
settings_x=${menu_x:-}
close_menu
open_menu alt+Cyrillic_shcha
check "with Russian active, Alt and the key of O open the Options menu, right of Settings" \
    eval 'menu_shown && [ -n "$settings_x" ] && [ "$menu_x" -gt "$settings_x" ]'
close_menu
# Alt+S as xdotool types it, switching to the group that has an s for the key.
open_menu alt+s
check "Alt+S typed in the Latin group opens the Settings menu where it opened before" \
    eval 'menu_shown && [ "$menu_x" = "$settings_x" ]'
close_menu

finish
