#!/usr/bin/env bash
# On a Wayland desktop the program runs through Xwayland: a headless weston with
# Xwayland, the program started with both WAYLAND_DISPLAY and DISPLAY set, as a
# Wayland session sets them; its main window appears with the card's photograph
# drawn. Usage: wayland_startup.sh PROGRAM
set -u
program=$1
mode=wayland
here=$(dirname "$0")
source "$here/processes.sh"
source "$here/checks.sh"

mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR=$work/runtime
setsid weston --backend=headless-backend.so --xwayland --no-config --socket=wayland-conformance \
    --width=1280 --height=1024 --log="$work/weston.log" >/dev/null 2>&1 &
# weston runs in a session of its own, with its shell's clients and Xwayland.
pids+=(-$!)
listening() { grep -q "xserver listening on display" "$work/weston.log"; }
wait_for 20 listening || { echo "FAIL ($mode): weston started no Xwayland: $(tail -n 5 "$work/weston.log")"; exit 1; }
export WAYLAND_DISPLAY=wayland-conformance
DISPLAY=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$work/weston.log" | head -n1)
export DISPLAY
source "$here/screen.sh"

"$program" >"$work/out" 2>&1 &
pids+=($!)

appears() { wait_for 30 visible Setup; }
# The photograph is drawn: it covers a sixth of the window, most of it the green of the card's board.
photograph_drawn() {
    local main share
    main=$(visible Setup | head -n1)
    import -window "$main" -depth 8 "ppm:$work/main.ppm" 2>/dev/null || { why="its pixels cannot be read"; return 1; }
    share=$(pixels green "$work/main.ppm")
    why="$share of the window's pixels are board green"
    awk -v s="$share" 'BEGIN {exit !(s >= 0.08)}'
}

check "the main window appears under Xwayland" appears
check "the main window shows the card's photograph" wait_for 10 photograph_drawn
finish
