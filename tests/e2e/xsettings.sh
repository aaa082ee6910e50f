# Sourced by the end-to-end scripts that play a desktop's settings daemon once DISPLAY is set.
# publish FOLDER NAME-VALUE-LINE... publishes those settings (XSETTINGS) with xsettingsd, its
# configuration and log in FOLDER: starts it, or has the one running read them anew (SIGHUP),
# as a desktop's daemon changes its settings while programs run. $daemon is its process.
publish() {
    local out=$1
    shift
    printf '%s\n' "$@" >"$out/xsettingsd.conf"
    if [ -n "${daemon:-}" ]; then
        kill -HUP "$daemon"
        return
    fi
    xsettingsd -c "$out/xsettingsd.conf" >"$out/xsettingsd.log" 2>&1 &
    daemon=$!
    pids+=("$daemon")
    wait_for 10 grep -q "Took ownership" "$out/xsettingsd.log" || fail "xsettingsd did not start: $(cat "$out/xsettingsd.log")"
}
# Sets the resource Xft.dpi to $1, as a desktop's resource loader does.
resource_dpi() { xrdb -nocpp -merge <<<"Xft.dpi: $1"; }
