#!/usr/bin/env bash
# Builds the program (Release), starts it on a virtual 1280x1024 X display and
# saves the whole screen, main window and help window, as docs/screenshot.png.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
install_packages "${BUILD_PACKAGES[@]}" xvfb xdotool openbox x11-utils imagemagick
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/release --target mdq20-setup -j"$(nproc)"

pids=()
# The program goes first, while its X server is still there to say goodbye to.
cleanup() {
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
        kill "${pids[i]}" 2>/dev/null || true
        wait "${pids[i]}" 2>/dev/null || true
    done
    rm -f "$displayfile"
}
displayfile=$(mktemp)
trap cleanup EXIT

# Xvfb picks a free display number itself and writes it once it accepts clients.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$displayfile" 2>/dev/null &
pids+=($!)
for _ in $(seq 100); do
    [ -s "$displayfile" ] && break
    sleep 0.1
done
[ -s "$displayfile" ] || { echo "screenshot: Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(cat "$displayfile")"

# A window manager, so that the main window opens maximized with its frame.
# The program asks at start whether one runs, so it starts once openbox has announced itself.
openbox >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
    sleep 0.1
done
build/release/app/mdq20-setup &
pids+=($!)

timeout 30 xdotool search --sync --name "Setup" >/dev/null
# The help window opens shortly after the main window; give it time to paint.
sleep 1.5
mkdir -p docs
import -window root docs/screenshot.png
echo "Saved docs/screenshot.png"
