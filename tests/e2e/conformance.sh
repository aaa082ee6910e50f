#!/usr/bin/env bash
# Uses the real program on a real desktop as a person would, with the pointer and
# keys of a real X client (xdotool), and checks what that person sees: windows,
# their pixels, stacking and focus, and the properties desktops read from them.
# Usage: conformance.sh PROGRAM DESKTOP (bare, or a desktop xserver.sh starts)
set -u
program=$1
mode=$2
here=$(dirname "$0")
source "$here/xserver.sh"
source "$here/screen.sh"
source "$here/checks.sh"

help_title="Instructions for Settings utility"
support_title="Technical Support"
popup_titles=("LED Display" "Offset Calibration" "Gain Calibration" "Power Connector")
# Colours of the program's classic palette: button face (also menus and popups), window
# (lists, text boxes), highlight (the selected item of a list).
face=D4D0C8
window_colour=FFFFFF
highlight=0A246A
# The desktop entry's name, which desktops match with WM_CLASS to show the windows under the entry's icon.
desktop_entry=$(basename "$here"/../../desktop/*.desktop .desktop)

read -r screen_w screen_h <<<"$(xwininfo -root | awk '/Width:/ {w = $NF} /Height:/ {h = $NF} END {print w, h}')"
# A blank spot of the main window, below the board and away from every ring and popup.
park() { xdotool mousemove 40 $((screen_h - 40)); }
# Whether windows have frames: whether a window manager runs.
frames() { [ "$mode" != bare ]; }
# A check of what a window manager does: skipped on the bare server.
wm_check() {
    if frames; then check "$@"; else skip "$1" "no window manager"; fi
}
# A check of a window manager's own key (Alt+F4): a Wayland compositor takes
# no keys that xdotool sends through Xwayland.
wm_key_check() {
    if wayland; then skip "$1" "the compositor takes no synthetic keys through Xwayland"; else wm_check "$@"; fi
}

start_program() {
    park
    "$program" >"$work/out" 2>&1 &
    app=$!
    pids+=("$app")
    wait_for 20 visible Setup || fail "no window titled Setup"
    main=$(visible Setup | head -n1)
    wait_for 10 visible "$help_title" || fail "the help window did not appear"
    help=$(visible "$help_title" | head -n1)
    local X Y W H fl fr ft fb
    eval "$(geometry "$main")"
    read -r fl fr ft fb <<<"$(frame "$main")"
    client_x=$X
    client_y=$Y
    outer_w=$((W + fl + fr))
    outer_h=$((H + ft + fb))
    # The board image centres itself on the outer size, below the menu bar.
    image_x=$((client_x + (outer_w - 600) / 2))
    image_y=$((client_y + 20 + (outer_h - 352) / 2))
    shift_x=$(((outer_w - 600) / 2 - 83))
    shift_y=$(((outer_h - 352) / 2 - 141))
}
stop_program() {
    stop "$app"
    forget "$app"
}
# Clicks the button centred at the bottom of window $1: the help window's Start or the
# support window's Close, whose rectangles both cross the row 20 pixels above the bottom edge.
click_bottom_button() {
    local X Y W H
    eval "$(geometry "$1")"
    xdotool mousemove $((X + W / 2)) $((Y + H - 20)) click 1
}
# Closes the help window by a click on Start (the tour then opens the LED Display
# popup), so that it covers no ring.
dismiss_help() {
    click_bottom_button "$help"
    wait_for 5 visible "LED Display"
    park
}
# Points at a ring: $1 and $2 from the board image's top-left corner.
point_at() { xdotool mousemove $((image_x + $1)) $((image_y + $2)); }
closed() { ! visible "$1" >/dev/null; }

# --- Window properties, one check per window ----------------------------------

# Properties desktops read from window $1 titled $2: $3 its _NET_WM_WINDOW_TYPE,
# $4 "owned" for one owned by the main window. No window asks to be above other
# programs' windows (_NET_WM_STATE_ABOVE): stay-on-top keeps within the program.
window_properties() {
    local id=$1 title=$2 type=$3 owned=$4 problems=() value
    value=$(property "$id" _NET_WM_NAME)
    [ "$value" = "\"$title\"" ] || problems+=("_NET_WM_NAME is ${value:-unset}")
    value=$(property "$id" _NET_WM_WINDOW_TYPE)
    [ "${value%%,*}" = "_NET_WM_WINDOW_TYPE_$type" ] || problems+=("_NET_WM_WINDOW_TYPE is ${value:-unset}, not $type")
    value=$(property "$id" WM_CLASS)
    [[ "$value" == *"\"$desktop_entry\""* ]] || problems+=("WM_CLASS is ${value:-unset}, without $desktop_entry")
    value=$(property "$id" _NET_WM_PID)
    [ "$value" = "$app" ] || problems+=("_NET_WM_PID is ${value:-unset}, not $app")
    xprop -id "$id" _NET_WM_ICON | grep -q "Icon (48 x 48)" || problems+=("no 48 x 48 _NET_WM_ICON")
    xprop -id "$id" WM_PROTOCOLS | grep -q WM_DELETE_WINDOW || problems+=("no WM_DELETE_WINDOW in WM_PROTOCOLS")
    if [ "$owned" = owned ]; then
        value=$(window_property "$id" WM_TRANSIENT_FOR)
        [ "$value" = "$main" ] || problems+=("WM_TRANSIENT_FOR is ${value:-unset}, not the main window $main")
    fi
    value=$(property "$id" _NET_WM_STATE)
    [[ "$value" != *_NET_WM_STATE_ABOVE* ]] || problems+=("_NET_WM_STATE_ABOVE: above other programs' windows")
    why=$(printf '%s; ' "${problems[@]}")
    why=${why%; }
    [ ${#problems[@]} -eq 0 ]
}

# --- What a window shows --------------------------------------------------------

# Window $1 shows its content on colour $2 half a second after it opened, the pointer kept still.
content_after_half_second() {
    sleep 0.5
    shoot "$work/shot.ppm"
    shows_content "$work/shot.ppm" "$1" "$2"
}
# Window $1 stays still for 0.6 s: nothing in it blinks (a caret in a read-only text box would).
stays_still() {
    local X Y W H changed i
    eval "$(geometry "$1")"
    shoot "$work/still0.ppm"
    for i in 1 2; do
        sleep 0.3
        shoot "$work/still$i.ppm"
        changed=$(pixels changed "$work/still0.ppm" "$work/still$i.ppm" "$X" "$Y" "$W" "$H")
        [ "$changed" -eq 0 ] || { why="$changed pixels changed within $((i * 300)) ms"; return 1; }
    done
}
is_active() {
    local active
    active=$(active_window)
    why="the active window is ${active:-none}, not $1"
    [ "$active" = "$1" ]
}
# Window $1 lies above each of the windows after it.
lies_above() {
    local id=$1 other
    shift
    viewable "$id" || { why="it is not on the screen"; return 1; }
    for other in "$@"; do
        above "$id" "$other" || { why="window $other ($(xdotool getwindowname "$other")) is above it"; return 1; }
    done
}
# The program's viewable managed windows, known by their titles.
program_windows() {
    local title
    for title in Setup "$help_title" "$support_title" "${popup_titles[@]}"; do visible "$title"; done
}

# --- Start-up, the help window, the tour's popup and its selector ---------------

fills_work_area() {
    local area
    area=$(property root _NET_WORKAREA | tr -d ',' | awk '{print $3 "x" $4}')
    [ -n "$area" ] || area="${screen_w}x$screen_h"
    why="outer size ${outer_w}x$outer_h, work area $area"
    [ "${outer_w}x$outer_h" = "$area" ]
}
maximized() {
    local state
    state=$(property "$main" _NET_WM_STATE)
    why="_NET_WM_STATE is ${state:-empty}"
    [[ "$state" == *_NET_WM_STATE_MAXIMIZED_VERT* && "$state" == *_NET_WM_STATE_MAXIMIZED_HORZ* ]]
}
# The outer rectangle of window $1, frame included, as X Y W H.
outer() {
    local X Y W H l r t b
    eval "$(geometry "$1")"
    read -r l r t b <<<"$(frame "$1")"
    echo "$((X - l)) $((Y - t)) $((W + l + r)) $((H + t + b))"
}
# The help window's centre lies within 2 pixels of the main window's.
centred_on_main() {
    local hx hy hw hh mx my mw mh dx dy
    read -r hx hy hw hh <<<"$(outer "$help")"
    read -r mx my mw mh <<<"$(outer "$main")"
    dx=$((2 * hx + hw - 2 * mx - mw))
    dy=$((2 * hy + hh - 2 * my - mh))
    why="its centre lies $((dx / 2)),$((dy / 2)) pixels from the main window's"
    [ "${dx#-}" -le 4 ] && [ "${dy#-}" -le 4 ]
}
space_starts_tour() {
    xdotool key space
    wait_for 5 visible "LED Display" || { why="no LED Display popup"; return 1; }
    wait_for 5 closed "$help_title" || { why="the help window stayed"; return 1; }
}
min_size_is_built_size() {
    local X Y W H hints
    eval "$(geometry "$1")"
    hints=$(xprop -id "$1" WM_NORMAL_HINTS | sed -n 's/.*minimum size: \([0-9]*\) by \([0-9]*\).*/\1x\2/p')
    why="minimum size ${hints:-unset}, built ${W}x$H"
    [ "$hints" = "${W}x$H" ]
}
# Asks for a smaller popup $1, as a drag on its frame does, and restores its size after.
cannot_shrink() {
    local X Y W H built_w built_h
    eval "$(geometry "$1")"
    built_w=$W
    built_h=$H
    xdotool windowsize "$1" $((W / 2)) $((H / 2))
    sleep 0.5
    eval "$(geometry "$1")"
    why="${built_w}x$built_h became ${W}x$H"
    xdotool windowsize "$1" "$built_w" "$built_h"
    [ "$W" -ge "$built_w" ] && [ "$H" -ge "$built_h" ]
}
# Clicks the selector of the LED Display popup $1 open, on its arrow (its rectangle in
# the popup comes from the main window's description), keeps the pointer still and
# screenshots; sets list to the drop-down list's window.
open_selector() {
    local X Y W H before
    eval "$(geometry "$1")"
    before=$(override_windows)
    xdotool mousemove $((X + 8 + 225 - 9)) $((Y + 72 + 10)) click 1
    sleep 0.5
    shoot "$work/shot.ppm"
    list=$(override_windows | grep -vxF -e "${before:-none}" | head -n1)
}
list_shows_items() {
    [ -n "$list" ] || { why="no drop-down list opened"; return 1; }
    shows_content "$work/shot.ppm" "$list" "$window_colour" || return 1
    # The selected item's bar: no other window of the program shows that colour there.
    local X Y W H bar text
    eval "$(geometry "$list")"
    read -r bar text <<<"$(pixels content "$work/shot.ppm" "$X" "$Y" "$W" "$H" "$highlight")"
    why="of its ${W}x$H pixels $bar are the selected item's colour $highlight"
    awk -v b="$bar" 'BEGIN {exit !(b >= 0.03)}'
}
# Minimized: unmapped, or iconic and kept mapped by a compositing window manager (mutter).
iconic() { xprop -id "$1" WM_STATE 2>/dev/null | grep -q "window state: Iconic"; }
minimized() { hidden "$1" || iconic "$1"; }
shown() { viewable "$1" && ! iconic "$1"; }
hides_with_main() {
    xdotool windowminimize "$main"
    wait_for 5 minimized "$main" || { why="the main window did not minimize"; return 1; }
    wait_for 3 minimized "$1" || { why="it stayed on the screen"; return 1; }
}
returns_with_main() {
    xdotool windowactivate "$main"
    wait_for 5 shown "$main" || { why="the main window did not come back"; return 1; }
    wait_for 3 shown "$1" || { why="it did not come back"; return 1; }
}


# --- The rings and their popups ----------------------------------------------------

# Two rings of the "Offset Calibration" group on the board image, from the main
# window's description: the centre of the one just above the group's popup, and
# the rectangle of one far from it.
near_ring="230 282"
far_ring="497 268 37 33"
ring_changes() {
    local x y w h
    read -r x y w h <<<"$far_ring"
    shoot "$work/ring.ppm"
    pixels changed "$work/idle.ppm" "$work/ring.ppm" $((image_x + x)) $((image_y + y)) "$w" "$h"
}
# Lit: most of the ring's pixels differ from its idle look; unlit: it looks idle again.
group_lit() {
    local n
    n=$(ring_changes)
    why="$n of the far ring's pixels differ from its idle look"
    [ "$n" -gt 120 ]
}
group_unlit() { [ "$(ring_changes)" -le 12 ]; }
# Closes a popup left open by a failed check with its Done button.
close_popup() {
    local id X Y W H
    id=$(visible "$1" | head -n1)
    [ -n "$id" ] || return 0
    eval "$(geometry "$id")"
    xdotool mousemove $((X + W - 35)) $((Y + H - 32)) click 1
    wait_for 3 closed "$1"
    park
}
# Hovers the Offset Calibration ring next to its popup; sets popup.
hover_offset() {
    park
    close_popup "Offset Calibration"
    point_at $near_ring
    wait_for 5 visible "Offset Calibration" || { why="hovering the ring opened no popup"; return 1; }
    popup=$(visible "Offset Calibration" | head -n1)
}
# Leaves the popup for the blank main window and sees it close and its group go dark.
leave_closes() {
    park
    wait_for 3 closed "Offset Calibration" || { why="the popup stayed open"; close_popup "Offset Calibration"; return 1; }
    wait_for 2 group_unlit || { why="the group stayed lit"; return 1; }
}
# The popup titled $1 opens with its frame's corner at $2,$3; sets popup.
opens_at() {
    popup=""
    wait_for 5 visible "$1" || { why="no popup opened"; return 1; }
    popup=$(visible "$1" | head -n1)
    local X Y W H pl pr pt pb
    eval "$(geometry "$popup")"
    read -r pl pr pt pb <<<"$(frame "$popup")"
    local got_x=$((X - pl)) got_y=$((Y - pt))
    why="at $got_x,$got_y, expected $2,$3"
    [ $((got_x - $2)) -le 1 ] && [ $(($2 - got_x)) -le 1 ] && [ $((got_y - $3)) -le 1 ] && [ $(($3 - got_y)) -le 1 ]
}
# Moves from the ring into the popup (which pins it until the pointer leaves it),
# then out of it, across its title bar when it has one.
entered_then_left() {
    hover_offset || return 1
    local X Y W H pl pr pt pb
    eval "$(geometry "$popup")"
    read -r pl pr pt pb <<<"$(frame "$popup")"
    xdotool mousemove $((X + W / 2)) $((Y + H / 2))
    sleep 0.3
    if [ "$pt" -gt 0 ]; then
        xdotool mousemove $((X + W / 2)) $((Y - pt / 2))
        sleep 0.3
    fi
    leave_closes
}
# Moves from the ring straight onto the popup's title bar, just below the ring.
ring_to_frame() {
    hover_offset || return 1
    local X Y W H pl pr pt pb
    eval "$(geometry "$popup")"
    read -r pl pr pt pb <<<"$(frame "$popup")"
    xdotool mousemove $((X + W / 2)) $((Y - pt / 2))
    sleep 0.5
    visible "Offset Calibration" >/dev/null || { why="the popup closed"; return 1; }
    group_lit
}
click_pins() {
    park
    close_popup "Offset Calibration"
    point_at $near_ring
    xdotool click 1
    wait_for 5 visible "Offset Calibration" || { why="clicking the ring opened no popup"; return 1; }
    park
    sleep 0.5
    visible "Offset Calibration" >/dev/null || { why="the popup closed when the pointer left"; return 1; }
    visible "LED Display" >/dev/null || { why="opening it closed the LED Display popup"; return 1; }
}
# Closes window $1 as a person does through the window manager: activates it and presses Alt+F4.
wm_close() {
    xdotool windowactivate "$1"
    wait_for 3 is_active "$1"
    xdotool key alt+F4
}
wm_close_hides_popup() {
    local id
    id=$(visible "Offset Calibration" | head -n1)
    [ -n "$id" ] || { why="no pinned popup"; return 1; }
    wm_close "$id"
    wait_for 3 closed "Offset Calibration" || { why="the popup stayed open"; return 1; }
    wait_for 2 group_unlit || { why="the group stayed lit"; return 1; }
    kill -0 "$app" 2>/dev/null || { why="the program ended"; return 1; }
}

# --- Menus and the support window ----------------------------------------------------

# Finds the titles of the menu bar, the words of its dark pixels; sets titles to
# their middles and bar_y to the bar's middle row.
menu_bar_titles() {
    shoot "$work/bar.ppm"
    read -r -a titles <<<"$(pixels spans "$work/bar.ppm" "$client_x" $((client_y + 2)) 600 16 columns)"
    bar_y=$((client_y + 10))
    why="${#titles[@]} words"
    [ ${#titles[@]} -eq 4 ]
}

# Opens a menu by the action after it ("click X Y" or "key KEYS"), keeps the pointer
# still for half a second and screenshots; sets menu to the menu's window.
# The menu window an action mapped: an override-redirect window that was not there before it.
new_menu() {
    menu=$(override_windows | grep -vxF -e "${before:-none}" | head -n1)
    [ -n "$menu" ]
}
open_menu() {
    local before
    before=$(override_windows)
    if [ "$1" = click ]; then xdotool mousemove "$2" "$3" click 1; else xdotool key "$2"; fi
    # On a loaded machine the window may take a moment to be mapped; what it
    # shows is judged 0.5 s after it appears.
    wait_for 3 new_menu
    sleep 0.5
    shoot "$work/shot.ppm"
}
menu_shows_items() {
    [ -n "$menu" ] || { why="no menu window opened"; return 1; }
    shows_content "$work/shot.ppm" "$menu" "$face"
}
close_menu() {
    xdotool key Escape Escape
    wait_for 2 hidden "$menu"
}
space_closes() {
    xdotool key space
    wait_for 3 closed "$1" || { why="the window stayed open"; return 1; }
}

# --- How the program ends -----------------------------------------------------------

# The program ends within $1 seconds with status $2 (any status when $2 is "any").
program_ends() {
    ends_within "$1" "$app" || { why="still running after $1 s"; return 1; }
    why="status $status: $(head -c 300 "$work/out")"
    [ "$2" = any ] || [ "$status" -eq "$2" ]
}
# File > Exit from the keyboard, once the main window is active again.
exit_from_menu() {
    support=$(visible "$support_title" | head -n1)
    [ -z "$support" ] || click_bottom_button "$support"
    park
    xdotool click 1
    xdotool key alt+f Return
    program_ends 5 0
}
wm_close_ends() {
    start_program
    wm_close "$main"
    program_ends 5 0
}
signal_ends() {
    start_program
    kill -s "$1" "$app"
    program_ends 3 any
}

# === Start-up, the help window, the tour's popup and its selector ===

start_program
check "the main window fills the work area" fills_work_area
wm_check "the main window is maximized" maximized
check "main window properties" window_properties "$main" Setup NORMAL free
check "the help window shows its content within 0.5 s" content_after_half_second "$help" "$face"
check "help window properties" window_properties "$help" "$help_title" NORMAL owned
check "the help window is active when it opens" is_active "$help"
check "the help window lies above the main window" lies_above "$help" "$main"
if [[ "$mode" == metacity || "$mode" == mutter-* || "$mode" == kwin-* ]]; then
    # FIXME: here the help window is placed with a frame other than the one it
    # gets (KWin answers no _NET_REQUEST_FRAME_EXTENTS), and lies 11 to 13 pixels high.
    skip "the help window is centred on the main window" "placed with a frame other than the one it gets"
else
    check "the help window is centred on the main window" centred_on_main
fi
check "the help window shows no blinking caret" stays_still "$help"
check "Space in the help window presses Start: the tour opens the LED Display popup" space_starts_tour
visible "LED Display" >/dev/null || dismiss_help
led=$(visible "LED Display" | head -n1)
[ -n "$led" ] || fail "neither Space nor a click on Start opened the LED Display popup"
check "the tour's popup shows its content within 0.5 s" content_after_half_second "$led" "$face"
check "popup properties" window_properties "$led" "LED Display" UTILITY owned
check "the tour's popup is active" is_active "$led"
check "the popup shows no blinking caret" stays_still "$led"
check "the popup's minimum size is its built size" min_size_is_built_size "$led"
wm_check "the popup cannot be shrunk by its frame" cannot_shrink "$led"
open_selector "$led"
check "the selector's drop-down list shows its items within 0.5 s" list_shows_items
check "the selector's drop-down list lies above all the program's windows" lies_above "$list" $(program_windows)
xdotool key Escape
park
xdotool click 1
check "a click on the main window leaves the stay-on-top popup above it" lies_above "$led" "$main"
wm_check "minimizing the main window hides its popup" hides_with_main "$led"
wm_check "restoring the main window brings its popup back" returns_with_main "$led"
stop_program

# === The rings and their popups ===

start_program
dismiss_help
shoot "$work/idle.ppm"
# Title, ring centre on the board image, and the place of the group's panel in the main window, from its description.
for group in "Offset Calibration:${near_ring/ /:}:208:520" "Gain Calibration:257:205:496:520" "Power Connector:32:299:0:520"; do
    IFS=: read -r title cx cy px py <<<"$group"
    park
    point_at "$cx" "$cy"
    check "hovering opens the \"$title\" popup where its panel stood" opens_at "$title" $((px + shift_x)) $((py + shift_y))
    if [ -n "$popup" ]; then
        check "the \"$title\" popup shows its content within 0.5 s" content_after_half_second "$popup" "$face"
        park
        check "leaving the ring closes the \"$title\" popup" wait_for 5 closed "$title"
    fi
done
check "a popup pinned by entering closes when the pointer leaves it$(frames && echo " across its title bar")" entered_then_left
wm_check "the ring left across its popup's frame keeps its group lit" ring_to_frame
wm_check "leaving that popup's frame closes it and unlights the group" leave_closes
check "a click pins the popup: it stays when the pointer leaves" click_pins
wm_key_check "the window manager's close hides a pinned popup and unlights its group" wm_close_hides_popup
stop_program

# === Menus, the support window, File > Exit ===

start_program
dismiss_help
if check "the menu bar shows four titles: File, Settings, Options and Help" menu_bar_titles; then
    for entry in "Settings:click ${titles[1]} $bar_y" "Options:click ${titles[2]} $bar_y" "Help:click ${titles[3]} $bar_y" "Settings:key alt+s"; do
        how=${entry#*:}
        open_menu $how
        check "the ${entry%%:*} menu opened by ${how%% *} shows its items within 0.5 s" menu_shows_items
        check "the ${entry%%:*} menu opened by ${how%% *} lies above all the program's windows" lies_above "$menu" $(program_windows)
        close_menu
    done
fi
park
xdotool key alt+h t
if check "Help > Technical Support opens the support window" wait_for 5 visible "$support_title"; then
    support=$(visible "$support_title" | head -n1)
    check "the support window shows its content within 0.5 s" content_after_half_second "$support" "$face"
    check "support window properties" window_properties "$support" "$support_title" NORMAL owned
    check "the support window is active when it opens" is_active "$support"
    check "the support window shows no blinking caret" stays_still "$support"
    check "Space in the support window presses Close" space_closes "$support_title"
fi
check "File > Exit ends the program with status 0" exit_from_menu

# === Other ways the program ends ===

wm_key_check "the window manager's close of the main window ends the program with status 0" wm_close_ends
for signal in TERM INT; do
    check "SIG$signal ends the running program within 3 s" signal_ends "$signal"
done

finish
