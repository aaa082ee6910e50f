#!/usr/bin/env bash
# Installs what the benchmarks need, builds them (Release) and runs them: the
# board's hot paths, then the photograph's decode and the start-up, each against
# its floor, printed as ratios; the start-up and the hover also at a user-interface
# scale of 2. STARTUP_RUNS sets the start-up runs per program.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
install_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
cmake -S . -B build/bench -DCMAKE_BUILD_TYPE=Release -DMDQ_BENCH=ON >/dev/null
cmake --build build/bench --target board_bench decode_bench startup_floor startup_timer mdq20-setup -j"$(nproc)"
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
echo "== Start-up to the first complete frame"
# Two X servers without a window manager: 1920 × 1080, and 3840 × 2160 whose
# resources ask for 192 dpi, where the program runs at scale 2 on the same
# 1920 × 1080 logical pixels.
xvfb_pids=()
trap 'kill "${xvfb_pids[@]}" 2>/dev/null || true' EXIT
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
start_xvfb 3840x2160
scaled=$display
DISPLAY=$scaled xprop -root -f RESOURCE_MANAGER 8s -set RESOURCE_MANAGER "Xft.dpi:	192"
# The maximized main window shows the photograph at 660,384 (logical pixels);
# its lowest 30 rows lie below the window of instructions opened at start-up.
# Each floor fills the same rectangle on its display, in a window of that
# screen's size; the MIT-SHM variants show what the shared-memory put costs.
program=build/bench/app/mdq20-setup
floor=build/bench/bench/startup_floor
build/bench/bench/startup_timer "${STARTUP_RUNS:-15}" \
    "scale-1" Setup 660,706,600,30 "jpeg:resources/board.jpg@0,322" "DISPLAY=$plain $program" \
    floor Floor 660,706,600,30 rgb:336699 "DISPLAY=$plain $floor 1920 1080" \
    mit-shm Floor 660,706,600,30 rgb:336699 "DISPLAY=$plain $floor 1920 1080 --shm" \
    "scale-2" Setup 1320,1412,1200,60 "jpeg:resources/board.jpg@0,322x2" "DISPLAY=$scaled $program" \
    floor-2 Floor 1320,1412,1200,60 rgb:336699 "DISPLAY=$scaled $floor 3840 2160" \
    mit-shm-2 Floor 1320,1412,1200,60 rgb:336699 "DISPLAY=$scaled $floor 3840 2160 --shm"
echo "== Load: $(uptime)"
