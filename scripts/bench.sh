#!/usr/bin/env bash
# Installs what the benchmarks need, builds them (Release) and runs them: the
# board's hot paths, the form reader on many components, then the photograph's
# decode and the start-up, each against its floor, printed as ratios; the start-up
# and the hover also at user-interface scales of 1.5 and 2. STARTUP_RUNS sets the
# start-up runs per program.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
install_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
cmake -S . -B build/bench -DCMAKE_BUILD_TYPE=Release -DMDQ_BENCH=ON >/dev/null
cmake --build build/bench --target board_bench decode_bench form_reader_bench startup_floor startup_photo_floor startup_timer mdq20-setup -j"$(nproc)"
echo "== Load: $(uptime)"
build/bench/bench/board_bench "$@"

echo
echo "== Photograph decode, CPU time, median of 10 repetitions"
build/bench/bench/decode_bench --benchmark_repetitions=10 --benchmark_report_aggregates_only=true \
    --benchmark_format=csv 2>/dev/null | awk -F, '
    $1 ~ /BM_DecodeOurs_median/ { ours = $4; unit = $5 }
    $1 ~ /BM_DecodeFloor_median/ { floor = $4 }
    END { printf "ours %.3f %s  floor (plain libjpeg) %.3f %s  ratio %.2f\n", ours, unit, floor, unit, ours / floor }'

echo
echo "== Form reader: one form of 1,000 to 20,000 components (time per component flat)"
build/bench/bench/form_reader_bench

echo
echo "== Start-up to the first complete frame"
# Three X servers without a window manager: 1920 × 1080, 2880 × 1620 whose
# resources ask for 144 dpi and 3840 × 2160 whose resources ask for 192 dpi, where
# the program runs at scales 1.5 and 2 on the same 1920 × 1080 logical pixels.
xvfb_pids=()
bus_pids=()
trap 'kill "${xvfb_pids[@]}" "${bus_pids[@]}" 2>/dev/null || true' EXIT
# Sets display to the new server's name; run in this shell, not in $(...), so
# that the trap knows the server.
start_xvfb() {
    local file
    file=$(mktemp)
    Xvfb -displayfd 3 -screen 0 "$1x24" -noreset -nolisten tcp 3>"$file" >/dev/null 2>&1 &
    xvfb_pids+=($!)
    for _ in $(seq 50); do [ -s "$file" ] && break; sleep 0.1; done
    display=":$(head -n1 "$file")"
    rm -f "$file"
}
start_xvfb 1920x1080
plain=$display
start_xvfb 2880x1620
fractional=$display
DISPLAY=$fractional xprop -root -f RESOURCE_MANAGER 8s -set RESOURCE_MANAGER "Xft.dpi:	144"
start_xvfb 3840x2160
scaled=$display
DISPLAY=$scaled xprop -root -f RESOURCE_MANAGER 8s -set RESOURCE_MANAGER "Xft.dpi:	192"
# The maximized main window shows the photograph at 660,384 (logical pixels);
# its lowest 30 rows lie below the window of instructions opened at start-up.
# Each floor fills the same rectangle on its display, in a window of that
# screen's size; the MIT-SHM variants show what the shared-memory put costs.
program=build/bench/app/mdq20-setup
floor=build/bench/bench/startup_floor
# The floor that also decodes the photograph and shows it where the program does.
photo_floor=build/bench/bench/startup_photo_floor
# Sets bus to the address of a new session bus with the accessibility bus's
# launcher on it, whose switch is $1; run in this shell, like start_xvfb.
start_session_bus() {
    local reply
    reply=$(GSETTINGS_BACKEND=memory dbus-daemon --session --fork --print-address=1 --print-pid=1)
    bus=$(head -n1 <<<"$reply")
    bus_pids+=("$(tail -n1 <<<"$reply")")
    DBUS_SESSION_BUS_ADDRESS=$bus GSETTINGS_BACKEND=memory /usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
    bus_pids+=($!)
    for _ in $(seq 50); do
        DBUS_SESSION_BUS_ADDRESS=$bus dbus-send --session --dest=org.a11y.Bus --print-reply /org/a11y/bus \
            org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:IsEnabled "variant:boolean:$1" \
            >/dev/null 2>&1 && return
        sleep 0.1
    done
    echo "the accessibility bus's launcher did not start" >&2
    exit 1
}
# What accessibility costs at scale 1: without a session bus, with a session
# bus whose desktop switch (org.a11y.Status) is off, with one whose switch is
# on (the accessibility bus and its registry running), and forced on.
start_session_bus false
bus_off=$bus
start_session_bus true
bus_on=$bus
build/bench/bench/startup_timer "${STARTUP_RUNS:-15}" \
    "scale-1" Setup 660,706,600,30 "jpeg:resources/board.jpg@0,322" "DISPLAY=$plain $program" \
    a11y-no-bus Setup 660,706,600,30 "jpeg:resources/board.jpg@0,322" "DBUS_SESSION_BUS_ADDRESS= DISPLAY=$plain $program" \
    a11y-off Setup 660,706,600,30 "jpeg:resources/board.jpg@0,322" "DBUS_SESSION_BUS_ADDRESS=$bus_off DISPLAY=$plain $program" \
    a11y-on Setup 660,706,600,30 "jpeg:resources/board.jpg@0,322" "DBUS_SESSION_BUS_ADDRESS=$bus_on DISPLAY=$plain $program" \
    a11y-forced Setup 660,706,600,30 "jpeg:resources/board.jpg@0,322" "MDQ20_ACCESSIBILITY=1 DBUS_SESSION_BUS_ADDRESS=$bus_off DISPLAY=$plain $program" \
    floor Floor 660,706,600,30 rgb:336699 "DISPLAY=$plain $floor 1920 1080" \
    mit-shm Floor 660,706,600,30 rgb:336699 "DISPLAY=$plain $floor 1920 1080 --shm" \
    photo Floor 660,706,600,30 "jpeg:resources/board.jpg@0,322" \
        "DISPLAY=$plain $photo_floor 1920 1080 --photo resources/board.jpg 660 384 1" \
    "scale-1.5" Setup 990,1059,900,45 "jpeg:resources/board.jpg@0,322x1.5" "DISPLAY=$fractional $program" \
    "scale-2" Setup 1320,1412,1200,60 "jpeg:resources/board.jpg@0,322x2" "DISPLAY=$scaled $program" \
    floor-2 Floor 1320,1412,1200,60 rgb:336699 "DISPLAY=$scaled $floor 3840 2160" \
    mit-shm-2 Floor 1320,1412,1200,60 rgb:336699 "DISPLAY=$scaled $floor 3840 2160 --shm" \
    photo-2 Floor 1320,1412,1200,60 "jpeg:resources/board.jpg@0,322x2" \
        "DISPLAY=$scaled $photo_floor 3840 2160 --photo resources/board.jpg 1320 768 2"
echo "== Load: $(uptime)"
