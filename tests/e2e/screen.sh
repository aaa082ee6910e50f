# Sourced by the end-to-end scripts once DISPLAY is set: what a person sees of
# windows, read from the X server (xdotool, xprop, xwininfo) and from screenshots
# (ImageMagick's import, read by pixels.pl). Window ids are printed in decimal.
# $mode "bare" says that no window manager runs.
pixels() { perl "$(dirname "${BASH_SOURCE[0]}")/pixels.pl" "$@"; }

# xwininfo about window $1, never about a window picked with the pointer when $1 is empty.
window_info() { [ -n "$1" ] && xwininfo -id "$@" 2>/dev/null; }
# Viewable windows with exactly this title.
visible() { xdotool search --onlyvisible --name "^$1\$"; }
# Client position and size as X, Y, W and H; xwininfo's absolute position is right under a reparenting window manager.
geometry() {
    window_info "$1" | awk '/Absolute upper-left X/ {print "X=" $NF} /Absolute upper-left Y/ {print "Y=" $NF} /Width:/ {print "W=" $NF} /Height:/ {print "H=" $NF}'
}
viewable() { window_info "$1" | grep -q "Map State: IsViewable"; }
hidden() { ! viewable "$1"; }
# Frame: left right top bottom, zeros without a window manager.
frame() {
    local f
    f=$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= //p' | tr -d ',')
    echo "${f:-0 0 0 0}"
}
# The value of property $2 of window $1 (an id or "root") as xprop prints it after "= " or "# ".
property() {
    local target=(-id "$1")
    [ "$1" = root ] && target=(-root)
    xprop "${target[@]}" "$2" 2>/dev/null | sed -n 's/^[^=#]*[=#] //p'
}
# The window named by a window-valued property, in decimal; nothing when unset.
window_property() {
    local id
    id=$(property "$1" "$2" | awk '{print $1}' | tr -d ,)
    [ -n "$id" ] && echo $((id))
}

root=$(($(xwininfo -root | awk '/Window id:/ {print $4}')))
# The root window's children, top first: what covers what on the screen.
stacking() { xwininfo -root -children | awk '$1 ~ /^0x/ {print $1}' | while read -r w; do echo $((w)); done; }
# The child of the root window that holds window $1: its frame under a reparenting window manager.
root_child() {
    local id=$1 parent
    while parent=$(window_info "$id" -tree | awk '/Parent window id:/ {print $4}') && [ -n "$parent" ] && [ $((parent)) -ne "$root" ]; do
        id=$((parent))
    done
    echo "$id"
}
# Whether window $1 lies above window $2 on the screen.
above() {
    local a b
    a=$(root_child "$1")
    b=$(root_child "$2")
    stacking | awk -v a="$a" -v b="$b" 'BEGIN {r = 2} $1 == a {r = 0; exit} $1 == b {r = 1; exit} END {exit r}'
}
# Viewable override-redirect windows (menus, drop-down lists), top first.
override_windows() {
    stacking | while read -r w; do
        window_info "$w" | awk '/IsViewable/ {v = 1} /Override Redirect State: yes/ {o = 1} END {exit !(v && o)}' && echo "$w"
    done
}
# The window that has the keyboard: the window manager's active window, or the X
# input focus (the top-level window holding it) without one.
active_window() {
    if [ "$mode" = bare ]; then
        root_child "$(xdotool getwindowfocus)"
    else
        window_property root _NET_ACTIVE_WINDOW
    fi
}

# The whole screen as a binary PPM. Xwayland keeps no image of its root: in a
# Wayland session the screen is put together from the viewable top-level
# windows, bottom first.
shoot() {
    [ -n "${WAYLAND_DISPLAY:-}" ] || { import -window root -depth 8 "ppm:$1"; return; }
    local parts=() w X Y W H
    for w in $(stacking | tac); do
        viewable "$w" || continue
        eval "$(geometry "$w")"
        import -window "$w" -depth 8 "ppm:$work/part$w.ppm" 2>/dev/null &&
            parts+=("$work/part$w.ppm" -geometry "+$X+$Y" -composite)
    done
    read -r W H <<<"$(xwininfo -root | awk '/Width:/ {w = $NF} /Height:/ {h = $NF} END {print w, h}')"
    convert -size "${W}x$H" xc:black "${parts[@]}" -depth 8 "ppm:$1"
}
# Whether window $2 shows, in screenshot $1, content drawn on face colour $3 (RRGGBB):
# a fair share of that colour and some text, not a blank, black or single-coloured area.
# Sets why.
shows_content() {
    local X Y W H face text
    eval "$(geometry "$2")"
    read -r face text <<<"$(pixels content "$1" "$X" "$Y" "$W" "$H" "$3")"
    why="of its ${W}x$H pixels $face are face colour $3, $text text"
    awk -v f="$face" -v t="$text" 'BEGIN {exit !(f >= 0.1 && t >= 0.002)}'
}
# Whether the screen shows the card photograph: a fair share of its green. Leaves the
# screenshot in $work/shot.ppm.
shows_card() { shoot "$work/shot.ppm" && awk -v g="$(pixels green "$work/shot.ppm")" 'BEGIN {exit !(g >= 0.1)}'; }
