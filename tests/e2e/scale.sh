#!/usr/bin/env bash
# The program at a user-interface scale of 2 (or 1.5) on a bare X server, beside
# the same program at scale 1 on a screen of the logical size: each window opens
# at its logical size and place mapped (round(S·x)), the board shows its pixels
# enlarged exactly (at 1.5 each screen pixel the average of the pixels under it),
# and text is drawn at the screen's resolution rather than enlarged.
# Usage: scale.sh PROGRAM resources|variable|settings|fractional|live
#   resources  3840x2160 with Xft.dpi 192 in the X resource database, beside 1920x1080
#   variable   1920x1080 with MDQ20_SCALE=2, beside 960x540
#   settings   3840x2160 with a settings daemon (xsettingsd) publishing Gdk/WindowScalingFactor 2,
#              beside 1920x1080
#   fractional 2880x1620 with Xft.dpi 144 (scale 1.5), beside 1920x1080
#   live       3840x2160, the scale changed while the program runs, beside 1920x1080: the daemon
#              publishes GNOME's 200 %, then GNOME's 100 % (the help window as at scale 1), then
#              Plasma's 150 % (its size at 1.5), then ends, and Xft.dpi becomes 192 (scale 2)
set -u
program=$1
mode=$2
here=$(dirname "$0")
source "$here/processes.sh"
source "$here/checks.sh"
fail() { echo "FAIL ($mode): $*"; exit 1; }
pixels() { perl "$here/pixels.pl" "$@"; }

# The scale in quarters.
quarters=8
case "$mode" in
    resources | settings | live) logical_size=1920x1080 scaled_size=3840x2160 ;;
    variable) logical_size=960x540 scaled_size=1920x1080 ;;
    fractional) logical_size=1920x1080 scaled_size=2880x1620 quarters=6 ;;
    *) fail "unknown way to scale (resources, variable, settings, fractional or live)" ;;
esac
factor=$(awk -v q=$quarters 'BEGIN {print q / 4}')
# The screen edge of logical edge $1 (not negative) at scale $2 quarters (the scale's by default).
edge() { echo $(((${2:-$quarters} * $1 + 2) / 4)); }
help_title="Instructions for Settings utility"
popup_title="LED Display"

# Window $1 has client size $2 × $3.
sized() { local X Y W H; eval "$(geometry "$1")"; [ "$W" -eq "$2" ] && [ "$H" -eq "$3" ]; }

# The live changes, once the program shows help window $1 at scale 2 (GNOME's 200 %): each
# change is awaited by the help window's new size, and its geometry written to folder $2's
# windows as help1 (GNOME's 100 %) and help15 (Plasma's 150 %), with a screenshot at 1 in
# help1.ppm. Ends at scale 2 by Xft.dpi alone.
change_live() {
    local help=$1 out=$2 x y w h X Y W H
    # Beside folder $2 lies the run at scale 1 (this run's $work is its X server's own).
    read -r x y w h <<<"$(awk '$1 == "help" {print $2, $3, $4, $5}' "$(dirname "$out")/plain/windows")"
    publish "$out" "Gdk/WindowScalingFactor 1" "Xft/DPI $((96 * 1024))" "Gdk/UnscaledDPI $((96 * 1024))"
    wait_for 10 sized "$help" "$w" "$h" || fail "the help window did not come back to scale 1"
    sleep 0.5
    shoot "$out/help1.ppm"
    eval "$(geometry "$help")"
    echo "help1 $X $Y $W $H" >>"$out/windows"
    resource_dpi 144
    publish "$out" "Gdk/WindowScalingFactor 1" "Gdk/UnscaledDPI $((144 * 1024))"
    wait_for 10 sized "$help" "$(edge "$w" 6)" "$(edge "$h" 6)" || fail "the help window did not take scale 1.5"
    eval "$(geometry "$help")"
    echo "help15 $X $Y $W $H" >>"$out/windows"
    stop "$daemon"
    forget "$daemon"
    resource_dpi 192
    wait_for 10 sized "$help" "$(edge "$w")" "$(edge "$h")" || fail "the help window did not take scale 2 from Xft.dpi"
}

# Runs the program on a fresh bare server of size $1 at scale $2 (quarters), the way $mode
# asks for it, and writes to folder $3: help.ppm (the help window over the main
# window) and popup.ppm (the tour's first popup after Start), and the client
# geometry of each window as NAME X Y W H lines in windows.
run_program() (
    local size=$1 scale=$2 out=$3 X Y W H
    screen_size=$size
    desktop=bare
    source "$here/xserver.sh"
    source "$here/screen.sh"
    source "$here/xsettings.sh"
    local variables=(-u MDQ20_SCALE -u GDK_SCALE)
    if [ "$scale" -gt 4 ]; then
        case "$mode" in
            resources | fractional) xprop -root -f RESOURCE_MANAGER 8s -set RESOURCE_MANAGER "Xft.dpi:	$((24 * scale))" ;;
            variable) variables+=(MDQ20_SCALE="$((scale / 4))") ;;
            settings) publish "$out" "Gdk/WindowScalingFactor $((scale / 4))" ;;
            # GNOME at 200 %.
            live) publish "$out" "Gdk/WindowScalingFactor 2" "Xft/DPI $((192 * 1024))" "Gdk/UnscaledDPI $((96 * 1024))" ;;
        esac
    fi
    read -r width height <<<"${size/x/ }"
    # A blank spot of the main window, below the board and away from every ring and popup.
    xdotool mousemove "$(edge 20 "$scale")" $((height - $(edge 20 "$scale")))
    env "${variables[@]}" "$program" >"$out/log" 2>&1 &
    pids+=($!)
    wait_for 20 visible Setup || fail "no window titled Setup at ${size}"
    wait_for 10 visible "$help_title" || fail "no help window at ${size}"
    local main help popup
    main=$(visible Setup | head -n1)
    help=$(visible "$help_title" | head -n1)
    [ "$mode" = live ] && [ "$scale" -gt 4 ] && change_live "$help" "$out"
    sleep 0.5
    shoot "$out/help.ppm"
    for name in main help; do
        eval "$(geometry "${!name}")"
        echo "$name $X $Y $W $H" >>"$out/windows"
    done
    # Start, the help window's bottom button, opens the tour's first popup.
    eval "$(geometry "$help")"
    xdotool mousemove $((X + W / 2)) $((Y + H - $(edge 20 "$scale"))) click 1
    wait_for 5 visible "$popup_title" || fail "no $popup_title popup at ${size}"
    popup=$(visible "$popup_title" | head -n1)
    xdotool mousemove "$(edge 20 "$scale")" $((height - $(edge 20 "$scale")))
    sleep 0.5
    shoot "$out/popup.ppm"
    eval "$(geometry "$popup")"
    echo "popup $X $Y $W $H" >>"$out/windows"
)

mkdir -p "$work/plain" "$work/scaled"
run_program "$logical_size" 4 "$work/plain" || exit 1
run_program "$scaled_size" "$quarters" "$work/scaled" || exit 1
window() { awk -v n="$2" '$1 == n {print $2, $3, $4, $5}' "$work/$1/windows"; }

# Window $1 has the place and size it has at scale 1, mapped.
mapped() {
    local x y w h sx sy sw sh
    read -r x y w h <<<"$(window plain "$1")"
    read -r sx sy sw sh <<<"$(window scaled "$1")"
    why="at scale 1 ${w}x$h at $x,$y; at scale $factor ${sw}x$sh at $sx,$sy"
    [ -n "$w" ] && [ "$sx" -eq "$(edge "$x")" ] && [ "$sy" -eq "$(edge "$y")" ] && [ "$sw" -eq "$(edge "$w")" ] \
        && [ "$sh" -eq "$(edge "$h")" ]
}
# The board, the photograph with its rings and jumpers centred in the main window below the
# menu bar, shows each of its scale-1 pixels as a 2 × 2 block of the same colour (at 1.5,
# each screen pixel as the average of those under it), in screenshot $1 where window $2 lies over it.
board_enlarged_exactly() {
    local x y w h ox oy ow oh changed compared
    read -r x y w h <<<"$(window plain main)"
    read -r ox oy ow oh <<<"$(window plain "$2")"
    read -r changed compared <<<"$(pixels enlarged "$work/plain/$1" "$work/scaled/$1" "$factor" \
        $((x + (w - 600) / 2)) $((y + 20 + (h - 352) / 2)) 600 352 "$ox" "$oy" "$ow" "$oh")"
    why="$changed of $compared pixels differ"
    [ "$changed" -eq 0 ] && [ "$compared" -ge 20000 ]
}
# Text in window $2 of screenshot $1 is drawn at the screen's resolution: many 2 × 2 blocks
# that hold ink hold more than one colour, where enlarged text would hold one each.
crisp_text() {
    local x y w h mixed
    read -r x y w h <<<"$(window scaled "$2")"
    mixed=$(pixels blocks "$work/scaled/$1" 2 "$x" "$y" "$w" "$h")
    why="$mixed of the inked blocks hold more than one colour"
    awk -v m="$mixed" 'BEGIN {exit !(m >= 0.25)}'
}
# The help window's text is laid out at the scale: as many lines, the first and last as far
# apart as at scale 1 mapped, within a pixel or two of rounding.
text_at_scale() {
    local x y w h plain scaled
    read -r x y w h <<<"$(window plain help)"
    plain=$(pixels spans "$work/plain/help.ppm" "$x" "$y" "$w" $((h - 40)) rows)
    read -r x y w h <<<"$(window scaled help)"
    scaled=$(pixels spans "$work/scaled/help.ppm" "$x" "$y" "$w" $((h - $(edge 40))) rows)
    why="lines at scale 1: $plain; at scale $factor: $scaled"
    awk -v p="$plain" -v s="$scaled" -v f="$factor" 'BEGIN {
        n = split(p, a, " "); m = split(s, b, " ")
        exit !(n >= 2 && n == m && (b[m] - b[1]) - f * (a[n] - a[1]) <= 3 && f * (a[n] - a[1]) - (b[m] - b[1]) <= 3)
    }'
}

if [ "$mode" = live ]; then
    # The help window keeps its logical place through every change.
    at_scale() {
        local x y w h sx sy sw sh
        read -r x y w h <<<"$(window plain help)"
        read -r sx sy sw sh <<<"$(window scaled "$1")"
        why="at scale 1 ${w}x$h at $x,$y; after the change ${sw}x$sh at $sx,$sy"
        [ -n "$sw" ] && [ "$sx" -eq "$(edge "$x" "$2")" ] && [ "$sy" -eq "$(edge "$y" "$2")" ] \
            && [ "$sw" -eq "$(edge "$w" "$2")" ] && [ "$sh" -eq "$(edge "$h" "$2")" ]
    }
    # At scale 1 again the help window shows what it shows on a screen of scale 1.
    same_as_plain() {
        local x y w h changed
        read -r x y w h <<<"$(window plain help)"
        changed=$(pixels changed "$work/plain/help.ppm" "$work/scaled/help1.ppm" "$x" "$y" "$w" "$h")
        why="$changed of its $((w * h)) pixels differ"
        [ "$changed" -eq 0 ]
    }
    check "GNOME's 100 % brings the help window to scale 1 at its logical place" at_scale help1 4
    check "the help window at scale 1 again shows what it shows at scale 1" same_as_plain
    check "Plasma's 150 % brings it to scale 1.5 at its logical place" at_scale help15 6
fi
for name in main help popup; do
    check "the $name window opens at its logical size and place mapped" mapped "$name"
done
check "the board keeps its pixels exactly beside the help window" board_enlarged_exactly help.ppm help
check "the board keeps its pixels exactly beside the popup" board_enlarged_exactly popup.ppm popup
check "the help window's text is laid out at the scale" text_at_scale
if [ $((quarters % 4)) -eq 0 ]; then
    check "the help window's text is drawn at the screen's resolution" crisp_text help.ppm help
    check "the popup's text is drawn at the screen's resolution" crisp_text popup.ppm popup
else
    skip "text drawn finer than blocks of logical pixels" "a fractional scale has no whole blocks; the unit tests check it"
fi
finish
