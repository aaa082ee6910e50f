# Sourced by the end-to-end scripts: starts a private Xvfb of $screen_size
# (1280x1024 unless set), 24 bits deep, with the window manager named by
# $desktop, or else $mode (openbox, xfwm4 or metacity; none when "bare"), and
# exports DISPLAY; everything started is stopped on exit. Defines fail, whose
# messages name $mode.
source "$(dirname "${BASH_SOURCE[0]}")/processes.sh"
fail() { echo "FAIL ($mode): $*"; exit 1; }

Xvfb -displayfd 3 -screen 0 "${screen_size:-1280x1024}x24" -noreset -nolisten tcp 3>"$work/display" 2>/dev/null &
pids+=($!)
wait_for 10 test -s "$work/display" || fail "Xvfb did not start"
export DISPLAY=":$(head -n1 "$work/display")"

# A window manager runs in a session of its own (its D-Bus services with it, so that
# one signal to the group stops them all), with a fresh home so that it starts from
# its defaults, without the accessibility bus.
start_window_manager() {
    mkdir -p "$work/home"
    HOME="$work/home" NO_AT_BRIDGE=1 setsid "$@" >"$work/wm.log" 2>&1 &
    pids+=(-$!)
    wait_for 20 sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"' || fail "$desktop did not start: $(cat "$work/wm.log")"
}
desktop=${desktop:-$mode}
case "$desktop" in
    bare) ;;
    openbox) start_window_manager openbox --sm-disable ;;
    xfwm4 | metacity) start_window_manager dbus-run-session -- "$desktop" ;;
    *) fail "unknown desktop (bare, openbox, xfwm4 or metacity)" ;;
esac
