#!/usr/bin/env bash
# The program shares with the rest of the desktop as desktop programs do.
# Copying: text copied in the program reaches other programs, read back with
# xclip as they paste it: the help window's text selected with Ctrl+A and
# copied with Ctrl+C; a row of the tour popup's text box selected with the
# mouse (the primary selection), copied with Ctrl+C, then all of it with Ctrl+A
# and Ctrl+Insert, in UTF-8 and in Latin-1.
# Keyboard layouts: with a first layout that has no Latin letters (setxkbmap
# -layout ru,us, Russian active), the keys marked S and O with Alt open the
# Settings and Options menus, as they do in desktop toolkits.
# Under xfwm4, Xfce's clipboard manager (xfsettingsd) runs too: the text copied
# in the program stays on the clipboard after it ends, and so does the next copy.
# Usage: desktop_services.sh PROGRAM DESKTOP (bare, or a desktop xserver.sh starts)
set -u
program=$1
mode=$2
here=$(dirname "$0")
source "$here/xserver.sh"
source "$here/screen.sh"
source "$here/checks.sh"

help_title="Instructions for Settings utility"
face=D4D0C8
help_start=$'Dravex MDQ-20 Settings Program\n\nThis program will help you configure the option jumpers'
led_text="These jumpers select one channel to display on the LEDs nearby. An LED will light when the selected channel is within ±0.5V of the indicated voltage. This feature is not intended for calibration."

# What another program pastes from selection $1 (clipboard or primary), in target $2 if given.
paste() { timeout 5 xclip -o -selection "$1" ${2:+-t "$2"} 2>/dev/null; }
# Selection $1 holds exactly $2 (as target $3 if given).
holds() {
    local got
    got=$(paste "$1" "${3:-}")
    why="it holds \"${got:0:200}\""
    [ "$got" = "$2" ]
}
# Selection $1 starts with text $2.
starts_with() {
    local got
    got=$(paste "$1")
    why="it holds \"${got:0:200}\""
    [[ "$got" == "$2"* ]]
}
# Selection $1 holds a part of text $2, at least five characters long.
holds_part_of() {
    local got
    got=$(paste "$1")
    why="it holds \"${got:0:200}\""
    [ ${#got} -ge 5 ] && [[ "$2" == *"$got"* ]]
}
# The clipboard's TARGETS list names each target after it.
lists_targets() {
    local targets t
    targets=$(paste clipboard TARGETS)
    why="TARGETS: $(echo $targets)"
    for t in "$@"; do grep -qx "$t" <<<"$targets" || return 1; done
}
# The clipboard's STRING is the Latin-1 form of $1.
holds_latin1() {
    local got
    got=$(paste clipboard STRING | iconv -f ISO-8859-1 -t UTF-8)
    why="STRING holds \"${got:0:200}\""
    [ "$got" = "$1" ]
}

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

# Another program copies text $1; xclip serves it until someone else takes the clipboard.
set_clipboard() {
    printf '%s' "$1" | xclip -quiet -i -selection clipboard >/dev/null 2>&1 &
    pids+=($!)
    wait_for 5 holds clipboard "$1" || fail "xclip could not set the clipboard"
}

set_clipboard "old text"
xdotool mousemove 40 500
"$program" >"$work/out" 2>&1 &
program_pid=$!
pids+=($program_pid)
wait_for 20 visible Setup || fail "no window titled Setup"
wait_for 10 visible "$help_title" || fail "the help window did not appear"
help=$(visible "$help_title" | head -n1)
sleep 0.5

# The help window's text, below its title row.
eval "$(geometry "$help")"
xdotool mousemove $((X + 150)) $((Y + 50)) click 1
xdotool key ctrl+a
check "Ctrl+A in the help text makes it the primary selection" wait_for 3 starts_with primary "$help_start"
check "before Ctrl+C the clipboard keeps another program's text" holds clipboard "old text"
xdotool key ctrl+c
check "Ctrl+C in the help text puts it on the clipboard" wait_for 3 starts_with clipboard "$help_start"
check "the clipboard offers UTF8_STRING, STRING, TEXT and TARGETS" lists_targets UTF8_STRING STRING TEXT TARGETS

# Start, at the bottom of the help window, opens the tour's LED Display popup.
# The window manager may have moved the window since: its place is read again.
eval "$(geometry "$help")"
xdotool mousemove $((X + W / 2)) $((Y + H - 20)) click 1
wait_for 5 visible "LED Display" ||
    fail "Start at $((X + W / 2)),$((Y + H - 20)) opened no LED Display popup (the program $(kill -0 "$program_pid" 2>/dev/null && echo runs || echo ended): $(tail -c 300 "$work/out"))"
popup=$(visible "LED Display" | head -n1)
sleep 0.5
eval "$(geometry "$popup")"
# The text box lies above the buttons (44 pixels from the bottom) and the status bar:
# its last row of text is the last one found above them.
shoot "$work/popup.ppm"
rows=($(pixels spans "$work/popup.ppm" $((X + 10)) $((Y + H - 110)) $((W - 40)) 58 rows))
[ ${#rows[@]} -gt 0 ] || fail "no text found in the popup's text box"
row=${rows[-1]}
xdotool mousemove $((X + 9)) "$row" mousedown 1 sleep 0.2 mousemove $((X + W / 2)) "$row" sleep 0.2 \
    mousemove $((X + W - 30)) "$row" sleep 0.2 mouseup 1
check "a row selected with the mouse in the popup's text box becomes the primary selection" \
    wait_for 3 holds_part_of primary "$led_text"
selected=$(paste primary)
xdotool key ctrl+c
check "Ctrl+C copies that row to the clipboard" wait_for 3 holds clipboard "$selected"
xdotool key ctrl+a ctrl+Insert
check "Ctrl+A and Ctrl+Insert copy the whole text box, ± as UTF-8" wait_for 3 holds clipboard "$led_text"
check "the clipboard's STRING is the text in Latin-1" holds_latin1 "$led_text"
check "the primary selection holds the whole text box too" holds primary "$led_text"
# Another program copies; Backspace and Delete on the whole selected text leave it whole.
set_clipboard "other text"
xdotool key BackSpace Delete ctrl+a ctrl+c
check "the text box stays read-only: Backspace and Delete remove nothing" wait_for 3 holds clipboard "$led_text"

# === Access keys with a Russian layout first ===

# A click on the main window's blank part makes it active.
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

# === Xfce's clipboard manager ===

# The owner of selection $1 is some window: a question other programs ask the X server.
owned() {
    python3 -c 'import ctypes, sys
x = ctypes.cdll.LoadLibrary("libX11.so.6")
x.XOpenDisplay.restype = ctypes.c_void_p
x.XInternAtom.restype = ctypes.c_ulong
x.XGetSelectionOwner.restype = ctypes.c_ulong
d = ctypes.c_void_p(x.XOpenDisplay(None))
sys.exit(0 if x.XGetSelectionOwner(d, ctypes.c_ulong(x.XInternAtom(d, sys.argv[1].encode(), 0))) else 1)' "$1"
}
# Copies in the running program with Ctrl+A and Ctrl+C after a click at $1,$2,
# ends it as a person does (File > Exit, once the main window is active) and waits for it to end.
copy_then_exit() {
    xdotool mousemove "$1" "$2" click 1
    xdotool key ctrl+a ctrl+c
    sleep 0.5
    xdotool mousemove 40 500 click 1
    sleep 0.3
    xdotool key alt+f Return
    wait_for 10 eval "! kill -0 $program_pid"
}
if [ "$mode" = xfwm4 ]; then
    setxkbmap -layout us
    HOME="$work/home" NO_AT_BRIDGE=1 setsid dbus-run-session -- xfsettingsd --disable-wm-check >"$work/xfsettingsd.log" 2>&1 &
    pids+=(-$!)
    wait_for 20 owned CLIPBOARD_MANAGER || fail "xfsettingsd runs no clipboard manager: $(tail -n 3 "$work/xfsettingsd.log")"
    eval "$(geometry "$popup")"
    copy_then_exit $((X + W / 2)) "$row"
    check "with Xfce's clipboard manager, the text box's text stays on the clipboard after the program ends" \
        wait_for 3 holds clipboard "$led_text"
    "$program" >"$work/out" 2>&1 &
    program_pid=$!
    pids+=($program_pid)
    wait_for 20 visible "$help_title" || fail "the help window did not appear the second time"
    help=$(visible "$help_title" | head -n1)
    sleep 0.5
    eval "$(geometry "$help")"
    copy_then_exit $((X + 150)) $((Y + 50))
    check "the manager goes on keeping copies: the help text copied at the next run stays after it" \
        wait_for 3 starts_with clipboard "$help_start"
fi

finish
