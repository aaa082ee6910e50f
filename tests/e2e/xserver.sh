# Sourced by the end-to-end scripts: starts a private X server of $screen_size
# (1280x1024 unless set), 24 bits deep, with the desktop named by $desktop, or
# else $mode, and exports DISPLAY; everything started is stopped on exit.
# Desktops: bare (no window manager); openbox, xfwm4, metacity, mutter-x11 and
# kwin-x11, window managers on Xvfb; mutter-wayland and kwin-wayland, Wayland
# sessions whose Xwayland is the X server (WAYLAND_DISPLAY is exported too).
# Defines fail, whose messages name $mode, and wayland, true in a Wayland session.
source "$(dirname "${BASH_SOURCE[0]}")/processes.sh"
fail() { echo "FAIL ($mode): $*"; exit 1; }

size=${screen_size:-1280x1024}
desktop=${desktop:-$mode}
wayland() { [[ "$desktop" == *-wayland ]]; }
managed() { xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"; }
mkdir -p "$work/home"

# A desktop runs in a session of its own (its D-Bus services with it, so that one
# signal to the group stops them all), with a fresh home so that it starts from
# its defaults, without the accessibility bus.
in_session() {
    HOME="$work/home" NO_AT_BRIDGE=1 setsid dbus-run-session -- "$@" >"$work/wm.log" 2>&1 &
    pids+=(-$!)
}
start_window_manager() {
    in_session "$@"
    wait_for 30 managed || fail "$desktop did not start: $(tail -n 5 "$work/wm.log")"
}
# A Wayland compositor with Xwayland, told to start $reporter as the session's
# first program, which writes the session's DISPLAY and XAUTHORITY to $work/session.
reporter=$work/report-session
printf '%s\n' "echo \"\$DISPLAY \${XAUTHORITY:-}\" >'$work/session'" "exec sleep 100000" >"$reporter"
start_wayland_session() {
    in_session "$@"
    wait_for 30 test -s "$work/session" || fail "$desktop started no Xwayland: $(tail -n 5 "$work/wm.log")"
    read -r DISPLAY XAUTHORITY <"$work/session"
    export DISPLAY XAUTHORITY
    [ -n "$XAUTHORITY" ] || unset XAUTHORITY
    wait_for 30 managed || fail "$desktop manages no X windows: $(tail -n 5 "$work/wm.log")"
}

if wayland; then
    mkdir -m 700 "$work/runtime"
    export XDG_RUNTIME_DIR=$work/runtime WAYLAND_DISPLAY=wayland-conformance
fi
case "$desktop" in
    mutter-wayland)
        start_wayland_session mutter --headless --wayland --wayland-display=$WAYLAND_DISPLAY \
            --virtual-monitor "$size" -- sh "$reporter" ;;
    kwin-wayland)
        # The installed binary carries a file capability that this machine refuses
        # to execute; a copy has none and starts.
        cp /usr/bin/kwin_wayland "$work/kwin_wayland"
        start_wayland_session "$work/kwin_wayland" --virtual --xwayland --no-lockscreen --no-global-shortcuts \
            --socket "$WAYLAND_DISPLAY" --width "${size%x*}" --height "${size#*x}" "sh $reporter" ;;
    *)
        Xvfb -displayfd 3 -screen 0 "${size}x24" -noreset -nolisten tcp 3>"$work/display" 2>/dev/null &
        pids+=($!)
        wait_for 10 test -s "$work/display" || fail "Xvfb did not start"
        export DISPLAY=":$(head -n1 "$work/display")" ;;
esac
case "$desktop" in
    bare | *-wayland) ;;
    openbox) start_window_manager openbox --sm-disable ;;
    xfwm4 | metacity) start_window_manager "$desktop" ;;
    mutter-x11) start_window_manager mutter --x11 --replace ;;
    kwin-x11) start_window_manager kwin_x11 --replace ;;
    *) fail "unknown desktop (bare, openbox, xfwm4, metacity, mutter-x11, kwin-x11, mutter-wayland or kwin-wayland)" ;;
esac
